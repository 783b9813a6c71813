#pragma once

#include "FGConfigPage.h"
#include "ProfileThumbQueue.h"

#include "api/Norvaneapi.h"

#include <QPixmap>

#include <memory>

class FGUserBanishList;
class QLineEdit;

// Removing members from a group: the ordinary members by name, each with a "Remove" button that
// asks first. The administrators and the member him or herself are not listed.
class FGConfigBanishPage : public FGConfigPage
{
    Q_OBJECT
public:
    FGConfigBanishPage(const FeedGroupDetail* detail, QWidget* parent);

    FGUserBanishList* MemberList() const { return retList_; }
    QLineEdit* SearchEdit() const { return inputEdit_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    static void _get_feedgroup_users_finished_callback(void* context, get_feedgroup_users_Ret* ret);
    static void _delete_feedgroup_user_finished_callback(void* context, delete_feedgroup_user_Ret* ret);

signals:
    void sig_UserBanished();

public slots:
    void OnSearchEditReturnPressed();
    void OnBanishButtonClicked(QModelIndex index);
    void OnRetListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void OnMembersLoaded(const get_feedgroup_users_Ret& ret);
    void OnBanishFinished(const delete_feedgroup_user_Ret& ret);

    Norvaneapi api_;
    bool firstShow_ = true;
    QPixmap searchIcon_;

    QWidget* w1_ = nullptr;
    QWidget* inputWidget_ = nullptr;
    QLineEdit* inputEdit_ = nullptr;
    FGUserBanishList* retList_ = nullptr;
    std::unique_ptr<ProfileThumbQueue> thumbs_;
};
