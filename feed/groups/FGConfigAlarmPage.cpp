#include "FGConfigAlarmPage.h"

#include "FGConfigSubTabs.h"
#include "FeedGroupDetail.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinRadioButton.h"
#include "settings/AlertSettingCache.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int kAborted = 6;
constexpr int kForbidden = 403;

// 1 or 0 for a switch that differs from where it started, else -1 (left as it is).
int Changed(bool now, bool before)
{
    return now == before ? -1 : int(now);
}

} // namespace

FGConfigAlarmPage::FGConfigAlarmPage(const FeedGroupDetail* detail, QWidget* parent)
    : FGConfigPage(detail, parent)
{
    BuildForm();
}

void FGConfigAlarmPage::AddSwitchRow(QGridLayout* grid, int row, const char* label, const QString& text,
                                     QSkinRadioButton*& on, QSkinRadioButton*& off, const char* onName,
                                     const char* offName)
{
    auto* name = new QLabel(text, pushPageWidget_);
    name->setObjectName(QString::fromLatin1(label));
    name->setMinimumWidth(120);
    SetFont(name, 10, true);
    on = new QSkinRadioButton(pushPageWidget_);
    on->setObjectName(QString::fromLatin1(onName));
    on->setText(tr("ON"));
    on->setFixedSize(75, 25);
    off = new QSkinRadioButton(pushPageWidget_);
    off->setObjectName(QString::fromLatin1(offName));
    off->setText(tr("OFF"));
    off->setFixedHeight(25);
    SetFont(on, 9, false);
    SetFont(off, 9, false);
    auto* group = new QButtonGroup(this);
    group->addButton(off);
    group->addButton(on);
    grid->addWidget(name, row, 0);
    grid->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), row, 1);
    grid->addWidget(on, row, 2);
    grid->addWidget(off, row, 3);
}

void FGConfigAlarmPage::BuildForm()
{
    setObjectName(QStringLiteral("FGConfigAlarmPage"));
    resize(560, 386);
    setMinimumSize(560, 300);
    setMaximumWidth(560);
    setWindowTitle(tr("Notifications Settings"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    pushPageWidget_ = new QWidget(this);
    pushPageWidget_->setObjectName(QStringLiteral("pushPageWidget_"));
    auto* grid = new QGridLayout(pushPageWidget_);
    grid->setSpacing(0);
    grid->setContentsMargins(40, 37, 0, 0);
    AddSwitchRow(grid, 1, "feedLabel_", tr("Push notifications for posts"), feedAlertOn_, feedAlertOff_, "feedAlertOn_",
                 "feedAlertOff_");
    grid->addItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    AddSwitchRow(grid, 3, "replyLabel_", tr("Push notifications for comments"), replyAlertOn_, replyAlertOff_,
                 "replyAlertOn_", "replyAlertOff_");
    grid->setColumnStretch(4, 1);

    watchPageWidget_ = new QWidget(this);
    watchPageWidget_->setObjectName(QStringLiteral("watchPageWidget_"));
    watchButton_ = BuildWatchChoice(
        watchPageWidget_, 37,
        tr("If you watch feed,\nwe will send you watch notification each time someone posts in this group "
           "feed.\nEach post is settable so that you can choose not to receive the notification selectively."));

    tabs_ = new FGConfigSubTabs(this);
    tabs_->AddTab("pushTabButton_", tr("Edit push"), pushPageWidget_);
    tabs_->AddTab("watchTabButton_", tr("Watch Posts"), watchPageWidget_);
    tabs_->Finish();

    QWidget* bottom = BuildButtonRow("bottomWidget_", 60, 20, applyButton_, cancelButton_);

    verticalLayout->addWidget(tabs_->Bar());
    verticalLayout->addWidget(pushPageWidget_);
    verticalLayout->addWidget(watchPageWidget_);
    verticalLayout->addStretch();
    verticalLayout->addWidget(bottom);

    connect(applyButton_, &QSkinButton::clicked, this, &FGConfigAlarmPage::OnApplyButtonClicked);
}

void FGConfigAlarmPage::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        firstShow_ = false;
        OnAlarmOptionChanged();
        tabs_->Show(0);
    }
    FGConfigPage::showEvent(event);
}

void FGConfigAlarmPage::OnAlarmOptionChanged()
{
    const feedgroups_info& info = detail_->info;
    feedAlertOn_->setChecked(info.alertfeed);
    feedAlertOff_->setChecked(!info.alertfeed);
    replyAlertOn_->setChecked(info.alertreply);
    replyAlertOff_->setChecked(!info.alertreply);
    // Set by the administrators for everyone: shown, not changed here.
    if (info.alerttype == 2) {
        for (QWidget* button : {feedAlertOn_, feedAlertOff_, replyAlertOn_, replyAlertOff_})
            button->setEnabled(false);
    }
    watchButton_->setChecked(info.watchfeed);
    watch_ = watchButton_->isChecked();
    feedOn_ = feedAlertOn_->isChecked();
    replyOn_ = replyAlertOn_->isChecked();
}

void FGConfigAlarmPage::OnApplyButtonClicked()
{
    if (wait_.IsSet())
        return;
    put_feedgroup_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    arg.watchfeed = Changed(watchButton_->isChecked(), watch_);
    arg.alertfeed = Changed(feedAlertOn_->isChecked(), feedOn_);
    arg.alertreply = Changed(replyAlertOn_->isChecked(), replyOn_);
    arg.star = -1;
    // The alert record travels with the request and comes back with its result.
    arg.spare1 = detail_->info.feedgroup;
    arg.spare2 = detail_->info.alerttype;
    arg.spare3 = feedAlertOn_->isChecked();
    arg.spare4 = replyAlertOn_->isChecked();
    wait_.Set();
    if (!api_.put_feedgroup(arg, this, Callback(&_put_feedgroup_finished_callback)))
        wait_.Restore();
}

void FGConfigAlarmPage::_put_feedgroup_finished_callback(void* context, put_feedgroup_Ret* ret)
{
    static_cast<FGConfigAlarmPage*>(context)->OnApplyFinished(*ret);
}

void FGConfigAlarmPage::OnApplyFinished(const put_feedgroup_Ret& ret)
{
    wait_.Restore();
    if (ret.code == kAborted)
        return;
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigAlarmPage::OnApplyFinished"), "code %d", ret.code);
        if (ret.code == kForbidden)
            MsgBox::Information(this, tr("Error"), tr("You do not have permission."), QMessageBox::Ok);
        else
            MsgBox::Information(this, tr("error"), tr("unknown error."), QMessageBox::Ok);
        return;
    }
    FeedGroupAlert alert;
    alert.feedgroup = ret.arg.spare1;
    alert.alerttype = ret.arg.spare2;
    alert.alertfeed = ret.arg.spare3;
    alert.alertreply = ret.arg.spare4;
    AlertSettingCache::GetInstance()->SetFeedGroupAlert(ret.arg.feedgroup, alert);
    if (FeedNavigator* navigator = FeedNavigator::OfSession()) {
        feedgroups_info info;
        if (navigator->GetFeedGroupInfo(ret.arg.feedgroup, info)) {
            info.watchfeed = watchButton_->isChecked();
            info.alertfeed = feedAlertOn_->isChecked();
            info.alertreply = replyAlertOn_->isChecked();
            navigator->UpdateFeedGroupInfo(info);
        }
    }
    MsgBox::InformationWithIcon(this, tr("Notify"), tr("Notify setting success."), QMessageBox::Ok,
                                QMessageBox::NoButton, QPixmap());
    close();
}
