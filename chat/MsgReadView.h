/*
 * Declares a widget that shows one room's messages around a given message index. SetRoomMessage
 * supplies the room and the index, and message requests answer through the two static callbacks,
 * which get the result as a get_messages_Ret. The button rows at either end lead to
 * OnPastButtonClicked and OnRecentButtonClicked, and IsPagePending exposes the flag kept for page
 * requests.
 */
#pragma once

#include "api/Norvaneapi.h"
#include "common/session/RoomInfo.h"
#include "common/widgets/MsgButton.h"

#include <QPointer>
#include <QWidget>

class MsgListView;
class QVBoxLayout;

// The conversation around a search hit: the chat message list without an input box, opened on the
// found message with up to ten messages before and nine after it, day headings between days, and
// "more" rows at the top and bottom that page further in steps of 15.
class MsgReadView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FirstPageSize = 10;
    static constexpr int PageSize = 15;

    explicit MsgReadView(QWidget* parent = nullptr);
    ~MsgReadView() override;

    void SetRoomMessage(const RoomInfo& room, quint64 msgIndex);
    void SetSearchKeyword(const QString& keyword);
    void ApplyScrollStyle();
    QString GetRoomTitle() const;
    QString GetTeamName() const;

    MsgListView* GetListView() const { return msgList_; }
    // Null until the button has been made and again once it is destroyed, so callers have to
    // check; the same goes for GetRecentButton.
    MsgButton* GetPastButton() const { return pastButton_; }
    MsgButton* GetRecentButton() const { return recentButton_; }
    bool IsPagePending() const { return pagePending_; }

signals:
    void sig_RoomFileDownload(qulonglong teamIndex, qulonglong roomIndex, qulonglong msgIndex, file_info fileInfo);
    void sig_RoomFileOpen(qulonglong teamIndex, qulonglong roomIndex, qulonglong msgIndex, file_info fileInfo);

protected slots:
    void OnPastButtonClicked();
    void OnRecentButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadAround();
    bool RequestMessages(int count, int mode, quint64 anchor, void* callback);
    void RequestPage(int mode, const msg_info* anchor);
    int InsertRow(const msg_info& message, int row);
    int InsertDateRow(const QString& text, int row);
    MsgButton* InsertButtonRow(const QString& text, bool bottomLineOnly, int row);
    void AddPastButton();
    void AddRecentButton();
    void RemovePastButton();
    void RemoveRecentButton();
    // Takes the pointer by reference and the slot as a member pointer, so one routine can serve
    // the past and the recent button alike.
    void RemoveButtonRow(int row, const QString& text, QPointer<MsgButton>& button, void (MsgReadView::*slot)());
    void AddOlderMessages(const QVector<msg_info>& page);
    void AddNewerMessages(const QVector<msg_info>& page);
    void CacheThumbnails(const QVector<msg_info>& messages);
    void ApplyOlderPage(const QVector<msg_info>& page);
    // Static because a plain callback pointer carries no object; context is the only way back to a
    // view.
    static void _get_messages_finished_callback_init(void* context, get_messages_Ret* ret);
    static void _get_messages_finished_callback(void* context, get_messages_Ret* ret);

    QVBoxLayout* widgetLayout_;
    MsgListView* msgList_;
    bool firstShow_ = true;
    RoomInfo room_;
    quint64 msgIndex_ = 0;
    // QPointer turns null by itself when the button is deleted, for instance along with its parent
    // widget.
    QPointer<MsgButton> pastButton_;
    QPointer<MsgButton> recentButton_;
    bool pagePending_ = false;
    Norvaneapi api_;
};
