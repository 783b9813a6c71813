#pragma once

#include "FGConfigPage.h"

#include "api/Norvaneapi.h"
#include "common/widgets/WaitCursor.h"

class FGConfigSubTabs;
class QAbstractButton;
class QGridLayout;
class QSkinButton;
class QSkinRadioButton;

// Who may write and delete posts and comments, how the members' push notices are set (by the
// administrators for everyone, or as presets each member may change) and whether members watch the
// group, for administrators. Apply sends all of it and ends the window. Apply stays off until the
// group's current settings have arrived, so unset choices never overwrite them.
class FGConfigChangePermissionPage : public FGConfigPage
{
    Q_OBJECT
public:
    FGConfigChangePermissionPage(const FeedGroupDetail* detail, QWidget* parent);

    static void _get_feedgroup_base_finished_callback(void* context, get_feedgroup_base_Ret* ret);
    static void _put_feedgroup_base_finished_callback(void* context, put_feedgroup_base_Ret* ret);

signals:
    void sig_AlarmOptChanged();

private slots:
    void OnManagerConfigAlertChecked(bool checked);
    void OnMemberConfigAlertChecked(bool checked);
    void OnApplyButtonClicked();

private:
    // Two exclusive choices (the first means "all members", service value 1) in one row.
    struct Choice
    {
        QSkinRadioButton* first = nullptr;
        QSkinRadioButton* second = nullptr;
        void Set(bool first);
        void SetEnabled(bool enabled);
    };

    void BuildForm();
    QWidget* BuildChoicePage(const char* name, const QString& firstText, const QString& secondText, int firstWidth,
                             const QString& feedLabel, const QString& replyLabel, Choice& feed, Choice& reply,
                             const char* const names[6]);
    QWidget* BuildAlertPage();
    QWidget* BuildWatchPage();
    Choice AddChoice(QWidget* parent, const char* firstName, const QString& firstText, const char* secondName,
                     const QString& secondText, int firstWidth);
    void SetAlertMode(int mode);
    void OnAlertOptionChecked(QAbstractButton* option, QAbstractButton* other, int mode, int otherMode, bool checked);
    void OnLoadFinished(const get_feedgroup_base_Ret& ret);
    void OnApplyFinished(const put_feedgroup_base_Ret& ret);

    Norvaneapi api_;
    WaitCursor wait_{true};
    int alertMode_ = 0;

    FGConfigSubTabs* tabs_ = nullptr;
    Choice writeFeed_, writeReply_, deleteFeed_, deleteReply_;
    Choice alertAdminFeed_, alertAdminReply_, alertMemberFeed_, alertMemberReply_;
    QSkinRadioButton* alertAdminConfigCheck_ = nullptr;
    QSkinRadioButton* alertMemberConfigCheck_ = nullptr;
    QSkinRadioButton* watchButton_ = nullptr;
    QSkinButton* applyButton_ = nullptr;
    QSkinButton* cancelButton_ = nullptr;
};
