#pragma once

#include "api/EventRecords.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// The server-event long poll of a signed-in session, on a thread of its own with its own API
// object. Each batch is dispatched in category passes; every signal is delivered on the GUI thread
// while the worker waits, so the records it lends by pointer stay valid for the call. The receivers are looked up on
// the GUI thread when an event is delivered, so a window made after the thread started still gets its events.
class ResponseEventThread : public QThread
{
    Q_OBJECT
public:
    // The pause after a failed poll, after the recovery refresh and per cycle while suspended.
    static constexpr int DefaultPauseMs = 3000;
    // The least wait between polls while the library has no access token.
    static constexpr int DefaultNoTokenWaitMs = 1000;
    // Tests shorten both.
    static void SetPauses(int pauseMs, int noTokenWaitMs);

    // GUI thread. Moves the object to its own thread and makes the standing connections.
    ResponseEventThread();
    ~ResponseEventThread() override;

    // GUI thread: logs the code and sets the exit flag; a poll or pause under way ends at once. It
    // does not wait for the run to return.
    void exit(int retcode = 0);
    bool ExitRequested() const { return exit_; }

signals:
    void sig_Refresh();
    void sig_Token();
    void sig_UserEvent(const get_events_Ret::Event* event);
    void sig_UpdateRoomMsgEvent(const get_events_Ret::Event_Chat* event);
    void sig_UpdateRoomStateEvent(const get_events_Ret::Event_Chat* event);
    void sig_NotifyEvent(const get_events_Ret::Event* event);
    void sig_NewFeedEvent(const get_events_Ret::Event_Feed* event);
    void sig_FeedAtTagEvent(const get_events_Ret::Event_Feed* event);
    void sig_DeleteFeedEvent(const get_events_Ret::Event_Feed* event);
    void sig_ModifyFeedEvent(const get_events_Ret::Event_Feed* event);
    void sig_NewReplyEvent(const get_events_Ret::Event_Feed* event);
    void sig_FeedReplyTagEvent(const get_events_Ret::Event_Feed* event);
    void sig_DeleteReplyEvent(const get_events_Ret::Event_Feed* event);
    void sig_ModifyReplyEvent(const get_events_Ret::Event_Feed* event);
    void sig_WatchChangeEvent(const get_events_Ret::Event_Feed* event);
    void sig_NewLikeEvent(const get_events_Ret::Event_Feed* event);
    void sig_CancelLikeEvent(const get_events_Ret::Event_Feed* event);
    void sig_FeedGroupConfigChangeEvent(const get_events_Ret::Event_FeedGroup* event);
    void sig_InfoP2PEvent(const get_events_Ret::Event_Etc* event);
    // Per event, to the open chat window of the event's room only.
    void sig_UpdateAfterMsgs();
    void sig_UpdateReadCount();

protected:
    void run() override;

private:
    void ConnectReceivers();
    // Delivers every emit of signal on the GUI thread through deliver, the worker waiting.
    template<class... Args, class Deliver>
    void Relay(void (ResponseEventThread::*signal)(Args...), Deliver deliver);
    void Loop();
    // Worker: dispatches one batch.
    void PushEvent(const get_events_Ret& ret);
    // Worker: handles the events of the batch that belong to one category, in arrival order; false
    // once the exit flag is set.
    template<class Handler>
    bool Pass(const QVector<get_events_Ret::Event*>& events, bool (*belongs)(int code), Handler handle);
    void PushChatEvents(const QVector<get_events_Ret::Event*>& events);
    void PushFeedEvent(const get_events_Ret::Event_Feed* event);
    void PushUserEvent(const get_events_Ret::Event_User* event);
    // Worker: the open chat window of the room gets the per-room signal of code, if there is one.
    void SignalChatWindow(quint64 room, int code);
    // Worker: waits up to ms, ending early when the exit flag is set.
    void Pause(int ms);
    // Worker: runs fn on the GUI thread and waits for it; fn is skipped once the exit flag is set.
    template<class Fn>
    void OnGuiThread(Fn fn);
    static void PostToMainWindow(int reason);

    std::atomic<bool> exit_{false};
    std::mutex pauseMutex_;
    std::condition_variable pauseWake_;
    // Lives on the GUI thread: the context of every delivery, where receivers are looked up.
    std::unique_ptr<QObject> gui_;
};
