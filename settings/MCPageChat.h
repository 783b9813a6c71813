#pragma once

#include "MCPage.h"

class QSkinCheckButton;

// The "Messages" tab: the quick-chat key, rooms the member left, the preview of sent images, and
// duty and rank beside colleagues' names.
class MCPageChat : public MCPage
{
    Q_OBJECT
public:
    MCPageChat(QWidget* parent, SettingsPrompts* prompts);

    void LoadSettings() override;

protected slots:
    void OnSaveEnableQuickChat();
    void OnSaveShowExitRoom();
    void OnPreViewImage();
    void OnShowDutyCheck();
    void OnShowRankCheck();

private:
    QSkinCheckButton* chattQuickCheck_ = nullptr;
    QSkinCheckButton* roomShowExitCheck_ = nullptr;
    QSkinCheckButton* previewImageCheck_ = nullptr;
    QSkinCheckButton* showDutyCheck_ = nullptr;
    QSkinCheckButton* showRankCheck_ = nullptr;
};
