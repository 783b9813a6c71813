#include "EventsTests.h"

#include "SessionFixture.h"

#include "app/ChangeViewWidget.h"
#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "app/ResponseEventThread.h"
#include "chat/ChattingDlg.h"
#include "chat/RoomListDlg.h"
#include "routes/ServiceEvents.h"
#include "settings/NotifyWidget.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

using Events = QList<QJsonObject>;

QJsonObject Chat(const char* name, quint64 room)
{
    return {{"type", QStringLiteral("chat.%1").arg(QLatin1String(name))},
            {"chat", QJsonObject{{"team", 11}, {"room", QString::number(room)}, {"msg", 9001}}}};
}

QJsonObject OfGroup(const char* type)
{
    const QString text = QLatin1String(type);
    const QString group = text.section(QLatin1Char('.'), 0, 0);
    return {{"type", text}, {group, QJsonObject{{"team", 11}, {"users", QJsonArray{1002}}, {"relaykey", "k"}}}};
}

// What the thread emitted, in order, as "signal:code". Recorded on the emitting thread while the
// record is still lent; the list is shared with the test's thread.
class SignalRecorder : public QObject
{
public:
    void attach(ResponseEventThread* thread)
    {
        using T = ResponseEventThread;
        record(thread, &T::sig_Refresh, "Refresh");
        record(thread, &T::sig_Token, "Token");
        record(thread, &T::sig_UpdateAfterMsgs, "AfterMsgs");
        record(thread, &T::sig_UpdateReadCount, "ReadCount");
        record(thread, &T::sig_UserEvent, "User");
        record(thread, &T::sig_UpdateRoomMsgEvent, "RoomMsg");
        record(thread, &T::sig_UpdateRoomStateEvent, "RoomState");
        record(thread, &T::sig_NotifyEvent, "Notify");
        record(thread, &T::sig_NewFeedEvent, "NewFeed");
        record(thread, &T::sig_FeedAtTagEvent, "FeedAtTag");
        record(thread, &T::sig_DeleteFeedEvent, "DeleteFeed");
        record(thread, &T::sig_ModifyFeedEvent, "ModifyFeed");
        record(thread, &T::sig_NewReplyEvent, "NewReply");
        record(thread, &T::sig_FeedReplyTagEvent, "FeedReplyTag");
        record(thread, &T::sig_DeleteReplyEvent, "DeleteReply");
        record(thread, &T::sig_ModifyReplyEvent, "ModifyReply");
        record(thread, &T::sig_WatchChangeEvent, "WatchChange");
        record(thread, &T::sig_NewLikeEvent, "NewLike");
        record(thread, &T::sig_CancelLikeEvent, "CancelLike");
        record(thread, &T::sig_FeedGroupConfigChangeEvent, "FeedGroup");
        record(thread, &T::sig_InfoP2PEvent, "P2P");
    }

    QStringList entries() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    int count(const QString& entry) const { return entries().count(entry); }

private:
    void add(const QString& entry)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.append(entry);
    }

    void record(ResponseEventThread* thread, void (ResponseEventThread::*signal)(), const char* name)
    {
        connect(
            thread, signal, this, [this, name] { add(QLatin1String(name)); }, Qt::DirectConnection);
    }

    template<class Record>
    void record(ResponseEventThread* thread, void (ResponseEventThread::*signal)(const Record*), const char* name)
    {
        connect(
            thread, signal, this,
            [this, name](const Record* event) {
                add(QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(event->type));
            },
            Qt::DirectConnection);
    }

    mutable std::mutex mutex_;
    QStringList entries_;
};

// Keeps the failure notices posted to the main window from ending a session the test has not opened.
class NoticeCatcher : public QObject
{
public:
    QList<int> reasons;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != CustomEventNotify::EventType)
            return false;
        reasons.append(static_cast<CustomEventNotify*>(event)->reason);
        return true;
    }
};

class EventThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dispatchOrder_data();
    void dispatchOrder();
    void chatEventsWithoutRoomListAreDropped();
    void receiversAreFoundWhenAnEventArrives();
    void tenFailuresThenSuccessRefreshOnce();
    void elevenFailuresEndTheThread();
    void refusedTokenAsksForANewOne();
    void closedConnectionsAreNotCounted();
    void withoutTokenTheThreadWaits();
    void suspendedThreadDoesNotPoll();
    void exitDuringABatchStopsIt();
    void stopMidPoll();
    void stopThroughTheHeadBarMidPoll();
    void stopThroughTheHeadBarMidDelivery();
    void eventsAreNumberedAcrossBatches();

private:
    void queue(const Events& events);
    void startThread();
    int polls() const { return Service().requests(ServiceRole::Event, "GET").size(); }
    ChangeViewWidget* changeView();
    ChattingDlg* openChatWindow(quint64 room);

    Norvaneapi api_;
    ResponseEventThread* thread_ = nullptr;
    std::unique_ptr<SignalRecorder> recorder_;
    NoticeCatcher notices_;
    QList<ChattingDlg*> chatWindows_;
};

void EventThreadTest::init()
{
    Service().reset();
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    QVERIFY(Service().signIn(api_));
    Service().service().clearRequests();
    Norvaneapi::eventIdleTime_ = 0;
    Norvaneapi::eventWaitTimeout_ = 5;
    ResponseEventThread::SetPauses(20, 20);
    notices_.reasons.clear();
    MainWindow::GetInstance()->installEventFilter(&notices_);
    ClearProgramLog();
}

void EventThreadTest::cleanup()
{
    if (thread_) {
        thread_->exit(0);
        QTRY_VERIFY_WITH_TIMEOUT(thread_->isFinished(), WaitMs);
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
    recorder_.reset();
    Norvaneapi::SetSuspend(false);
    ReleaseServiceEventPolls(Service().service());
    Service().service().releaseHeld();
    qDeleteAll(chatWindows_);
    chatWindows_.clear();
    MainWindow* main = MainWindow::GetInstance();
    if (ChangeViewWidget* view = main->GetChangeView())
        view->ForceClose();
    if (NotifyWidget* panel = main->GetNotifyWidget())
        panel->ForceClose();
    QTRY_VERIFY(!main->GetChangeView() && !main->GetNotifyWidget());
    main->removeEventFilter(&notices_);
    // Notices posted after the thread's end reach no session.
    QCoreApplication::removePostedEvents(main, CustomEventNotify::EventType);
}

void EventThreadTest::queue(const Events& events)
{
    for (const QJsonObject& event : events)
        QueueServiceEvent(Service().service(), SessionFixture::DemoUser, event);
}

void EventThreadTest::startThread()
{
    thread_ = new ResponseEventThread;
    recorder_ = std::make_unique<SignalRecorder>();
    recorder_->attach(thread_);
    thread_->start(QThread::InheritPriority);
}

ChangeViewWidget* EventThreadTest::changeView()
{
    MainWindow::GetInstance()->CreateChangeView();
    return MainWindow::GetInstance()->GetChangeView();
}

ChattingDlg* EventThreadTest::openChatWindow(quint64 room)
{
    auto* window = new ChattingDlg(10);
    RoomInfo record;
    record.room = room;
    window->SetRoomInfo(record);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    changeView()->GetRoomListDlg()->AddChattingDlg(window);
    chatWindows_.append(window);
    return window;
}

void EventThreadTest::dispatchOrder_data()
{
    QTest::addColumn<Events>("events");
    QTest::addColumn<QStringList>("signals_");
    QTest::addColumn<QList<int>>("reasons");

    QTest::newRow("chat before feed") << Events{OfGroup("feed.like"), Chat("message", 700)}
                                      << QStringList{"RoomMsg:1", "NewLike:8", "Notify:8"} << QList<int>{};
    QTest::newRow("category passes keep arrival order within")
        << Events{OfGroup("etc.transfer"),   OfGroup("user.exit"),       OfGroup("inform.readfeed"),
                  OfGroup("feedgroup.join"), OfGroup("feed.removefeed"), Chat("room", 700),
                  OfGroup("feed.feed"),      Chat("read", 701),          OfGroup("user.block")}
        << QStringList{"RoomState:5",  "RoomState:2", "DeleteFeed:11", "Notify:11", "NewFeed:6", "Notify:6",
                       "FeedGroup:17", "Notify:17",   "Notify:21",     "User:25",   "User:26",   "P2P:28"}
        << QList<int>{};
    QTest::newRow("every feed event has its own signal")
        << Events{OfGroup("feed.tagfeed"),     OfGroup("feed.tagreply"),   OfGroup("feed.reply"),
                  OfGroup("feed.removereply"), OfGroup("feed.removelike"), OfGroup("feed.changefeed"),
                  OfGroup("feed.changereply"), OfGroup("feed.watch")}
        << QStringList{"FeedAtTag:9",    "Notify:9",  "FeedReplyTag:10", "Notify:10", "NewReply:7",    "Notify:7",
                       "DeleteReply:12", "Notify:12", "CancelLike:13",   "Notify:13", "ModifyFeed:14", "Notify:14",
                       "ModifyReply:15", "Notify:15", "WatchChange:16",  "Notify:16"}
        << QList<int>{};
    QTest::newRow("password change and drop only post notices")
        << Events{OfGroup("user.password"), OfGroup("user.approval"), OfGroup("user.drop")} << QStringList{"User:24"}
        << QList<int>{nr_password_changed, nr_user_dropped};
    QTest::newRow("unknown name of a known group")
        << Events{OfGroup("chat.bogus"), OfGroup("inform.removefeed")} << QStringList{"Notify:22"} << QList<int>{};
}

void EventThreadTest::dispatchOrder()
{
    QFETCH(Events, events);
    QFETCH(QStringList, signals_);
    QFETCH(QList<int>, reasons);
    changeView();
    queue(events);
    startThread();
    // The batch is dispatched in one go; the next poll comes only after it.
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 2, WaitMs);
    QCOMPARE(recorder_->entries(), signals_);
    QTRY_COMPARE(notices_.reasons, reasons);
}

