#pragma once

#include "MCPage.h"

#include <QPixmap>

class QComboBox;
class QLabel;
class QSkinCheckButton;
class QSkinRadioButton;

// The "General" tab: start at log-on, automatic sign-in, window layout, the feed-group list's side,
// the quick-window key and the auto-lock time.
class MCPageGeneral : public MCPage
{
    Q_OBJECT
public:
    MCPageGeneral(QWidget* parent, SettingsPrompts* prompts);

    void LoadSettings() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void OnAutoRunOnWinStartCheckClicked();
    void OnAutoLoginOnStartCheckClicked();
    void OnSaveLastLayoutCheckClicked();
    void OnSaveTrayOpenAllCheckClicked();
    void OnEnableQuickMain();
    void OnGroupListLeft();
    void OnGroupListRight();
    void OnAutoLockComboIndexChanged(int index);
    void OnHiddenAction();

private:
    void BuildForm();
    void SetGroupListSide(bool left);

    QPixmap arrow_;
    QSkinCheckButton* autoRunCheck_ = nullptr;
    QSkinCheckButton* autoLoginCheck_ = nullptr;
    QSkinCheckButton* layoutMaintainCheck_ = nullptr;
    QSkinCheckButton* layoutTrayOpenAllCheck_ = nullptr;
    QSkinRadioButton* groupListLeftButton_ = nullptr;
    QSkinRadioButton* groupListRightButton_ = nullptr;
    QSkinCheckButton* quickMainCheck_ = nullptr;
    QLabel* autoLockText_ = nullptr;
    QComboBox* autoLockTimeCombo_ = nullptr;
};
