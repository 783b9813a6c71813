#pragma once

#include "api/Norvaneapi.h"
#include "common/widgets/MainEventFilter.h"
#include "directory/JoinItemData.h"

#include <QDialog>
#include <QPixmap>
#include <QVector>

class GroupCoverArea;
class JoinList;
class JoinListItem;
class QLabel;
class QLineEdit;
class QSkinButton;
class QSkinComboBox;

// "Create a group": the member picks one of his or her teams, names the group, may give it a round
// cover and invites members of that team; Complete sends it all in one request.
class FeedGroupNameDlg : public QDialog, public MainEventFilter
{
    Q_OBJECT
public:
    explicit FeedGroupNameDlg(QWidget* parent);

    // The team preselected at the first show; set before it.
    void SetDefaultTeam(qulonglong team);
    QVector<JoinItemData> GetInvitees() const;
    bool IsBusy() const { return busy_; }
    QString GetCoverPath() const { return coverPath_; }

    QRect CoverCloseRect() const;
    QRect CoverChangeRect() const;

    static void _post_feedgroup_finished_callback(void* context, post_feedgroup_Ret* ret);

signals:
    // Once, after the group was made: the request's team and the new group.
    void sig_ReloadFeedGroupList(qulonglong team, qulonglong feedgroup);

public slots:
    void OnJoinButtonClicked();
    void OnMakeButtonClicked();
    void OnJoinItemRemoveClicked(JoinListItem* item);
    void OnTeamComboChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void FillTeamCombo();
    void AddSelfToInvitees();
    void SetBusy(bool busy);
    void UpdateInviteeCount();
    quint64 SelectedTeam() const;
    void Notice(const QString& title, const QString& text);
    void SendCreate(const post_feedgroup_Arg& arg);
    void OnCreateFinished(const post_feedgroup_Ret& ret);
    QString CoverImageText() const;

    // The member header (FeedGroupNameDlgCover.cpp).
    void PaintMemberHeader();

    QWidget* imageWidget_ = nullptr;
    GroupCoverArea* cover_ = nullptr;
    QSkinComboBox* teamComboBox_ = nullptr;
    QLineEdit* inputEdit_ = nullptr;
    QLabel* joinLabel_ = nullptr;
    QSkinButton* joinButton_ = nullptr;
    JoinList* joinList_ = nullptr;
    QSkinButton* makeButton_ = nullptr;
    QSkinButton* cancelButton_ = nullptr;

    bool firstShow_ = true;
    int inviteeCount_ = 0;
    bool busy_ = false;
    QString coverPath_;
    quint64 defaultTeam_ = 0;
    int previousComboIndex_ = 0;
    Norvaneapi api_;
};