void EventThreadTest::chatEventsWithoutRoomListAreDropped()
{
    queue({Chat("message", 700), OfGroup("feed.feed"), Chat("join", 700)});
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 2, WaitMs);
    QCOMPARE(recorder_->entries(), (QStringList{"NewFeed:6", "Notify:6"}));
}

// The windows are made after the thread has started; each gets what is addressed to it, and the
// per-room signals reach only the window of the event's room.
void EventThreadTest::receiversAreFoundWhenAnEventArrives()
{
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 1, WaitMs);
    openChatWindow(700);
    openChatWindow(701);
    MainWindow::GetInstance()->CreateNotifyWidget();
    queue({Chat("message", 700), Chat("read", 700), Chat("room", 701), Chat("detach", 702), OfGroup("feed.like")});
    QTRY_VERIFY_WITH_TIMEOUT(recorder_->entries().size() == 8, WaitMs);
    QCOMPARE(recorder_->entries(), (QStringList{"RoomMsg:1", "AfterMsgs", "RoomState:2", "ReadCount", "RoomState:5",
                                                "RoomState:3", "NewLike:8", "Notify:8"}));

    const QByteArray log = ReadProgramLog();
    QStringList reached;
    for (const QByteArray& line : log.split('\n')) {
        static const QRegularExpression receiver(
            QStringLiteral(" ((RoomListDlg|ChattingDlg|NotifyWidget)::OnEvent\\w+) : (.*)\\r?$"));
        const QRegularExpressionMatch m = receiver.match(QString::fromUtf8(line));
        if (m.hasMatch())
            reached.append(m.captured(1) + QLatin1Char(' ') + m.captured(3).trimmed());
    }
    QCOMPARE(reached, (QStringList{"RoomListDlg::OnEventUpdateRoomMsg [room:700, msg:9001]",
                                   "ChattingDlg::OnEventUpdateAfterMsgs [room:700]",
                                   "RoomListDlg::OnEventUpdateRoomState [room:700, type:2]",
                                   "ChattingDlg::OnEventUpdateReadCount [room:700]",
                                   "RoomListDlg::OnEventUpdateRoomState [room:701, type:5]",
                                   "RoomListDlg::OnEventUpdateRoomState [room:702, type:3]",
                                   "NotifyWidget::OnEventNotify [type:8]"}));
}

