#include "FGConfigChangePermissionPage.h"

#include "FGConfigSubTabs.h"
#include "FeedGroupDetail.h"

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
#include <QVBoxLayout>

namespace {

constexpr int kAborted = 6;
constexpr int kAllMembers = 1;
constexpr int kAdminsOnly = 2;
constexpr int kMemberPresets = 1;
constexpr int kSetForAll = 2;

// Alert modes of the page: which of the two rows of switches is in force.
constexpr int kAdminRows = 1;
constexpr int kMemberRows = 2;

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(bold ? 10 : 9);
    font.setWeight(bold ? 75 : 50);
    label->setFont(font);
    return label;
}

QGridLayout* PageGrid(QWidget* page, int top)
{
    auto* grid = new QGridLayout(page);
    grid->setSpacing(0);
    grid->setContentsMargins(40, top, 0, 0);
    return grid;
}

int Service(bool allMembers)
{
    return allMembers ? kAllMembers : kAdminsOnly;
}

} // namespace

void FGConfigChangePermissionPage::Choice::Set(bool firstChecked)
{
    (firstChecked ? first : second)->setChecked(true);
}

void FGConfigChangePermissionPage::Choice::SetEnabled(bool enabled)
{
    first->setEnabled(enabled);
    second->setEnabled(enabled);
}

FGConfigChangePermissionPage::FGConfigChangePermissionPage(const FeedGroupDetail* detail, QWidget* parent)
    : FGConfigPage(detail, parent)
{
    BuildForm();
    // Until the group's settings arrive the choices are unset; Apply would send guesses.
    applyButton_->setEnabled(false);
    get_feedgroup_base_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    if (!api_.get_feedgroup_base(arg, this, Callback(&_get_feedgroup_base_finished_callback)))
        WriteLog(1, QStringLiteral("FGConfigChangePermissionPage::FGConfigChangePermissionPage"), "request not sent");
}

FGConfigChangePermissionPage::Choice FGConfigChangePermissionPage::AddChoice(QWidget* parent, const char* firstName,
                                                                             const QString& firstText,
                                                                             const char* secondName,
                                                                             const QString& secondText, int firstWidth)
{
    Choice choice;
    choice.first = new QSkinRadioButton(parent);
    choice.first->setObjectName(QString::fromLatin1(firstName));
    choice.first->setText(firstText);
    choice.first->setFixedSize(firstWidth, 25);
    choice.second = new QSkinRadioButton(parent);
    choice.second->setObjectName(QString::fromLatin1(secondName));
    choice.second->setText(secondText);
    choice.second->setFixedHeight(25);
    auto* group = new QButtonGroup(this);
    for (QSkinRadioButton* button : {choice.first, choice.second}) {
        SetFont(button, 9, false);
        group->addButton(button);
    }
    return choice;
}

// The write and delete sub-pages: a bold label and two choices for posts, then for comments.
QWidget* FGConfigChangePermissionPage::BuildChoicePage(const char* name, const QString& firstText,
                                                       const QString& secondText, int firstWidth,
                                                       const QString& feedLabel, const QString& replyLabel,
                                                       Choice& feed, Choice& reply, const char* const names[6])
{
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(name));
    QGridLayout* grid = PageGrid(page, 37);
    QLabel* top = AddLabel(page, names[0], feedLabel, true);
    top->setFixedWidth(120);
    feed = AddChoice(page, names[1], firstText, names[2], secondText, firstWidth);
    QLabel* bottom = AddLabel(page, names[3], replyLabel, true);
    bottom->setFixedWidth(120);
    reply = AddChoice(page, names[4], firstText, names[5], secondText, firstWidth);
    grid->addWidget(top, 0, 0);
    grid->addWidget(feed.first, 0, 1);
    grid->addWidget(feed.second, 0, 2);
    grid->setRowMinimumHeight(1, 15);
    grid->addWidget(bottom, 2, 0);
    grid->addWidget(reply.first, 2, 1);
    grid->addWidget(reply.second, 2, 2);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* FGConfigChangePermissionPage::BuildAlertPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("alertPageWidget_"));
    // Eight rows of choices: closer together than the other sub-pages, so they fit above the buttons.
    QGridLayout* grid = PageGrid(page, 10);
    grid->setHorizontalSpacing(10);
    QLabel* heading = AddLabel(page, "alertPage1Label_", tr("Notification"), true);
    heading->setFixedWidth(120);
    grid->addWidget(heading, 0, 0);

    auto* modes = new QButtonGroup(this);
    auto addMode = [&](const char* name, const QString& text, const char* helpName, const QString& help, int row) {
        auto* mode = new QSkinRadioButton(page);
        mode->setObjectName(QString::fromLatin1(name));
        mode->setText(text);
        mode->setFixedSize(200, 25);
        SetFont(mode, 9, false);
        modes->addButton(mode);
        auto* helpButton = new QSkinButton(page);
        helpButton->setObjectName(QString::fromLatin1(helpName));
        helpButton->setFixedSize(12, 12);
        helpButton->SetImage(LoadPixmap(QStringLiteral(":/Norvane/image/btn_help.png")), true);
        helpButton->hoverCursor = QCursor(Qt::ArrowCursor);
        helpButton->toolTipText = help;
        auto* box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(mode);
        box->addWidget(helpButton);
        box->addStretch();
        grid->addLayout(box, row, 1, 1, 3);
        return mode;
    };
    auto addRow = [&](const char* label, const QString& text, const char* on, const char* off, int row) {
        QLabel* name = AddLabel(page, label, text, false);
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Choice choice = AddChoice(page, on, tr("ON"), off, tr("OFF"), 75);
        grid->addWidget(name, row, 1);
        grid->addWidget(choice.first, row, 2);
        grid->addWidget(choice.second, row, 3);
        return choice;
    };
    alertAdminConfigCheck_ = addMode("alertAdminConfigCheck_", tr("Admin All"), "alertAdminHelpButton_",
                                     tr("Collectively applied to members."), 0);
    alertAdminFeed_ = addRow("alertAdminFeedLabel_", tr("Push notifications for posts"), "alertAdminFeedOn_",
                             "alertAdminFeedOff_", 2);
    alertAdminReply_ = addRow("alertAdminReplyLabel_", tr("Push notifications for comments"), "alertAdminReplyOn_",
                              "alertAdminReplyOff_", 3);
    grid->setRowMinimumHeight(4, 5);
    alertMemberConfigCheck_ = addMode("alertMemberConfigCheck_", tr("Member All"), "memberHelpButton_",
                                      tr("Setting an initial value to the members."), 5);
    alertMemberFeed_ = addRow("alertMemeberFeedLabel_", tr("Push notifications for posts"), "alertMemberFeedOn_",
                              "alertMemberFeedOff_", 6);
    alertMemberReply_ = addRow("alertMemberReplyLabel_", tr("Push notifications for comments"), "alertMemberReplyOn_",
                               "alertMemberReplyOff_", 7);
    grid->setColumnStretch(4, 1);
    return page;
}

