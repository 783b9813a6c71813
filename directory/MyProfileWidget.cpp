/*
 * Holds the signed-in member's records and paints them as a clickable badge. RequestUser starts a
 * service call whose static callback stores the account and team records, passes the user index to
 * SessionStore and asks for a repaint. Painting takes the name from this widget, but looks up the
 * picture and the status message in PixPool and TeamPool each time, so a change there needs only
 * an update(). A user index of 0 means that nobody is signed in, and nothing is painted.
 */
#include "MyProfileWidget.h"

#include "ProfilePainting.h"
#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int BadgeSize = 150;

} // namespace

MyProfileWidget::MyProfileWidget(QWidget* parent)
    : QWidget(parent)
    , defaultPicture_(LoadPixmap(QString::fromLatin1(PixPool::DefaultProfilePicture)))
{
    setMouseTracking(true);
    setMinimumWidth(160);
}

QVector<quint64> MyProfileWidget::GetMyTeamIndexes() const
{
    QVector<quint64> teams;
    teams.reserve(teams_.size());
    for (const user_info& record : teams_)
        teams.append(record.team);
    return teams;
}

void MyProfileWidget::RequestUser()
{
    // The widget's pointer goes along as the context and comes back in the callback. A request
    // that could not be sent is only logged; the records in hand stay.
    if (!api_.get_user(get_user_Arg(), this, Callback(&MyProfileWidget::_get_user_finished_callback)))
        WriteLog(1, QStringLiteral("MyProfileWidget::RequestUser"), "[ERROR] not sent");
}

void MyProfileWidget::SetMyUserIndex(quint64 user)
{
    userIndex_ = user;
    SessionStore::GetInstance()->SetMyUserIndex(user);
}

void MyProfileWidget::Clear()
{
    api_.Clear();
    userIndex_ = 0;
    name_.clear();
    teams_.clear();
    update();
}

void MyProfileWidget::OnProfileChanged(qulonglong team, qulonglong user)
{
    // Only the account-wide record, kept under team 0, is shown in the badge, so changes to team
    // records are ignored. A repaint is enough because paintEvent fetches the status and the
    // picture anew.
    if (team == 0 && user != 0 && user == userIndex_)
        update();
}

void MyProfileWidget::_get_user_finished_callback(void* context, get_user_Ret* ret)
{
    // A failed or empty answer leaves the earlier name and records in place. The test for an empty
    // list must also come before first(), which needs at least one element.
    if (ret->code != 0 || ret->users.isEmpty()) {
        WriteLog(1, QStringLiteral("MyProfileWidget::_get_user_finished_callback"), "[ERROR] code %d", ret->code);
        return;
    }
    auto* self = static_cast<MyProfileWidget*>(context);
    user_info account = ret->users.first();
    TeamPool::GetInstance()->SetUserInfo(account);
    // The size has to be the one paintEvent uses for its cache key, or the picture would be stored
    // but not found.
    if (!account.profile_image.isEmpty())
        PixPool::GetInstance()->RequestProfileThumb(&self->api_, account.team, account.index, BadgeSize, self);
    self->userIndex_ = account.index;
    // The reply is the signed-in member's own account: the session's own index.
    SessionStore::GetInstance()->SetMyUserIndex(account.index);
    self->name_ = account.name;
    // The first record is the account itself and the others are one per team: four records give
    // one account and three teams. A sole account record leaves teams_ empty.
    self->teams_ = ret->users.mid(1);
    self->update();
}

void MyProfileWidget::RemoveTeamProfile(quint64 team)
{
    const auto at = std::find_if(teams_.begin(), teams_.end(), [team](const user_info& t) { return t.team == team; });
    if (at != teams_.end())
        teams_.erase(at);
}

bool MyProfileWidget::IsTeamAdmin(quint64 team) const
{
    // The first record of the team decides; a team without a record gives false.
    for (const user_info& record : teams_) {
        if (record.team == team)
            return record.role.contains(QStringLiteral("admin")) || record.role.contains(QStringLiteral("super_admin"));
    }
    return false;
}