void EventThreadTest::tenFailuresThenSuccessRefreshOnce()
{
    ServiceFault failure;
    failure.status = 500;
    failure.times = 10;
    Service().service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), failure);
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 13, WaitMs);
    QCOMPARE(recorder_->entries().first(), QStringLiteral("Refresh"));
    QCOMPARE(recorder_->count(QStringLiteral("Refresh")), 1);
    QVERIFY(thread_->isRunning());
    // The count starts again: ten more failures still end nothing.
    failure.times = 10;
    Service().service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), failure);
    const int before = polls();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= before + 12, WaitMs);
    QCOMPARE(recorder_->count(QStringLiteral("Refresh")), 2);
    QVERIFY(thread_->isRunning());
    QCOMPARE(notices_.reasons, QList<int>{});
}

void EventThreadTest::elevenFailuresEndTheThread()
{
    ServiceFault failure;
    failure.status = 503;
    Service().service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), failure);
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(thread_->isFinished(), WaitMs);
    QCOMPARE(polls(), 11);
    QTRY_COMPARE(notices_.reasons, QList<int>{nr_event_failed});
    QCOMPARE(recorder_->entries(), QStringList{});
}

void EventThreadTest::refusedTokenAsksForANewOne()
{
    Norvaneapi::SetAccessToken(QStringLiteral("not-issued"));
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(thread_->isFinished(), WaitMs);
    QCOMPARE(polls(), 11);
    QCOMPARE(recorder_->entries(), QVector<QString>(10, QStringLiteral("Token")).toList());
    QTRY_COMPARE(notices_.reasons, QList<int>{nr_event_failed});
}

void EventThreadTest::closedConnectionsAreNotCounted()
{
    ServiceFault closed;
    closed.close = true;
    closed.times = 12;
    Service().service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), closed);
    queue({OfGroup("inform.readfeed")});
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(recorder_->count(QStringLiteral("Notify:21")) == 1, WaitMs);
    QVERIFY(polls() >= 13);
    QVERIFY(thread_->isRunning());
    QCOMPARE(recorder_->entries(), QStringList{QStringLiteral("Notify:21")});
    QCOMPARE(notices_.reasons, QList<int>{});
}

// Without a token the call fails before any request; the thread waits between tries instead of
// spinning, and a stop ends the wait.
void EventThreadTest::withoutTokenTheThreadWaits()
{
    Norvaneapi::SetAccessToken(QString());
    ResponseEventThread::SetPauses(20, 60000);
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(ReadProgramLog().contains("EVENT CALL"), WaitMs);
    thread_->exit(0);
    QTRY_VERIFY_WITH_TIMEOUT(thread_->isFinished(), 5000);
    QCOMPARE(ReadProgramLog().count("EVENT CALL"), 1);
    QCOMPARE(polls(), 0);
    QCOMPARE(recorder_->entries(), QStringList{});
}

void EventThreadTest::suspendedThreadDoesNotPoll()
{
    Norvaneapi::SetSuspend(true);
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(ReadProgramLog().count("EVENT CALL") >= 3, WaitMs);
    QCOMPARE(polls(), 0);
    Norvaneapi::SetSuspend(false);
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 3, WaitMs);
    QCOMPARE(recorder_->entries(), QStringList{});
}

void EventThreadTest::exitDuringABatchStopsIt()
{
    changeView();
    queue({OfGroup("feed.feed"), Chat("message", 700), Chat("room", 700)});
    thread_ = new ResponseEventThread;
    // The flag is set while the first delivery of the batch runs.
    connect(
        thread_, &ResponseEventThread::sig_UpdateRoomMsgEvent, this, [this] { thread_->exit(3); },
        Qt::DirectConnection);
    recorder_ = std::make_unique<SignalRecorder>();
    recorder_->attach(thread_);
    thread_->start();
    QTRY_VERIFY_WITH_TIMEOUT(thread_->isFinished(), WaitMs);
    QCOMPARE(recorder_->entries(), QStringList{QStringLiteral("RoomMsg:1")});
    QCOMPARE(polls(), 1);
    QVERIFY(ReadProgramLog().contains("ResponseEventThread::exit : [retcode:3]"));
}

