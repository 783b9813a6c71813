#include "MCPageGeneral.h"

#include "MCPageForm.h"
#include "SettingsPrompts.h"

#include "api/Norvaneapi.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinCheckButton.h"
#include "common/widgets/QSkinComboItemDelegate.h"
#include "common/widgets/QSkinRadioButton.h"
#include "common/widgets/WidgetLook.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

MCPageGeneral::MCPageGeneral(QWidget* parent, SettingsPrompts* prompts)
    : MCPage(parent, prompts)
    , arrow_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_dropbox.png"), 0, 0, 0, 0))
{
    BuildForm();
    connect(autoRunCheck_, &QAbstractButton::clicked, this, &MCPageGeneral::OnAutoRunOnWinStartCheckClicked);
    connect(autoLoginCheck_, &QAbstractButton::clicked, this, &MCPageGeneral::OnAutoLoginOnStartCheckClicked);
    connect(layoutMaintainCheck_, &QAbstractButton::clicked, this, &MCPageGeneral::OnSaveLastLayoutCheckClicked);
    connect(layoutTrayOpenAllCheck_, &QAbstractButton::clicked, this, &MCPageGeneral::OnSaveTrayOpenAllCheckClicked);
    connect(groupListLeftButton_, &QAbstractButton::clicked, this, &MCPageGeneral::OnGroupListLeft);
    connect(groupListRightButton_, &QAbstractButton::clicked, this, &MCPageGeneral::OnGroupListRight);
    connect(quickMainCheck_, &QAbstractButton::clicked, this, &MCPageGeneral::OnEnableQuickMain);

    const std::pair<const char*, int> items[] = {{QT_TR_NOOP("Not used"), 0},
                                                 {QT_TR_NOOP("1 min"), 1},
                                                 {QT_TR_NOOP("3 min"), 3},
                                                 {QT_TR_NOOP("5 min"), 5},
                                                 {QT_TR_NOOP("10 min"), 10}};
    for (const auto& [text, minutes] : items)
        autoLockTimeCombo_->addItem(tr(text), minutes);
    FitFlatCombo(autoLockTimeCombo_);
    autoLockTimeCombo_->setItemDelegate(new QSkinComboItemDelegate(autoLockTimeCombo_));
    SelectComboData(autoLockTimeCombo_, GetUserConfig()->GetAutoLockTime());
    connect(autoLockTimeCombo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MCPageGeneral::OnAutoLockComboIndexChanged);
    autoLockTimeCombo_->installEventFilter(this);

    auto* hidden = new QAction(this);
    hidden->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Shift+D")));
    connect(hidden, &QAction::triggered, this, &MCPageGeneral::OnHiddenAction);
    addAction(hidden);
}

void MCPageGeneral::BuildForm()
{
    setObjectName(QStringLiteral("MCPageGeneral"));
    setStyleSheet(QStringLiteral("QDialog#MCPageGeneral{ background-color: rgb(255, 255, 255); }\n"));
    MCPageForm form(this);

    autoRunCheck_ = form.Field<QSkinCheckButton>("autoRunCheck_", tr("AutoPlay at Windows start up"));
    autoRunCheck_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    form.Row(form.Label("autoLabel_", tr("AutoPlay")), autoRunCheck_);
    form.Gap(QFormLayout::FieldRole, 3);
    autoLoginCheck_ = form.Field<QSkinCheckButton>("autoLoginCheck_", tr("Automatically Log In at service start up"));
    form.Row(nullptr, autoLoginCheck_);
    form.Gap(QFormLayout::LabelRole, 23);

    layoutMaintainCheck_ = form.Field<QSkinCheckButton>("layoutMaintainCheck_", tr("Keep last layout"));
    form.Row(form.Label("layoutLabel_", tr("Window Layout")), layoutMaintainCheck_);
    form.Gap(QFormLayout::FieldRole, 3);
    layoutTrayOpenAllCheck_ =
        form.Field<QSkinCheckButton>("layoutTrayOpenAllCheck_", tr("Full window open when double-clicking the tray"));
    form.Row(nullptr, layoutTrayOpenAllCheck_);
    form.Gap(QFormLayout::LabelRole, 23);

    auto* splitWidget = new QWidget(this);
    splitWidget->setObjectName(QStringLiteral("grouplistSplitWidget_"));
    auto* splitLayout = new QHBoxLayout(splitWidget);
    splitLayout->setObjectName(QStringLiteral("horizontalLayout_7"));
    splitLayout->setSpacing(30);
    splitLayout->setContentsMargins(0, 0, 0, 0);
    groupListLeftButton_ = form.Field<QSkinRadioButton>("groupListLeftButton_", tr("Left"));
    groupListRightButton_ = form.Field<QSkinRadioButton>("groupListRightButton_", tr("Right"));
    groupListRightButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    splitLayout->addWidget(groupListLeftButton_);
    splitLayout->addWidget(groupListRightButton_);
    auto* sideGroup = new QButtonGroup(this);
    sideGroup->setObjectName(QStringLiteral("buttonGroupGroupList_"));
    sideGroup->addButton(groupListLeftButton_);
    sideGroup->addButton(groupListRightButton_);
    form.Row(form.Label("groupListSplitLabel_", tr("Groupfeed list")), splitWidget);
    form.Gap(QFormLayout::LabelRole, 23);

    quickMainCheck_ = form.Field<QSkinCheckButton>("quickMainCheck_", tr("On(Press Pause twice)"));
    form.Row(form.Label("quickMainLabel_", tr("Quick window")),
             form.HotKeySwitch(quickMainCheck_, "quickMainNote_", tr("not available on this desktop")));
    form.Gap(QFormLayout::LabelRole, 20);

    autoLockText_ = form.Field<QLabel>("autoLockText_", tr("Application auto lock if inactive for"));
    QFont plain = autoLockText_->font();
    plain.setWeight(QFont::Normal);
    autoLockText_->setFont(plain);
    form.Row(form.Label("autoLockLabel_", tr("Auto Lock"), 0), autoLockText_);
    form.Gap(QFormLayout::FieldRole, 3);
    autoLockTimeCombo_ = new QComboBox(this);
    autoLockTimeCombo_->setObjectName(QStringLiteral("autoLockTimeCombo_"));
    autoLockTimeCombo_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form.Row(nullptr, autoLockTimeCombo_);
    form.End();
}

