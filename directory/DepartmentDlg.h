#pragma once

#include "FavoritesSaveSchedule.h"
#include "TreeItemData.h"

#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QQueue>
#include <QUrl>
#include <QVector>
#include <QWidget>

#include <memory>

class DepartmentTree;
class DirectorySearchBox;
class Norvaneapi;
class QAction;
class QHBoxLayout;
class QLineEdit;
class QListWidgetItem;
class QMenu;
class QTreeWidgetItem;
class QVBoxLayout;
class QuickChatListWidget;
class RoomListDlg;
struct get_user_bookmark_Ret;
struct put_user_bookmark_Ret;

// The colleague directory of the main window: a search box over the organisation tree of all the
// member's teams, a drop-down list of hits, the context menu that opens chats, profiles and feed
// pages, and the member's favourites groups, loaded from and saved to the service.
class DepartmentDlg : public QWidget
{
    Q_OBJECT

public:
    // Delays of the favourites, named so that tests can shorten them.
    static constexpr int DefaultLoadRetryMs = 5000;
    static constexpr int DefaultSaveWaitMs = 3000;
    static constexpr int MaxLoadRetries = 10;
    static int loadRetryMs;
    static int saveWaitMs;

    explicit DepartmentDlg(QWidget* parent = nullptr);
    ~DepartmentDlg() override;

    // The signed-in session's directory window; null without one. The shell names it when it builds
    // the session's views and clears it when it closes them.
    static DepartmentDlg* OfSession() { return ofSession_; }
    static void SetOfSession(DepartmentDlg* directory) { ofSession_ = directory; }

    void ReloadTeams();
    void ClearTree();
    void FocusSearch(bool clear);
    bool IsSearchEmpty() const;
    void RepaintTree();
    void GetFavoritesList(QVector<TreeItemData>& records) const;
    QString GetDepartmentPath(quint64 team, quint64 department) const;
    QStringList GetDepartmentNames(quint64 team, quint64 department) const;
    void SearchUsers(const QString& text, QVector<TreeItemData*>& users);
    // Sends the favourites when an edit is waiting; with wait, blocks (user input excluded) until the
    // answer or saveWaitMs, and tells the member when the edit could not be saved.
    void SaveFavorites(bool wait);

    // The room list through which chats open; the left pane that holds both sets it.
    void SetRoomList(RoomListDlg* roomList);

    void ShowSearchResults(const QString& text);
    void ActivateSearchResult(int type, quint64 team, quint64 index);
    void FocusTree();

    DepartmentTree* Tree() const { return depTree_; }
    QLineEdit* SearchEdit() const { return searchEdit_; }
    QuickChatListWidget* HitList() const { return hitList_; }
    bool HasUnsavedFavorites() const { return saveSchedule_.IsDirty(); }

    static void _get_user_bookmark_finished_callback(void* context, get_user_bookmark_Ret* ret);
    static void _put_user_bookmark_finished_callback(void* context, put_user_bookmark_Ret* ret);

signals:
    void sig_put_user_bookmark();
    // What the shell opens for the directory: a profile window, a member's or a team's feed page,
    // and the usage statistics' events.
    void sig_ShowProfileDlg(qulonglong team, qulonglong user);
    void sig_ShowPersonalFeedPage(qulonglong team, qulonglong user);
    void sig_ShowTeamFeedPage(qulonglong team);
    void sig_AnalyticsEvent(const QString& category, const QString& action, const QString& label);

public slots:
    void OnProfileAction();
    void OnChattingSinlgeUser(qulonglong team, qulonglong user);
    void OnChattingSelectedUser();
    void OnDropFile(QList<QUrl>& urls);
    void OnFavoritesChanged(bool success);
    void OnPersonalFeedPageAction();
    void OnTeamPageAction();
    void OnAddFavoritesAction();
    void OnAddFavoritesGroupAction();
    void OnRenameFavoritesAction();
    void OnDelFavoritesAction();
    // Ring the one selected colleague's desk or mobile phone from the member's desk phone.
    void OnCallHotlineAction();
    void OnCallMobileAction();
    void LoadFavorites();

protected slots:
    void OnDepartmentRButtonClick(QPoint globalPt, QTreeWidgetItem* item);
    void OnItemDoubleClicked(QTreeWidgetItem* item, int column = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildForm();
    void CreateActions();
    // The selected colleague rung, when every condition of the two call actions holds.
    void RequestCall(bool mobile);
    void StartChat(quint64 team, quint64 user, const QList<QUrl>& files, const QString& text);
    void HideHitList();
    void EndFavoritesAction();
    // Asks for a group name until it is free under parent; empty when cancelled.
    QString AskGroupName(QTreeWidgetItem* parent, const QString& current);
    QTreeWidgetItem* SingleSelectedRow() const;
    bool IsOwnRow(const QTreeWidgetItem* row) const;

    bool FilterSearchWidget(QEvent* event);

    void OnBookmarksLoaded(get_user_bookmark_Ret* ret);
    void OnBookmarksSaved(put_user_bookmark_Ret* ret);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* searchWidget_ = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    DepartmentTree* depTree_ = nullptr;

    QMenu* menu_ = nullptr;
    QAction* profileAction_ = nullptr;
    QAction* chattingAction_ = nullptr;
    QAction* personalFeedAction_ = nullptr;
    QAction* teamPageAction_ = nullptr;
    QAction* addFavoritesAction_ = nullptr;
    QAction* addGroupAction_ = nullptr;
    QAction* renameGroupAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QMenu* callMenu_ = nullptr; // "Call Phone", filled for each showing of the menu
    QAction* callHotlineAction_ = nullptr;
    QAction* callMobileAction_ = nullptr;

    std::unique_ptr<Norvaneapi> api_;

    FavoritesSaveSchedule saveSchedule_;
    quint64 savingEdit_ = 0;
    bool loadedOnce_ = false;
    int loadRetries_ = 0;

    QuickChatListWidget* hitList_ = nullptr;
    // Goes before the widgets it filters, which Qt deletes after the members.
    std::unique_ptr<DirectorySearchBox> searchBox_;
    QPointer<RoomListDlg> roomList_;

    static inline QPointer<DepartmentDlg> ofSession_;
};
