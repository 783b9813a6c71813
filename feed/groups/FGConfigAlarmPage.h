#pragma once

#include "FGConfigPage.h"

#include "api/Norvaneapi.h"
#include "common/widgets/WaitCursor.h"

class QSkinButton;
class QSkinRadioButton;
class FGConfigSubTabs;

// The member's own notification switches of one group: push notices for posts and comments (fixed
// when the administrators set them for everyone) and watching the group's posts. Apply sends only
// what changed and ends the window.
class FGConfigAlarmPage : public FGConfigPage
{
    Q_OBJECT
public:
    FGConfigAlarmPage(const FeedGroupDetail* detail, QWidget* parent);

    static void _put_feedgroup_finished_callback(void* context, put_feedgroup_Ret* ret);

public slots:
    void OnAlarmOptionChanged();

private slots:
    void OnApplyButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void OnApplyFinished(const put_feedgroup_Ret& ret);
    // A pair of ON and OFF switches in one exclusive group, as a row of the push sub-page.
    void AddSwitchRow(class QGridLayout* grid, int row, const char* label, const QString& text, QSkinRadioButton*& on,
                      QSkinRadioButton*& off, const char* onName, const char* offName);

    Norvaneapi api_;
    WaitCursor wait_{true};
    bool firstShow_ = true;
    bool watch_ = false;
    bool feedOn_ = false;
    bool replyOn_ = false;

    FGConfigSubTabs* tabs_ = nullptr;
    QWidget* pushPageWidget_ = nullptr;
    QWidget* watchPageWidget_ = nullptr;
    QSkinRadioButton* feedAlertOn_ = nullptr;
    QSkinRadioButton* feedAlertOff_ = nullptr;
    QSkinRadioButton* replyAlertOn_ = nullptr;
    QSkinRadioButton* replyAlertOff_ = nullptr;
    QSkinRadioButton* watchButton_ = nullptr;
    QSkinButton* applyButton_ = nullptr;
    QSkinButton* cancelButton_ = nullptr;
};