QFont MyProfileWidget::NameFont() const
{
    QFont font = this->font();
    // On QFont's scale from 0 to 99, 75 is bold; the 50 used for the status text is normal.
    font.setWeight(75);
    font.setPointSize(11);
    return font;
}

QRect MyProfileWidget::PictureRect() const
{
    const QRect r = rect();
    const int side = ScaleByDpi(40);
    // Sits 10 pixels from the left edge and about 2 above the middle. In a widget 60 high with a
    // side of 40, top + bottom is 59, so y is 29 - 19 - 2 = 8 and the picture covers rows 8 to 47.
    return QRect(r.left() + 10, (r.top() + r.bottom()) / 2 - (side - 1) / 2 - 2, side, side);
}

QRect MyProfileWidget::StatusRect() const
{
    // From under the name to the widget's right edge, so that the elision happens inside it.
    return QRect(QPoint(NameRect().left(), NameRect().bottom() + 2), rect().bottomRight() - QPoint(4, 0));
}

QRect MyProfileWidget::NameRect() const
{
    const QRect picture = PictureRect();
    // With a picture 40 wide, its right edge is at 49 and the name starts at 59. In a widget 160
    // wide the area ends at 155, which leaves 97 pixels for the name.
    const QRect area(QPoint(picture.right() + 10, picture.top() + 1), rect().bottomRight() - QPoint(4, 0));
    const QFont font = NameFont();
    // The name is shortened before it is measured, so the result is the rectangle of the visible
    // text and not the full area. Hovering and clicking beside a short name therefore do not count
    // as being on it.
    const QString elided = ElideTextWithFont(font, name_, Qt::ElideRight, area.width());
    return TextRectWithFont(font, area, Qt::AlignLeft | Qt::AlignTop, elided);
}

bool MyProfileWidget::IsOverLink(const QPoint& point) const
{
    return PictureRect().contains(point) || NameRect().contains(point);
}

void MyProfileWidget::paintEvent(QPaintEvent*)
{
    if (userIndex_ == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 168, 255));
    PixPool* pool = PixPool::GetInstance();
    // The key uses team 0, the account-wide picture. Until that picture is in the pool, the
    // default one is drawn.
    const QPixmap cached = pool->GetCachedPixmap(pool->GetProfileThumbKey(0, userIndex_, BadgeSize), true);
    DrawRoundPicture(&painter, PictureRect(), cached.isNull() ? defaultPicture_ : cached);

    const QRect name = NameRect();
    // The saved state brings back the widget's own font, from which the status font is derived
    // further down.
    painter.save();
    painter.setFont(NameFont());
    painter.setPen(Qt::white);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignTop,
                     ElideTextWithFont(NameFont(), name_, Qt::ElideRight, name.width()));
    painter.restore();
    // The shade lies over the finished text and is mostly transparent (alpha 50 of 255), so the
    // name stays readable.
    if (name.contains(mapFromGlobal(QCursor::pos())))
        painter.fillRect(name, QColor(128, 128, 128, 50));

    if (const user_info* account = TeamPool::GetInstance()->FindUser(0, userIndex_)) {
        const QRect status = StatusRect();
        QFont font = painter.font();
        font.setWeight(50);
        font.setPointSize(9);
        DrawEmojiText(&painter, status, font, QColor(163, 214, 255),
                      ElideTextWithFont(font, account->message, Qt::ElideRight, status.width()), 18, 18, nullptr, true);
    }
}

void MyProfileWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    setCursor(IsOverLink(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The hover shade is decided in paintEvent from the cursor's position, so each move has to
    // repaint the name.
    update(NameRect());
}

void MyProfileWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    pressPoint_ = event->pos();
}

void MyProfileWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A click counts only if the button is released on the very pixel where it was pressed; a drag
    // from the picture to the name opens nothing.
    if (event->pos() == pressPoint_ && IsOverLink(pressPoint_)) {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowProfileEdit();
    }
}
