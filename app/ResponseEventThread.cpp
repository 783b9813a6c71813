#include "ResponseEventThread.h"

#include "ChangeViewWidget.h"
#include "HeadWidget.h"
#include "MainWindow.h"

#include "api/Norvaneapi.h"
#include "chat/ChattingDlg.h"
#include "chat/RoomListDlg.h"
#include "common/foundation/Log.h"
#include "feed/list/MainFeedWidget.h"
#include "settings/NotifyWidget.h"
#include "transfer/P2P_SessionWidget.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>

namespace {

using Event = get_events_Ret::Event;
using Event_Chat = get_events_Ret::Event_Chat;
using Event_Feed = get_events_Ret::Event_Feed;
using Event_FeedGroup = get_events_Ret::Event_FeedGroup;
using Event_User = get_events_Ret::Event_User;
using Event_Etc = get_events_Ret::Event_Etc;

std::atomic<int> pauseMs{ResponseEventThread::DefaultPauseMs};
std::atomic<int> noTokenWaitMs{ResponseEventThread::DefaultNoTokenWaitMs};

// The running number of every event logged by the process, across batches and sessions.
std::atomic<int> eventNumber{0};

// Result codes of the poll that the loop treats on their own.
constexpr int NoTokenCode = 4;
constexpr int ClosedCode = 7;
constexpr int RefusedTokenCode = 401;
// More failures in a row than this end the thread.
constexpr int MaxFailures = 10;

const char* LogName(int code)
{
    static const char* const names[] = {
        "et_nothing",          "et_chat_message",    "et_chat_read",         "et_chat_detach",
        "et_chat_join",        "et_chat_room",       "et_feed_feed",         "et_feed_reply",
        "et_feed_like",        "et_feed_tagfeed",    "et_feed_tagreply",     "et_feed_removefeed",
        "et_feed_removereply", "et_feed_removelike", "et_feed_changefeed",   "et_feed_changereply",
        "et_feed_watch",       "et_feedgroup_join",  "et_feedgroup_detach",  "et_feedgroup_admin",
        "et_feedgroup_config", "et_inform_readfeed", "et_inform_removefeed", "et_user_password",
        "et_user_approval",    "et_user_exit",       "et_user_block",        "et_user_drop",
        "et_etc_transfer",
    };
    return code >= 0 && code < int(std::size(names)) ? names[code] : "et_unknown";
}

bool IsChat(int code)
{
    return code >= et_chat_message && code <= et_chat_room;
}
bool IsFeed(int code)
{
    return code >= et_feed_feed && code <= et_feed_watch;
}
bool IsFeedGroup(int code)
{
    return code >= et_feedgroup_join && code <= et_feedgroup_config;
}
bool IsInform(int code)
{
    return code == et_inform_readfeed || code == et_inform_removefeed;
}
bool IsUser(int code)
{
    return code >= et_user_password && code <= et_user_drop;
}
bool IsTransfer(int code)
{
    return code == et_etc_transfer;
}

// The receivers, looked up on the GUI thread at each delivery.
RoomListDlg* RoomList()
{
    ChangeViewWidget* view = MainWindow::GetInstance()->GetChangeView();
    return view ? view->GetRoomListDlg() : nullptr;
}

NotifyWidget* NotifyPanel()
{
    return MainWindow::GetInstance()->GetNotifyWidget();
}

MainFeedWidget* FeedArea()
{
    return HeadWidget::HasInstance() ? HeadWidget::GetInstance()->GetFeedWidget() : nullptr;
}

P2P_SessionWidget* SessionManager()
{
    return P2P_SessionWidget::GetInstance();
}

// A delivery to whatever receiver find gives at the moment, none when it gives null.
template<class Receiver, class Arg>
auto DeliverTo(Receiver* (*find)(), void (Receiver::*slot)(Arg))
{
    return [find, slot](Arg arg) {
        if (Receiver* receiver = find())
            (receiver->*slot)(arg);
    };
}

} // namespace

