#pragma once

#include "common/session/RoomInfo.h"

#include "api/EventRecords.h"
#include "api/Norvaneapi.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVector>
#include <QWidget>

class ChattingDlg;
class QAction;
class QLineEdit;
class QMenu;
class RoomListModel;
class RoomListView;

// How many member names a room title shows before "..."; the edge configuration may change it.
extern int RoomNameUserCount;

// The member's chat rooms of all teams, the conversation view of the change-view window, and the
// map of their open chat windows, at most one per room. It loads the rooms when first shown, keeps
// each row current from server events and replies, adds up the unread counts for the shell, and
// searches the rooms by title and member names. Other windows open chats through it, and every
// window showing a room titles it with its rule.
class RoomListDlg : public QWidget
{
    Q_OBJECT

public:
    explicit RoomListDlg(QWidget* parent = nullptr);
    ~RoomListDlg() override;

    // The signed-in session's room list; null without one. The shell names it when it builds the
    // session's views and clears it when it closes them.
    static RoomListDlg* OfSession() { return ofSession_; }
    static void SetOfSession(RoomListDlg* rooms) { ofSession_ = rooms; }

    // The room's own name; else the other members' names (known ones sorted, then the unknown in
    // member order) joined by ",", cut with "..." after RoomNameUserCount names.
    static QString MakeRoomTitle(quint64 team, const QString& name, const QVector<quint64>& users);
    // All other members' names, sorted, joined by "," without limit: what the search looks in.
    static QString MakeMemberNames(quint64 team, const QVector<quint64>& users);

    // ---- Opening and creating rooms
    // Opens the chat of a room; with room 0 (or a one-to-one room to be made anew), the room of
    // exactly these members, found or created, handing it the text to send and the files.
    void OpenChatRoom(quint64 team, quint64 room, const QString& text, const QList<QUrl>& files,
                      const QVector<quint64>& users);
    // The listed group room of the team with exactly these members, or 0.
    quint64 FindRoomByMembers(quint64 team, const QVector<quint64>& users) const;
    void CreateChatRoom(quint64 team, const QVector<quint64>& users, const QList<QUrl>& files, const QString& text);
    // Opens or raises the room's window; null for room 0 or when nothing opens.
    QWidget* ShowChattingDlg(const RoomInfo* room, bool minimized, const QList<QUrl>& files, const QString& text);
    QWidget* ActivateChattingDlg(quint64 room, const QList<QUrl>& files, const QString& text);
    // Moves a new window off any open one of exactly the same geometry, 5 pixels at a time.
    void CascadeChattingDlg(QWidget* window);

    // The open chat window of the room, or null.
    ChattingDlg* GetChattingDlg(quint64 room) const;
    // Takes an opened chat window into the map; it leaves the map when it is destroyed.
    void AddChattingDlg(ChattingDlg* window);

    // ---- The rows
    // Asks the service for the room list again.
    void RequestRoomList();
    // Reads one room anew and merges it.
    void RefreshRoom(quint64 room);
    // Repaints the list and every open chat window.
    void RefreshOpenRooms();
    // Drops the rooms of a team the member no longer belongs to.
    void RemoveTeamRooms(quint64 team);
    // Whether one of the users is a member of a listed room.
    bool IsAnyUserInRooms(const QVector<quint64>& users) const;
    // The listed rooms, in the list's order.
    RoomListModel* GetRoomListModel() const;
    // Merges the fields of the record's mask into the listed room and repaints its row; the record's
    // mask is cleared. Nothing for a room that is not listed.
    void UpdateRoomInfo(RoomInfo& room);
    void RedrawRoom(quint64 room);
    // Adds a room that is not listed yet, sorted into place.
    void InsertRoom(const RoomInfo& room);
    // Re-sorts, hands the unread totals to the shell and repaints the room's row.
    void UpdateUnreadCount(quint64 room);
    // The listed room of that index, or null (also for room 0); valid until the rows change.
    RoomInfo* GetRoomInfo(quint64 room) const;
    bool HasRoom(quint64 room) const;
    RoomInfo* FindRoomWithUser(quint64 team, quint64 user, int roomType) const;
    void SetShowExitRoom(bool show);

