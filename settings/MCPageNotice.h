#pragma once

#include "MCPage.h"

#include <QPixmap>

class QComboBox;
class QSkinCheckButton;
class QSkinRadioButton;

// The "Notifications" tab: the message sound, the idle time after which the service notifies the
// mobile device, the notice of that switch, and the look and content of the popups. Unlike the
// other pages it reads its settings when it is built.
class MCPageNotice : public MCPage
{
    Q_OBJECT
public:
    MCPageNotice(QWidget* parent, SettingsPrompts* prompts);

    void LoadSettings() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void OnMsgSoundOnCheckClicked();
    void OnNotifyPCStatusCheckClicked();
    void OnSystemIdleComboIndexChanged(int index);
    void OnAnimation1();
    void OnAnimation2();
    void OnShowFeedCheck();
    void OnShowChattingCheck();

private:
    void BuildForm();
    void SetAnimation(int animation);

    QPixmap arrow_;
    QSkinCheckButton* soundMsgCheck_ = nullptr;
    QComboBox* alertSystemIdleCombo_ = nullptr;
    QSkinCheckButton* notiPCStatusCheck_ = nullptr;
    QSkinRadioButton* animation1Button_ = nullptr;
    QSkinRadioButton* animation2Button_ = nullptr;
    QSkinCheckButton* showFeedCheck_ = nullptr;
    QSkinCheckButton* showChattingCheck_ = nullptr;
};