void ResponseEventThread::SetPauses(int pause, int noTokenWait)
{
    pauseMs = pause;
    noTokenWaitMs = noTokenWait;
}

ResponseEventThread::ResponseEventThread()
    : QThread(nullptr)
    , gui_(std::make_unique<QObject>())
{
    moveToThread(this);
    ConnectReceivers();
}

ResponseEventThread::~ResponseEventThread() = default;

template<class... Args, class Deliver>
void ResponseEventThread::Relay(void (ResponseEventThread::*signal)(Args...), Deliver deliver)
{
    connect(
        this, signal, gui_.get(), [this, deliver](Args... args) { OnGuiThread([&] { deliver(args...); }); },
        Qt::DirectConnection);
}

void ResponseEventThread::ConnectReceivers()
{
    Relay(&ResponseEventThread::sig_Refresh, [] { MainWindow::GetInstance()->OnEventRefresh(); });
    Relay(&ResponseEventThread::sig_Token, [] { MainWindow::GetInstance()->OnToken(); });
    Relay(&ResponseEventThread::sig_UserEvent, [](const Event* e) { MainWindow::GetInstance()->OnEventUser(e); });
    Relay(&ResponseEventThread::sig_UpdateRoomMsgEvent, DeliverTo(&RoomList, &RoomListDlg::OnEventUpdateRoomMsg));
    Relay(&ResponseEventThread::sig_UpdateRoomStateEvent, DeliverTo(&RoomList, &RoomListDlg::OnEventUpdateRoomState));
    Relay(&ResponseEventThread::sig_NotifyEvent, DeliverTo(&NotifyPanel, &NotifyWidget::OnEventNotify));

    const std::pair<void (ResponseEventThread::*)(const Event_Feed*), void (MainFeedWidget::*)(const Event_Feed*)>
        feedSignals[] = {
            {&ResponseEventThread::sig_NewFeedEvent, &MainFeedWidget::OnEventNewFeed},
            {&ResponseEventThread::sig_FeedAtTagEvent, &MainFeedWidget::OnEventFeedAtTag},
            {&ResponseEventThread::sig_DeleteFeedEvent, &MainFeedWidget::OnEventDeleteFeed},
            {&ResponseEventThread::sig_ModifyFeedEvent, &MainFeedWidget::OnEventModifyFeed},
            {&ResponseEventThread::sig_NewReplyEvent, &MainFeedWidget::OnEventNewReply},
            {&ResponseEventThread::sig_FeedReplyTagEvent, &MainFeedWidget::OnEventFeedReplyTag},
            {&ResponseEventThread::sig_DeleteReplyEvent, &MainFeedWidget::OnEventDeleteReply},
            {&ResponseEventThread::sig_ModifyReplyEvent, &MainFeedWidget::OnEventModifyReply},
            {&ResponseEventThread::sig_WatchChangeEvent, &MainFeedWidget::OnEventWatchChange},
            {&ResponseEventThread::sig_NewLikeEvent, &MainFeedWidget::OnEventNewLike},
            {&ResponseEventThread::sig_CancelLikeEvent, &MainFeedWidget::OnEventCancelLike},
        };
    for (const auto& [signal, slot] : feedSignals)
        Relay(signal, DeliverTo(&FeedArea, slot));
    Relay(&ResponseEventThread::sig_FeedGroupConfigChangeEvent,
          DeliverTo(&FeedArea, &MainFeedWidget::OnEventFeedGroupConfigChange));
    Relay(&ResponseEventThread::sig_InfoP2PEvent, DeliverTo(&SessionManager, &P2P_SessionWidget::OnEventInfoP2P));
}

void ResponseEventThread::exit(int retcode)
{
    WriteLog(2, QStringLiteral("ResponseEventThread::exit"), "[retcode:%d]", retcode);
    {
        std::lock_guard<std::mutex> lock(pauseMutex_);
        exit_ = true;
    }
    pauseWake_.notify_all();
    // Ends the poll's own wait loop on the worker too, so a held poll does not delay the stop.
    QThread::exit(retcode);
}