QWidget* FGConfigChangePermissionPage::BuildWatchPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("watchPageWidget_"));
    watchButton_ = BuildWatchChoice(
        page, 27,
        tr("Set presets for members.\nIf you watch feed, we will send you watch notification each time someone "
           "posts in this group feed.\nEach post is settable so that you can choose not to receive the notification "
           "selectively."));
    return page;
}

void FGConfigChangePermissionPage::BuildForm()
{
    setObjectName(QStringLiteral("FGConfigChangePermissionPage"));
    resize(560, 807);
    setFixedWidth(560);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    static const char* const writeNames[6] = {"writePage1Label_", "writeFeedMember_",  "writeFeedAdmin_",
                                              "writePage2Labe_",  "writeReplyMember_", "writeReplyAdmin_"};
    static const char* const deleteNames[6] = {"deletePage1Label_", "deleteFeedMember_",  "deleteFeedAdmin_",
                                               "deletePage2Label_", "deleteReplyMember_", "deleteReplyAdmin_"};
    QWidget* writePage = BuildChoicePage("writePageWidget_", tr("All members write"), tr("Admin only write"), 150,
                                         tr("Write Feed"), tr("Write Reply"), writeFeed_, writeReply_, writeNames);
    QWidget* deletePage =
        BuildChoicePage("deletePageWidget_", tr("All members delete"), tr("Admin only delete"), 190, tr("Delete Feed"),
                        tr("Delete Reply"), deleteFeed_, deleteReply_, deleteNames);
    QWidget* alertPage = BuildAlertPage();
    QWidget* watchPage = BuildWatchPage();

    tabs_ = new FGConfigSubTabs(this);
    tabs_->AddTab("writeTabButton_", tr("Write"), writePage);
    tabs_->AddTab("deleteTabButton_", tr("Delete"), deletePage);
    tabs_->AddTab("pushTabButton_", tr("Notifications"), alertPage);
    tabs_->AddTab("watchTabButton_", tr("Watch feed Settings"), watchPage);
    tabs_->Finish();

    QWidget* bottom = BuildButtonRow("bottomWidget_", 60, 20, applyButton_, cancelButton_);

    verticalLayout->addWidget(tabs_->Bar());
    for (QWidget* page : {writePage, deletePage, alertPage, watchPage})
        verticalLayout->addWidget(page);
    verticalLayout->addStretch();
    verticalLayout->addWidget(bottom);

    connect(alertAdminConfigCheck_, &QSkinRadioButton::clicked, this,
            &FGConfigChangePermissionPage::OnManagerConfigAlertChecked);
    connect(alertMemberConfigCheck_, &QSkinRadioButton::clicked, this,
            &FGConfigChangePermissionPage::OnMemberConfigAlertChecked);
    connect(applyButton_, &QSkinButton::clicked, this, &FGConfigChangePermissionPage::OnApplyButtonClicked);
}

