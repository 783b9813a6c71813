/*
 * Builds the chat settings page and writes each switch to the user's config as soon as it is
 * clicked. The constructor creates the controls and connects them, the base class has them filled
 * on the first show, and each click goes through SaveFlag, which puts the old state back if saving
 * fails. Two kinds of settings also have to reach windows that are already open, which happens
 * through the shell services.
 */
#include "MCPageChat.h"

#include "MCPageForm.h"

#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"
#include "common/widgets/QSkinCheckButton.h"

#include <QLabel>

MCPageChat::MCPageChat(QWidget* parent, SettingsPrompts* prompts)
    : MCPage(parent, prompts)
{
    setObjectName(QStringLiteral("MCPageChat"));
    MCPageForm form(this);
    chattQuickCheck_ = form.Field<QSkinCheckButton>("chattQuickCheck_", tr("On(Press CapsLock twice)"));
    chattQuickCheck_->setMinimumSize(250, 25);
    form.Row(form.Label("chattQuickLabel_", tr("Quick chat")),
             form.HotKeySwitch(chattQuickCheck_, "chattQuickNote_", tr("not available on this desktop")));
    form.Gap(QFormLayout::LabelRole, 20);
    roomShowExitCheck_ = form.Field<QSkinCheckButton>("roomShowExitCheck_", tr("View chat rooms you left"));
    roomShowExitCheck_->setMinimumSize(250, 25);
    form.Row(form.Label("roomShowExitLabel_", tr("The exit room")), roomShowExitCheck_);
    form.Gap(QFormLayout::LabelRole, 20);
    previewImageCheck_ = form.Field<QSkinCheckButton>("previewImageCheck_", tr("Preview Image Transfer"));
    form.Row(form.Label("previewImageLabel_", tr("Image Transfer")), previewImageCheck_);
    form.Gap(QFormLayout::LabelRole, 20);
    showDutyCheck_ = form.Field<QSkinCheckButton>("showDutyCheck_", tr("Show duty"));
    form.Row(form.Label("departmentTreeLabel_", tr("Colleagues")), showDutyCheck_);
    // The smaller gap and the missing label below make the rank switch read as a second entry of
    // the "Colleagues" row.
    form.Gap(QFormLayout::FieldRole, 3);
    showRankCheck_ = form.Field<QSkinCheckButton>("showRankCheck_", tr("Show rank"));
    form.Row(nullptr, showRankCheck_);
    form.End();

    // Listens to clicked, which setChecked does not emit, so neither loading the page nor undoing
    // a failed save triggers another save.
    connect(chattQuickCheck_, &QAbstractButton::clicked, this, &MCPageChat::OnSaveEnableQuickChat);
    connect(roomShowExitCheck_, &QAbstractButton::clicked, this, &MCPageChat::OnSaveShowExitRoom);
    connect(previewImageCheck_, &QAbstractButton::clicked, this, &MCPageChat::OnPreViewImage);
    connect(showDutyCheck_, &QAbstractButton::clicked, this, &MCPageChat::OnShowDutyCheck);
    connect(showRankCheck_, &QAbstractButton::clicked, this, &MCPageChat::OnShowRankCheck);
}

void MCPageChat::LoadSettings()
{
    const UserConfig* user = GetUserConfig();
    chattQuickCheck_->setChecked(user->GetEnableQuickChat());
    roomShowExitCheck_->setChecked(user->GetShowExitRoom());
    previewImageCheck_->setChecked(user->GetPreViewChattImage());
    showDutyCheck_->setChecked(user->GetShowDutyDepartmentTree());
    showRankCheck_->setChecked(user->GetShowRankDepartmentTree());
}

// The box has already changed when this runs, so its state is the new value. Nothing else has to
// be told, and the result is not used.
void MCPageChat::OnSaveEnableQuickChat()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetEnableQuickChat, chattQuickCheck_);
}

void MCPageChat::OnSaveShowExitRoom()
{
    // The conversation list keeps its own copy of the flag, read when it was first shown.
    ShellServices* shell = ShellServices::GetInstance();
    // SaveFlag stands first in the condition so that the setting is written even when there is no
    // shell. The shell hears of it only after a successful save; after a failed one the box is
    // back at its old state and the list keeps its copy.
    if (SaveFlag(GetUserConfig(), &UserConfig::SetShowExitRoom, roomShowExitCheck_) && shell)
        shell->SetShowExitRoom(roomShowExitCheck_->isChecked());
}

void MCPageChat::OnPreViewImage()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetPreViewChattImage, previewImageCheck_);
}

// The tree's painter reads the key while it paints.
void MCPageChat::OnShowDutyCheck()
{
    ShellServices* shell = ShellServices::GetInstance();
    // The repaint must come after the save, or the tree would be drawn with the old value. A
    // failed save needs no repaint, since the old value is restored.
    if (SaveFlag(GetUserConfig(), &UserConfig::SetShowDutyDepartmentTree, showDutyCheck_) && shell)
        shell->RepaintUserViews();
}

// Works like the duty switch but on its own flag, so the two can be on or off independently.
void MCPageChat::OnShowRankCheck()
{
    ShellServices* shell = ShellServices::GetInstance();
    if (SaveFlag(GetUserConfig(), &UserConfig::SetShowRankDepartmentTree, showRankCheck_) && shell)
        shell->RepaintUserViews();
}