void ResponseEventThread::run()
{
    Loop();
}

void ResponseEventThread::Pause(int ms)
{
    std::unique_lock<std::mutex> lock(pauseMutex_);
    pauseWake_.wait_for(lock, std::chrono::milliseconds(std::max(0, ms)), [this] { return exit_.load(); });
}

template<class Fn>
void ResponseEventThread::OnGuiThread(Fn fn)
{
    // A blocking hand-off of our own rather than a blocking queued connection, so that the worker's
    // wait is visible to the thread sanitiser too.
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    QMetaObject::invokeMethod(
        gui_.get(),
        [&] {
            if (!exit_)
                fn();
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
            ran.notify_one();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(mutex);
    ran.wait(lock, [&done] { return done; });
}

void ResponseEventThread::PostToMainWindow(int reason)
{
    auto* notice = new CustomEventNotify;
    notice->reason = reason;
    QCoreApplication::postEvent(MainWindow::GetInstance(), notice);
}

void ResponseEventThread::Loop()
{
    const QString tag = QStringLiteral("ResponseEventThread::Loop");
    WriteLog(2, tag, "start [exit:%d, suspend:%d]", int(exit_), int(Norvaneapi::GetSuspend()));
    auto api = std::make_unique<Norvaneapi>();
    int failures = 0;
    while (!exit_) {
        get_events_Arg arg;
        arg.ip = MainWindow::GetLocalIp();
        WriteLog(2, tag, "EVENT CALL [ip:%ls, exit:%d, suspend:%d]", arg.ip.utf16(), int(exit_),
                 int(Norvaneapi::GetSuspend()));
        if (Norvaneapi::GetSuspend()) {
            Pause(pauseMs);
            continue;
        }
        get_events_Ret ret;
        if (api->get_events(arg, ret)) {
            if (failures > 0 && !exit_) {
                // Whatever the outage made stale is reloaded.
                emit sig_Refresh();
                Pause(pauseMs);
            }
            failures = 0;
            WriteLog(2, tag, "EVENT RETURN OK [count:%d]", int(ret.events.size()));
            if (!ret.events.isEmpty())
                PushEvent(ret);
            else
                Pause(Norvaneapi::GetEventIdleTime() * 1000);
            continue;
        }
        if (exit_)
            break;
        if (Norvaneapi::GetSuspend())
            continue;
        if (ret.code == NoTokenCode) {
            // Without a token the call fails at once; waiting keeps the thread from spinning.
            Pause(std::max(Norvaneapi::GetEventIdleTime() * 1000, noTokenWaitMs.load()));
            continue;
        }
        if (ret.code == ClosedCode) {
            Pause(Norvaneapi::GetEventIdleTime() * 1000);
            continue;
        }
        ++failures;
        WriteLog(1, tag, "EVENT RETURN ERROR!!! [error result:%d, error count:%d, exit:%d, suspend:%d]", ret.code,
                 failures, int(exit_), int(Norvaneapi::GetSuspend()));
        if (failures > MaxFailures) {
            PostToMainWindow(nr_event_failed);
            break;
        }
        if (ret.code == RefusedTokenCode)
            emit sig_Token();
        Pause(pauseMs);
    }
    WriteLog(2, tag, "out [exit:%d, suspend:%d]", int(exit_), int(Norvaneapi::GetSuspend()));
}

void ResponseEventThread::PushEvent(const get_events_Ret& ret)
{
    const QVector<Event*>& events = ret.events;
    for (const Event* event : events)
        WriteLog(2, QStringLiteral("ResponseEventThread::PushEvent"), "[EVENT:%d] %s", ++eventNumber,
                 LogName(event->type));
    if (exit_)
        return;

    // One pass per category, each in arrival order; a set exit flag ends the batch.
    PushChatEvents(events);
    Pass(events, &IsFeed, [this](const Event* e) { PushFeedEvent(static_cast<const Event_Feed*>(e)); }) &&
        Pass(events, &IsFeedGroup,
             [this](const Event* e) {
                 emit sig_FeedGroupConfigChangeEvent(static_cast<const Event_FeedGroup*>(e));
                 if (!exit_)
                     emit sig_NotifyEvent(e);
             }) &&
        Pass(events, &IsInform, [this](const Event* e) { emit sig_NotifyEvent(e); }) &&
        Pass(events, &IsUser, [this](const Event* e) { PushUserEvent(static_cast<const Event_User*>(e)); }) &&
        Pass(events, &IsTransfer, [this](const Event* e) { emit sig_InfoP2PEvent(static_cast<const Event_Etc*>(e)); });
}

template<class Handler>
bool ResponseEventThread::Pass(const QVector<Event*>& events, bool (*belongs)(int code), Handler handle)
{
    for (const Event* event : events) {
        if (exit_)
            return false;
        if (belongs(event->type))
            handle(event);
    }
    return !exit_;
}

void ResponseEventThread::PushChatEvents(const QVector<Event*>& events)
{
    if (std::none_of(events.begin(), events.end(), [](const Event* e) { return IsChat(e->type); }))
        return;
    bool hasRoomList = false;
    OnGuiThread([&hasRoomList] { hasRoomList = RoomList() != nullptr; });
    if (!hasRoomList)
        return;
    Pass(events, &IsChat, [this](const Event* event) {
        const auto* chat = static_cast<const Event_Chat*>(event);
        if (chat->type == et_chat_message)
            emit sig_UpdateRoomMsgEvent(chat);
        else
            emit sig_UpdateRoomStateEvent(chat);
        if (chat->type != et_chat_room && !exit_)
            SignalChatWindow(chat->room, chat->type);
    });
}

void ResponseEventThread::SignalChatWindow(quint64 room, int code)
{
    // Look-up and call are one step on the GUI thread, so the window cannot close in between.
    OnGuiThread([this, room, code] {
        RoomListDlg* list = RoomList();
        ChattingDlg* window = list ? list->GetChattingDlg(room) : nullptr;
        if (!window)
            return;
        const bool readCount = code == et_chat_read;
        const QMetaObject::Connection connection =
            readCount ? connect(this, &ResponseEventThread::sig_UpdateReadCount, window,
                                &ChattingDlg::OnEventUpdateReadCount, Qt::DirectConnection)
                      : connect(this, &ResponseEventThread::sig_UpdateAfterMsgs, window,
                                &ChattingDlg::OnEventUpdateAfterMsgs, Qt::DirectConnection);
        if (readCount)
            emit sig_UpdateReadCount();
        else
            emit sig_UpdateAfterMsgs();
        disconnect(connection);
    });
}

void ResponseEventThread::PushFeedEvent(const Event_Feed* event)
{
    using Signal = void (ResponseEventThread::*)(const Event_Feed*);
    static const Signal signals_[] = {
        &ResponseEventThread::sig_NewFeedEvent,      &ResponseEventThread::sig_NewReplyEvent,
        &ResponseEventThread::sig_NewLikeEvent,      &ResponseEventThread::sig_FeedAtTagEvent,
        &ResponseEventThread::sig_FeedReplyTagEvent, &ResponseEventThread::sig_DeleteFeedEvent,
        &ResponseEventThread::sig_DeleteReplyEvent,  &ResponseEventThread::sig_CancelLikeEvent,
        &ResponseEventThread::sig_ModifyFeedEvent,   &ResponseEventThread::sig_ModifyReplyEvent,
        &ResponseEventThread::sig_WatchChangeEvent,
    };
    emit(this->*signals_[event->type - et_feed_feed])(event);
    if (!exit_)
        emit sig_NotifyEvent(event);
}

void ResponseEventThread::PushUserEvent(const Event_User* event)
{
    if (event->type == et_user_password)
        PostToMainWindow(nr_password_changed);
    else if (event->type == et_user_drop)
        PostToMainWindow(nr_user_dropped);
    else
        emit sig_UserEvent(event);
}
