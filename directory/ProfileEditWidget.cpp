#include "ProfileEditWidget.h"

#include "ProfileBirthday.h"
#include "ProfileEditParts.h"
#include "ProfileEditTeamList.h"
#include "ProfilePainting.h"
#include "ProfileTeamEditWidget.h"
#include "api/ApiCallbackCast.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "common/widgets/StyleSheets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>

namespace {

constexpr int PictureSize = 1024;
constexpr int FirstYear = 1920;
constexpr int LastYear = 2050;
constexpr int SlideInMs = 1000;
constexpr int SlideOutMs = 900;

void FillCombo(QSkinComboBox* combo, int first, int last, const QString& unit, int selected)
{
    combo->clear();
    combo->addItem(QString());
    for (int n = first; n <= last; ++n)
        combo->addItem(QStringLiteral("%1%2").arg(n).arg(unit).trimmed()); // a blank unit adds nothing
    const int at = selected >= first && selected <= last ? selected - first + 1 : 0;
    combo->setCurrentIndex(at);
}

// The page's rectangle shrunk to no width at its left edge.
QRect CollapsedLeft(const QRect& rect)
{
    QRect collapsed = rect;
    collapsed.setRight(rect.left() - 1);
    return collapsed;
}

} // namespace

ProfileEditWidget::ProfileEditWidget(QWidget* parent)
    : QWidget(parent)
{
    BuildForm();
}

ProfileEditWidget::~ProfileEditWidget()
{
    // The page reports its end to this window, so it goes while this window is still whole.
    delete slide_;
    delete teamEdit_;
    if (waitCursor_.IsSet())
        waitCursor_.Restore();
    if (emojiPopup_)
        emojiPopup_->close();
}

void ProfileEditWidget::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        firstShow_ = false;
        RequestUser();
    }
    QWidget::showEvent(event);
}

void ProfileEditWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateProfileFields();
}

void ProfileEditWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(219, 219, 219));
    painter.drawRects(QVector<QRect>{rect().adjusted(0, 0, -1, -1)});
}