void MCPageGeneral::LoadSettings()
{
    const GlobalConfig* global = GetGlobalConfig();
    const UserConfig* user = GetUserConfig();
    autoRunCheck_->setChecked(global->GetAutoRunOnBoot());
    autoLoginCheck_->setChecked(global->GetAutoLogin());
    layoutMaintainCheck_->setChecked(user->GetMaintainLayout());
    layoutTrayOpenAllCheck_->setChecked(user->GetTrayOpenAll());
    (user->GetGroupListSplitLeft() ? groupListLeftButton_ : groupListRightButton_)->setChecked(true);
    quickMainCheck_->setChecked(user->GetEnableQuickMain());
}

bool MCPageGeneral::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == autoLockTimeCombo_ && event->type() == QEvent::Paint) {
        PaintFlatCombo(autoLockTimeCombo_, arrow_);
        return true;
    }
    return false;
}

// Besides the choice, the desktop session's autostart entry is written or removed.
void MCPageGeneral::OnAutoRunOnWinStartCheckClicked()
{
    GlobalConfig* global = GetGlobalConfig();
    const bool on = autoRunCheck_->isChecked();
    if (global->SetAutoRunOnBoot(on))
        return;
    global->SetAutoRunOnBoot(!on);
    autoRunCheck_->setChecked(!on);
    prompts_->Warn(this, tr("Settings"), tr("The program's start at log-on could not be changed."));
}

// The running session's refresh token is kept for the next automatic sign-in; the stored sign-in
// id stays as it is.
void MCPageGeneral::OnAutoLoginOnStartCheckClicked()
{
    GlobalConfig* global = GetGlobalConfig();
    const bool on = autoLoginCheck_->isChecked();
    global->SetAutoLogin(on);
    if (!Kept(global, [=] {
            global->SetAutoLogin(!on);
            autoLoginCheck_->setChecked(!on);
        }))
        return;
    global->SetToken(on ? Norvaneapi::GetRefreshToken() : QString());
}

void MCPageGeneral::OnSaveLastLayoutCheckClicked()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetMaintainLayout, layoutMaintainCheck_);
}

void MCPageGeneral::OnSaveTrayOpenAllCheckClicked()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetTrayOpenAll, layoutTrayOpenAllCheck_);
}

void MCPageGeneral::OnEnableQuickMain()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetEnableQuickMain, quickMainCheck_);
}

void MCPageGeneral::OnGroupListLeft()
{
    SetGroupListSide(true);
}

void MCPageGeneral::OnGroupListRight()
{
    SetGroupListSide(false);
}

// The list moves at once, also when the side was already chosen.
void MCPageGeneral::SetGroupListSide(bool left)
{
    UserConfig* user = GetUserConfig();
    const bool before = user->GetGroupListSplitLeft();
    ShellServices* shell = ShellServices::GetInstance();
    if (shell)
        shell->SetFeedGroupListSide(left);
    user->SetGroupListSplitLeft(left);
    Kept(user, [=] {
        user->SetGroupListSplitLeft(before);
        if (shell)
            shell->SetFeedGroupListSide(before);
        (before ? groupListLeftButton_ : groupListRightButton_)->setChecked(true);
    });
}

void MCPageGeneral::OnAutoLockComboIndexChanged(int index)
{
    UserConfig* user = GetUserConfig();
    const int before = user->GetAutoLockTime();
    user->SetAutoLockTime(autoLockTimeCombo_->itemData(index, Qt::UserRole).toInt());
    Kept(user, [=] {
        user->SetAutoLockTime(before);
        const QSignalBlocker quiet(autoLockTimeCombo_);
        SelectComboData(autoLockTimeCombo_, before);
    });
}

void MCPageGeneral::OnHiddenAction()
{
    SetLogTraceLevel(2);
}