void EventThreadTest::stopMidPoll()
{
    Norvaneapi::eventWaitTimeout_ = 40;
    ServiceFault hold;
    hold.hold = true;
    Service().service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), hold);
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(polls() == 1, WaitMs);
    queue({OfGroup("feed.feed")});
    thread_->exit(0);
    QTRY_VERIFY_WITH_TIMEOUT(thread_->isFinished(), 5000);
    Service().service().releaseHeld();
    QCOMPARE(recorder_->entries(), QStringList{});
    QCOMPARE(polls(), 1);
    QVERIFY(ReadProgramLog().contains("ResponseEventThread::Loop : out [exit:1"));
}

// A held poll does not hold up the stop. The worker may end before the head bar's wait begins, so
// whether the GUI turns meanwhile is shown by the stop mid-delivery.
void EventThreadTest::stopThroughTheHeadBarMidPoll()
{
    Norvaneapi::eventWaitTimeout_ = 40;
    ServiceFault hold;
    hold.hold = true;
    Service().service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), hold);
    HeadWidget* head = HeadWidget::GetInstance();
    head->InitEventThread();
    QTRY_VERIFY_WITH_TIMEOUT(polls() == 1, WaitMs);
    head->FinalEventThread();
    QVERIFY(!head->HasEventThread());
    QVERIFY(ReadProgramLog().contains("waited:success"));
    Service().service().releaseHeld();
}

// The head bar waits for the thread in a local loop, so the GUI goes on while the thread ends: here
// the worker, mid-delivery, ends only once the GUI has turned during the stop.
void EventThreadTest::stopThroughTheHeadBarMidDelivery()
{
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    Service().service().setFault(ServiceRole::Event, "GET", QStringLiteral("/v3/events"), hold);
    HeadWidget* head = HeadWidget::GetInstance();
    head->InitEventThread();
    QTRY_VERIFY_WITH_TIMEOUT(polls() == 1, WaitMs);
    std::mutex mutex;
    std::condition_variable turned;
    bool inDelivery = false;
    int ticks = 0;
    connect(
        head->GetEventThread(), &ResponseEventThread::sig_NewFeedEvent, this,
        [&] {
            std::unique_lock<std::mutex> lock(mutex);
            inDelivery = true;
            turned.wait_for(lock, std::chrono::milliseconds(WaitMs), [&ticks] { return ticks > 0; });
        },
        Qt::DirectConnection);
    queue({OfGroup("feed.feed")});
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return inDelivery;
        }(),
        WaitMs);
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        ++ticks;
        turned.notify_all();
    });
    tick.start(0);
    head->FinalEventThread();
    QVERIFY(!head->HasEventThread());
    QVERIFY(ReadProgramLog().contains("waited:success"));
    std::lock_guard<std::mutex> lock(mutex);
    QVERIFY(ticks > 0);
}

void EventThreadTest::eventsAreNumberedAcrossBatches()
{
    queue({Chat("message", 700), OfGroup("chat.bogus")});
    startThread();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 2, WaitMs);
    queue({OfGroup("etc.transfer")});
    QTRY_VERIFY_WITH_TIMEOUT(recorder_->count(QStringLiteral("P2P:28")) == 1, WaitMs);

    static const QRegularExpression numbered(QStringLiteral("\\[EVENT:(\\d+)\\] (\\w+)"));
    QList<int> numbers;
    QStringList names;
    QRegularExpressionMatchIterator it = numbered.globalMatch(QString::fromUtf8(ReadProgramLog()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        numbers.append(m.captured(1).toInt());
        names.append(m.captured(2));
    }
    QCOMPARE(names, (QStringList{"et_chat_message", "et_nothing", "et_etc_transfer"}));
    QVERIFY(numbers[0] >= 1);
    QCOMPARE(numbers[1], numbers[0] + 1);
    QCOMPARE(numbers[2], numbers[0] + 2);
}

} // namespace

QObject* NewEventThreadTest()
{
    return new EventThreadTest;
}

#include "tst_eventthread.moc"
