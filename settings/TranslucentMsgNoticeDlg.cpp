/*
 * Paints a translucent strip along the bottom of a chat list with the sender, photo and text of
 * one message, and scrolls the chat to its end when pressed. It is a child of the list and watches
 * the list's resize events to keep its place. The team and message fields are read at paint time,
 * so a change to them shows with the next repaint.
 */
#include "TranslucentMsgNoticeDlg.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

// Shared by all notices and read at each press, so SetClickDelay also affects those that already
// exist.
int clickDelayMs = TranslucentMsgNoticeDlg::DefaultClickDelayMs;

QFont FontAt(QFont font, int pointSize)
{
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

void TranslucentMsgNoticeDlg::SetClickDelay(int ms)
{
    clickDelayMs = ms;
}

TranslucentMsgNoticeDlg::TranslucentMsgNoticeDlg(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , defaultPhoto_(QStringLiteral(":/Norvane/image/img_profile.png"))
    , jumpDown_(QStringLiteral(":/Norvane/image/icon_chat_down.png"))
    , nameFont_(FontAt(font(), 8))
    , textFont_(FontAt(font(), 9))
{
    // A QDialog with a parent is a window of its own; this one lies inside the list.
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    // CalcGeometry takes the strip's height from maximumHeight, so this must be set before the
    // first placement.
    setMaximumHeight(NoticeHeight);
    // Hidden until the chat window shows it, even when the list is already on screen.
    hide();
    if (parent)
        parent->installEventFilter(this);
}

// Both corners belong to a QRect, hence the + 1: with a parent 400 high and a maximum height of
// 50, the strip runs from 345 to 394, exactly 50 rows. In a parent 300 wide it spans 5 to 294; a
// visible scroll bar of extent 17 moves the right edge to 278.
QRect TranslucentMsgNoticeDlg::CalcGeometry() const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return QRect();
    const int bottom = parent->height() - 6;
    const int top = bottom - maximumHeight() + 1;
    int right = parent->width() - 6;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent)) {
        const QScrollBar* bar = area->verticalScrollBar();
        if (bar && bar->isVisible())
            right -= style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 1;
    }
    return QRect(QPoint(5, top), QPoint(right, bottom));
}

// The parent has already handled the resize inside FollowParentResize; returning false would make
// it handle the same event twice.
bool TranslucentMsgNoticeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Resize)
        return QDialog::eventFilter(watched, event);
    FollowParentResize(watched, event);
    return true;
}

void TranslucentMsgNoticeDlg::FollowParentResize(QObject* parent, QEvent* event)
{
    // Straight to the parent's own handling: filters are not asked again.
    parent->event(event);
    // Placed after the parent's own handling, which may show or hide the scroll bar that
    // CalcGeometry looks at.
    setGeometry(CalcGeometry());
}

// The first show sends the parent a resize to its present size, so that its layout and the strip's
// place are right before any real resize. QDialog's own handler, which can position a dialog, runs
// only from the second show on.
void TranslucentMsgNoticeDlg::showEvent(QShowEvent* event)
{
    if (!firstShow_) {
        QDialog::showEvent(event);
        return;
    }
    firstShow_ = false;
    if (QWidget* parent = parentWidget()) {
        QResizeEvent resize(parent->size(), parent->size());
        FollowParentResize(parent, &resize);
    }
}

void TranslucentMsgNoticeDlg::enterEvent(QEvent*)
{
    setCursor(Qt::PointingHandCursor);
}

void TranslucentMsgNoticeDlg::leaveEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void TranslucentMsgNoticeDlg::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    // The press is answered after the delay, and not at all if the notice is destroyed before
    // then.
    QTimer::singleShot(clickDelayMs, this, &TranslucentMsgNoticeDlg::ScrollChatToLast);
}

// The method is looked up by name at run time, so it must stay a slot or invokable under exactly
// this name; the compiler won't notice a rename. The three steps depend on the nesting, and
// another container in between would need a fourth.
void TranslucentMsgNoticeDlg::ScrollChatToLast()
{
    // The chat window holds the list view in a container: notice, list, container, chat window.
    QObject* chat = this;
    for (int up = 0; up < 3 && chat; ++up)
        chat = chat->parent();
    if (chat)
        QMetaObject::invokeMethod(chat, "ScrolltoLast");
}

QString TranslucentMsgNoticeDlg::UserName(quint64 user) const
{
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* found = pool->FindUser(team, user);
    return found ? found->name : pool->GetEmptyUserInfo(team, user, 0).name;
}

// An unknown message or file type gives an empty text, and the strip then shows just the name.
QString TranslucentMsgNoticeDlg::MessageText() const
{
    switch (message.type) {
    case 1:
        return message.content;
    case 2:
        switch (message.file.type) {
        case 1:
            return tr("file : %0").arg(message.file.name);
        case 2:
            return tr("image");
        case 3:
            return tr("video");
        default:
            return QString();
        }
    case 3: {
        QStringList invited;
        for (quint64 user : message.users)
            invited.append(UserName(user) + tr("sir"));
        // Both texts are filled in by one arg call, so a name that contains "%1" is not replaced
        // in turn.
        return tr("%0 invite %1.").arg(UserName(message.user) + tr("sir"), invited.join(QStringLiteral(", ")));
    }
    case 4:
        return tr("%0 quit.").arg(UserName(message.user) + tr("sir"));
    default:
        return QString();
    }
}

void TranslucentMsgNoticeDlg::paintEvent(QPaintEvent*)
{
    const QRect r = rect();
    QPainter painter(this);
    painter.fillRect(r, Qt::transparent);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(QColor(178, 229, 255));
    painter.setBrush(QColor(227, 246, 255, 230));
    painter.drawRoundedRect(r, 3, 3);

    const int middle = r.top() + r.height() / 2;
    painter.drawPixmap(r.right() - 26, middle - jumpDown_.height() / 2, jumpDown_);

    const QRect photo(r.left() + 10, middle - 14, 30, 30);
    PixPool* pool = PixPool::GetInstance();
    const QPixmap cached = pool->GetCachedPixmap(pool->GetProfileThumbKey(team, message.user, 150), true);
    const QPixmap picture = cached.isNull() ? defaultPhoto_ : CropPixmapToFill(cached, photo.width(), photo.height());
    // Without save and restore the round clip would stay in force and cut off the name and the
    // message.
    painter.save();
    QPainterPath round;
    round.addEllipse(photo);
    painter.setClipPath(round);
    painter.drawPixmap(photo, picture);
    painter.restore();

    // Ends 30 pixels before the right edge, clear of the arrow that starts at 26.
    const QRect nameRect(QPoint(photo.right() + 7, photo.top() - 2), QPoint(r.right() - 30, r.bottom()));
    const QRect name = DrawTextWithFont(&painter, nameRect, Qt::AlignLeft | Qt::AlignTop, UserName(message.user),
                                        nameFont_, QColor(165, 165, 165), false, true, 0);
    // The message hangs below the name as actually drawn, so the name must be painted first. With
    // a scaled height of 20 and a name ending at 20, the line covers 23 to 42.
    const QRect textRect(QPoint(name.left(), name.bottom() + 3),
                         QPoint(r.right() - 30, name.bottom() + 2 + ScaleByDpi(20)));
    // The text is shortened to the width of one line first, so wrapping has nothing left to push
    // onto a second.
    DrawEmojiTextWrapped(&painter, textRect, textFont_, Qt::black,
                         ElideTextWithFont(textFont_, MessageText(), Qt::ElideRight, textRect.width()), 16, 16);
}