void FGConfigChangePermissionPage::SetAlertMode(int mode)
{
    alertMode_ = mode;
    alertAdminFeed_.SetEnabled(mode == kAdminRows);
    alertAdminReply_.SetEnabled(mode == kAdminRows);
    alertMemberFeed_.SetEnabled(mode == kMemberRows);
    alertMemberReply_.SetEnabled(mode == kMemberRows);
}

void FGConfigChangePermissionPage::OnManagerConfigAlertChecked(bool checked)
{
    OnAlertOptionChecked(alertAdminConfigCheck_, alertMemberConfigCheck_, kAdminRows, kMemberRows, checked);
}

void FGConfigChangePermissionPage::OnMemberConfigAlertChecked(bool checked)
{
    OnAlertOptionChecked(alertMemberConfigCheck_, alertAdminConfigCheck_, kMemberRows, kAdminRows, checked);
}

// The chosen option cannot be cleared by clicking it again; choosing one clears the other.
void FGConfigChangePermissionPage::OnAlertOptionChecked(QAbstractButton* option, QAbstractButton* other, int mode,
                                                        int otherMode, bool checked)
{
    if (!option->isChecked() && alertMode_ == mode) {
        option->setChecked(true);
        return;
    }
    other->setChecked(!checked);
    SetAlertMode(checked ? mode : otherMode);
}

void FGConfigChangePermissionPage::_get_feedgroup_base_finished_callback(void* context, get_feedgroup_base_Ret* ret)
{
    static_cast<FGConfigChangePermissionPage*>(context)->OnLoadFinished(*ret);
}

void FGConfigChangePermissionPage::OnLoadFinished(const get_feedgroup_base_Ret& ret)
{
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigChangePermissionPage::OnLoadFinished"), "code %d", ret.code);
        return;
    }
    const QPair<int, Choice*> permissions[] = {{ret.write, &writeFeed_},
                                               {ret.replywrite, &writeReply_},
                                               {ret.remove, &deleteFeed_},
                                               {ret.replyremove, &deleteReply_}};
    for (const auto& permission : permissions) {
        if (permission.first == kAllMembers || permission.first == kAdminsOnly)
            permission.second->Set(permission.first == kAllMembers);
    }
    if (ret.alerttype == kMemberPresets)
        alertMemberConfigCheck_->setChecked(true);
    else if (ret.alerttype == kSetForAll)
        alertAdminConfigCheck_->setChecked(true);
    alertAdminFeed_.Set(ret.alertfeed);
    alertMemberFeed_.Set(ret.alertfeed);
    alertAdminReply_.Set(ret.alertreply);
    alertMemberReply_.Set(ret.alertreply);
    SetAlertMode(ret.alerttype == kSetForAll ? kAdminRows : kMemberRows);
    watchButton_->setChecked(ret.watchfeed);
    tabs_->Show(0);
    applyButton_->setEnabled(true);
}

void FGConfigChangePermissionPage::OnApplyButtonClicked()
{
    if (wait_.IsSet())
        return;
    put_feedgroup_base_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    arg.write = Service(writeFeed_.first->isChecked());
    arg.replywrite = Service(writeReply_.first->isChecked());
    arg.remove = Service(deleteFeed_.first->isChecked());
    arg.replyremove = Service(deleteReply_.first->isChecked());
    const bool presets = alertMemberConfigCheck_->isChecked();
    arg.alerttype = presets ? kMemberPresets : kSetForAll;
    arg.alertfeed = (presets ? alertMemberFeed_ : alertAdminFeed_).first->isChecked();
    arg.alertreply = (presets ? alertMemberReply_ : alertAdminReply_).first->isChecked();
    arg.watchfeed = watchButton_->isChecked();
    wait_.Set();
    if (!api_.put_feedgroup_base(arg, this, Callback(&_put_feedgroup_base_finished_callback)))
        wait_.Restore();
}

void FGConfigChangePermissionPage::_put_feedgroup_base_finished_callback(void* context, put_feedgroup_base_Ret* ret)
{
    static_cast<FGConfigChangePermissionPage*>(context)->OnApplyFinished(*ret);
}

void FGConfigChangePermissionPage::OnApplyFinished(const put_feedgroup_base_Ret& ret)
{
    wait_.Restore();
    if (ret.code == kAborted)
        return;
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigChangePermissionPage::OnApplyFinished"), "code %d", ret.code);
        MsgBox::Information(this, tr("error"), tr("unknown error."), QMessageBox::Ok);
        return;
    }
    if (ret.arg.alerttype == kSetForAll) {
        FeedGroupAlert alert;
        alert.feedgroup = ret.arg.feedgroup;
        alert.alerttype = kSetForAll;
        alert.alertfeed = ret.arg.alertfeed == 1;
        alert.alertreply = ret.arg.alertreply == 1;
        AlertSettingCache::GetInstance()->SetFeedGroupAlert(ret.arg.feedgroup, alert);
    }
    MsgBox::InformationWithIcon(this, tr("Notify"), tr("Config setting success."), QMessageBox::Ok,
                                QMessageBox::NoButton, QPixmap());
    emit sig_AlarmOptChanged();
    close();
}
