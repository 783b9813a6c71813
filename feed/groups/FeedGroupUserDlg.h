#pragma once

#include "FeedGroupDetail.h"
#include "ProfileThumbQueue.h"

#include "api/Norvaneapi.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>

#include <memory>

class FeedGroupUserList;
class JoinOtherDlg;
class QLineEdit;
class QSkinButton;

// "Members" of one feed group: its name, member count and team over the members (the signed-in
// member first), a name filter, and "Invite", which adds members of the team chosen in the member
// picker. The service decides who may be added. A click on a member's picture opens the profile.
class FeedGroupUserDlg : public QDialog
{
    Q_OBJECT
public:
    explicit FeedGroupUserDlg(QWidget* parent);

    // The group as the page last had it; set before the first show.
    void SetGroup(const FeedGroupDetail& group) { detail_ = group; }
    const FeedGroupDetail& Group() const { return detail_; }

    FeedGroupUserList* List() const { return userList_; }
    QLineEdit* SearchEdit() const { return inputEdit_; }
    QSkinButton* InviteButton() const { return inviteButton_; }

    static void _get_feedgroup_users_finished_callback(void* context, get_feedgroup_users_Ret* ret);
    static void _post_feedgroup_join_finished_callback(void* context, post_feedgroup_join_Ret* ret);

signals:
    // Members were added: the group page reloads the group.
    void sig_MembersJoined();

public slots:
    void OnFindButtonClicked();
    void OnInviteButtonClicked();
    void OnJoinUsers(QVector<quint64>& joinList, QWidget* widget);
    void OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);
    void OnUserIconClicked(QModelIndex index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void LoadMembers();
    void FillMemberList(const QVector<feedgroup_user_info>& members);
    void FilterMembers(const QString& text);
    void PaintHeader();
    void PaintFindEdge();
    void SendJoin(post_feedgroup_join_Arg arg, bool disablePicker);
    void OnMembersLoaded(const get_feedgroup_users_Ret& ret);
    void OnJoinFinished(const post_feedgroup_join_Ret& ret);

    FeedGroupDetail detail_;
    bool firstShow_ = true;
    QPixmap teamLabel_;
    QPixmap searchIcon_;
    Norvaneapi api_;
    // The picker of the latest join request, gone when the member closed it; a reply to an earlier
    // request has no picker left to address.
    QPointer<JoinOtherDlg> joinPicker_;
    int joinSerial_ = 0;

    QWidget* labelWidget_ = nullptr;
    QSkinButton* inviteButton_ = nullptr;
    QWidget* findWidget_ = nullptr;
    QLineEdit* inputEdit_ = nullptr;
    FeedGroupUserList* userList_ = nullptr;
    std::unique_ptr<ProfileThumbQueue> thumbs_;
    bool pickerOpen_ = false;
};
