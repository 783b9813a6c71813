#pragma once

#include "FGConfigPage.h"
#include "ProfileThumbQueue.h"

#include "api/Norvaneapi.h"
#include "common/widgets/WaitCursor.h"

#include <QPixmap>

#include <memory>

class FGUserSearchRetList;
class JoinList;
class JoinListItem;
class QLineEdit;
class QSkinButton;

// Choosing a group's administrators: every member with a tick on the left (the current
// administrators ticked), the chosen ones on the right; Apply makes exactly the chosen ones the
// administrators. Giving up one's own role is asked first.
class FGConfigSelectManagerPage : public FGConfigPage
{
    Q_OBJECT
public:
    FGConfigSelectManagerPage(const FeedGroupDetail* detail, QWidget* parent);

    FGUserSearchRetList* MemberList() const { return retList_; }
    JoinList* ChosenList() const { return selectList_; }
    QSkinButton* ApplyButton() const { return applyButton_; }
    QLineEdit* SearchEdit() const { return inputEdit_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    static void _get_feedgroup_users_finished_callback(void* context, get_feedgroup_users_Ret* ret);
    static void _put_feedgroup_admins_finished_callback(void* context, put_feedgroup_admins_Ret* ret);

public slots:
    // The members again, every row shown; after a member was removed from the group.
    void RefreshSelectableUserList();
    void OnApplyButtonClicked();
    void OnSearchEditReturnPressed();
    void OnRetListItemCheckBoxClicked(QModelIndex index);
    void OnRetListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);
    void OnJoinItemRemoveClicked(JoinListItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void LoadMembers();
    void FilterMembers(const QString& text);
    void AddChosen(quint64 user, const QString& name);
    void RemoveChosen(quint64 user);
    bool ConfirmReleaseSelf();
    void Notice(const QString& text);
    void PaintAdminCount();
    void PaintColumnLine();
    void OnMembersLoaded(const get_feedgroup_users_Ret& ret);
    void OnApplyFinished(const put_feedgroup_admins_Ret& ret);

    Norvaneapi api_;
    bool firstShow_ = true;
    bool wasAdministrator_ = false;
    bool staysAdministrator_ = false;
    QPixmap searchIcon_;
    WaitCursor wait_{true};

    QWidget* w1_ = nullptr;
    QWidget* w3_ = nullptr;
    QWidget* inputWidget_ = nullptr;
    QLineEdit* inputEdit_ = nullptr;
    FGUserSearchRetList* retList_ = nullptr;
    QWidget* adminCountWidget_ = nullptr;
    JoinList* selectList_ = nullptr;
    QSkinButton* applyButton_ = nullptr;
    QSkinButton* cancelButton_ = nullptr;
    std::unique_ptr<ProfileThumbQueue> thumbs_;
};