bool ProfileEditWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imageWidget_)
        return picture_->ImageWidgetEvent(event);
    if (event->type() == QEvent::Paint && watched == scrollAreaContents_) {
        QPainter(scrollAreaContents_).fillRect(scrollAreaContents_->rect(), Qt::white);
        return true;
    }
    if (event->type() == QEvent::Paint && watched == saveButton_) {
        PaintProfileFlatButton(saveButton_, QColor(0, 168, 255));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProfileEditWidget::RequestUser()
{
    api_.get_user(get_user_Arg(), this, Callback(&ProfileEditWidget::_get_user_finished_callback));
}

void ProfileEditWidget::_get_user_finished_callback(void* context, get_user_Ret* ret)
{
    if (ret->code != 0 || ret->users.isEmpty()) {
        WriteLog(1, QStringLiteral("ProfileEditWidget::_get_user_finished_callback"), "[ERROR] code %d", ret->code);
        return;
    }
    auto* self = static_cast<ProfileEditWidget*>(context);
    user_info account = ret->users.first();
    TeamPool::GetInstance()->SetUserInfo(account);
    self->SetUserInfos(ret->users);
    self->UpdateProfileFields();
    if (account.profile_image.isEmpty())
        return;
    QPixmap cached;
    if (TakeOrRequestProfilePicture(self->api_, 0, account.index, PictureSize, self,
                                    Callback(&ProfileEditWidget::_get_thumb_profile_finished_callback), false, cached))
        self->picture_->SetLoadedPicture(cached);
}

void ProfileEditWidget::_get_thumb_profile_finished_callback(void* context, get_thumb_profile_Ret* ret)
{
    PixPool* pool = PixPool::GetInstance();
    QPixmap received;
    if (ret->code != 0 || !received.loadFromData(ret->image)) {
        CacheDefaultProfilePicture(ret->arg.url, false);
        return;
    }
    pool->AddPixmap(ret->arg.url, received, true, true);
    auto* self = static_cast<ProfileEditWidget*>(context);
    self->picture_->SetLoadedPicture(
        pool->GetCachedPixmap(pool->GetProfileThumbKey(0, ret->arg.spare2, PictureSize), true));
}

void ProfileEditWidget::SetUserInfos(const QVector<user_info>& records)
{
    if (records.isEmpty())
        return;
    userInfos_ = records;
    for (int i = 1; i < userInfos_.size(); ++i)
        userInfos_[i].name = userInfos_.first().name;
    const user_info& account = userInfos_.first();
    const EditionConfig* edition = GetEditionConfig();
    int year = -1;
    int month = -1;
    int day = -1;
    if (!ParseBirthday(account, edition && edition->ShowBirthYear(), year, month, day))
        year = month = day = -1;
    FillCombo(combo_year_, FirstYear, LastYear, tr("year"), year);
    FillCombo(combo_month_, 1, 12, tr("month"), month);
    FillCombo(combo_day_, 1, 31, tr("day"), day);

    teamList_->clear();
    TeamPool* pool = TeamPool::GetInstance();
    for (const user_info& record : qAsConst(userInfos_)) {
        if (record.team != 0 && pool->FindTeam(record.team))
            teamList_->AddTeam(record.team, pool->GetTeamName(record.team), record.is_profile);
    }
    if (teamList_->count() > 0) {
        const int height = teamList_->count() * ScaleByDpi(30);
        for (QWidget* widget : {static_cast<QWidget*>(teamList_), static_cast<QWidget*>(teamLabel_)}) {
            widget->setMinimumHeight(height);
            widget->setMaximumHeight(height);
        }
        teamList_->doItemsLayout();
    }
    ApplyScrollBarStyle(editScrollArea_->verticalScrollBar());
}

void ProfileEditWidget::UpdateProfileFields()
{
    if (userInfos_.isEmpty())
        return;
    const user_info& account = userInfos_.first();
    SetElidedLabelText(nameLabel_, account.name);
    if (!account.message.isEmpty()) {
        statusEdit_->SetContents(account.message, {});
        statusEdit_->moveCursor(QTextCursor::End);
        statusEdit_->setFocus();
    }
    label1_phone_edit_->setText(account.phone);
    label2_mobile_edit_->setText(account.mobile);
    SetElidedLabelText(label3_email_, account.email);
}

void ProfileEditWidget::OnEmojiPeek()
{
    ToggleEmojiPopup(emojiPopup_, emojiButton_, statusEdit_);
}

void ProfileEditWidget::OnViewTeamButtonClicked(qulonglong team)
{
    if (teamEdit_ || saving_ || userInfos_.isEmpty())
        return;
    for (const user_info& record : qAsConst(userInfos_)) {
        if (record.team != 0 && record.team == team) {
            ShowTeamEdit(team, record.index);
            return;
        }
    }
}

void ProfileEditWidget::ShowTeamEdit(qulonglong team, qulonglong user)
{
    teamEdit_ = new ProfileTeamEditWidget(team, user, this);
    teamEdit_->setAttribute(Qt::WA_DeleteOnClose);
    connect(teamEdit_, &ProfileTeamEditWidget::sig_prevButtonClicked, this,
            &ProfileEditWidget::OnTeamPreveButtonClicked);
    connect(teamEdit_, &ProfileTeamEditWidget::sig_teamProfileChanged, this, &ProfileEditWidget::OnTeamProfileChanged);
    connect(teamEdit_, &ProfileTeamEditWidget::sig_teamProfileDeleted, this, &ProfileEditWidget::OnTeamProfileDeleted);
    connect(teamEdit_, &QObject::destroyed, this, &ProfileEditWidget::OnTeamEditDestroyed);
    teamEdit_->show();
    teamEdit_->setMinimumSize(0, 0);
    delete slide_;
    slide_ = new QPropertyAnimation(teamEdit_, "geometry", this);
    slide_->setDuration(SlideInMs);
    slide_->setEasingCurve(QEasingCurve::OutElastic);
    slide_->setStartValue(CollapsedLeft(rect()));
    slide_->setEndValue(rect());
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProfileEditWidget::OnTeamPreveButtonClicked()
{
    HideTeamEdit();
}

void ProfileEditWidget::HideTeamEdit()
{
    if (!teamEdit_)
        return;
    teamEdit_->setMinimumSize(0, 0);
    delete slide_;
    slide_ = new QPropertyAnimation(teamEdit_, "geometry", this);
    slide_->setDuration(SlideOutMs);
    slide_->setEasingCurve(QEasingCurve::InOutBack);
    slide_->setStartValue(rect());
    slide_->setEndValue(CollapsedLeft(rect()));
    connect(slide_, &QPropertyAnimation::finished, this, &ProfileEditWidget::OnTeamEditAnimationFinished);
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProfileEditWidget::OnTeamEditAnimationFinished()
{
    for (QWidget* widget :
         {scrollAreaContents_, imageWidget_, static_cast<QWidget*>(saveButton_), static_cast<QWidget*>(this)})
        widget->update();
    if (teamEdit_)
        teamEdit_->close();
}

void ProfileEditWidget::OnTeamEditDestroyed()
{
    delete slide_;
    // One team page is open at a time, so this is the one. A widget sends destroyed() from its own
    // destructor, when it is no longer a team page: the pointer to it may be cleared, not read.
    teamEdit_ = nullptr;
}