    // ---- The search bar
    bool IsSearchTextEmpty() const;
    void SetSearchFocus(bool clear);
    void SearchRooms(const QString& text);

    // ---- Result lines written into rooms
    void PostCallResult(quint64 team, quint64 callee, bool success);
    void PostFileSendResult(int result, quint64 room, const QString& receiverName, const QString& fileList);

    static void _get_config_edge_finished_callback(void* context, get_config_edge_Ret* ret);
    static void _get_rooms_finished_callback(void* context, get_rooms_Ret* ret);
    static void _get_room_finished_callback(void* context, get_room_Ret* ret);
    static void _get_room_finished_callback_roommsg(void* context, get_room_Ret* ret);
    static void _get_room_finished_callback_roomstate(void* context, get_room_Ret* ret);
    static void _get_room_finished_callback_filesend(void* context, get_room_Ret* ret);
    static void _put_room_finished_callback(void* context, put_room_Ret* ret);
    static void _delete_room_finished_callback(void* context, delete_room_Ret* ret);
    static void _post_message_finished_callback(void* context, post_message_Ret* ret);
    static void _post_room_finished_callback(void* context, post_room_Ret* ret);

public slots:
    // Server events about rooms, delivered by the event thread while it waits.
    void OnEventUpdateRoomMsg(const get_events_Ret::Event_Chat* event);
    void OnEventUpdateRoomState(const get_events_Ret::Event_Chat* event);
    // The message popup asks to view its room.
    void OnNotifyWidgetClicked(RoomInfo roomInfo);

private slots:
    void OnRoomListDoubleClick(const QModelIndex& index);
    void OnRButtonClicked(QPoint globalpt, QModelIndex index);
    void OnScrollVisibleUser(QModelIndex firstIndex, QModelIndex lastIndex);
    void OnSearchScrollVisibleUser(QModelIndex firstIndex, QModelIndex lastIndex);
    void OnSearchItemSelected(const QModelIndex& index);
    void OnTextChanged(const QString& text);
    void OnDropFile(qulonglong room, QList<QUrl>& urls);
    void OnSetAlert();
    void OnExitChattingRoom();
    void OnProfileChanged(qulonglong team, qulonglong user);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpForm();
    void SetUpMenu();
    void ApplyRoomList(const QVector<room_info>& rooms);
    void PublishUnreadTotal();
    // Hands the record to the room's open window; closes it when asked and the room was left.
    void UpdateOpenChatWindow(RoomInfo& room, bool closeIfExited);
    // Merges or inserts a room read anew, then recounts the unread totals.
    void MergeOrInsert(const room_info& reply);
    void ShowRoomMessageNotice(const RoomInfo& room);
    // The alert switch and the row of a room an event made read anew; false when the reply
    // failed or the session has ended.
    bool TakeRoomOfEvent(const get_room_Ret* ret);
    // The room whose row the menu was opened on, while it is still listed.
    RoomInfo* MenuRoom() const;
    void RequestVisiblePictures(RoomListView* list, QModelIndex first, QModelIndex last);
    bool FilterSearchBar(QEvent* event);
    bool FilterSearchEdit(QEvent* event);
    void PaintSearchEdit();
    void MoveKeyToList(QKeyEvent* event);
    void PlaceSearchList(int height);
    void WriteFileSendResult(quint64 room, const QString& receiverName, const QString& fileList);

    QWidget* searchWidget_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    RoomListView* roomList_ = nullptr;
    RoomListView* searchList_ = nullptr;
    QMenu* menu_ = nullptr;
    // The menu opens where it fits, so its corner need not lie over the row it was opened on.
    quint64 menuRoom_ = 0;
    QAction* alertAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QPixmap clearPicture_;
    QPixmap searchIcon_;
    QRect clearRect_;
    QMap<quint64, ChattingDlg*> chattingDlgs_;
    // Rooms events merged into the list since the last full request went out.
    QSet<quint64> listedSinceRequest_;
    // Finished sends (receiver name, listing) waiting for the service to confirm a room the list
    // doesn't hold yet.
    QMap<quint64, QVector<QPair<QString, QString>>> pendingFileSends_;
    Norvaneapi api_;
    bool firstShow_ = true;

    static inline QPointer<RoomListDlg> ofSession_;
};
