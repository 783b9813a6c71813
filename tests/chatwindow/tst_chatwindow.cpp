/*
 * Runs the chat window against a loopback service and checks what its message list, editor and
 * message windows show after each step. A typical test writes a room into the service's JSON
 * state, opens it with ShowRoom, acts on the window and reads the rows back through the list's
 * model. Answers arrive through the event loop, so most checks poll for up to WaitMs. Faults set
 * on the service delay, hold, refuse or replace its answers. The tests share one signed-in session
 * and one service, so cleanup has to clear faults and close windows before the next test starts.
 */
#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramSession.h"
#include "ProgramTestSetup.h"
#include "SessionFixture.h"

#include "app/MainWindow.h"
#include "chat/ChattingDlg.h"
#include "chat/LongMsgView.h"
#include "chat/MsgListItemDelegate.h"
#include "chat/MsgListView.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListModel.h"
#include "chat/RoomListView.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/PixPool.h"
#include "routes/ContentState.h"
#include "routes/ServiceEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QListWidget>
#include <QMutexLocker>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int WaitMs = SessionFixture::WaitMs;
constexpr quint64 kMe = SessionFixture::DemoUser;
// partnerReadOnOpen also compares a request's users value with the literal "1002", so the two have
// to change together.
constexpr quint64 kMina = 1002;
constexpr quint64 kArun = 1003;

// The caller must hold the service's state mutex. Texts restart at m0 on each call, so a room
// filled twice holds m0 twice under different ids; times rise by one per message, which keeps them
// in order.
void AddMessages(QJsonObject& state, quint64 room, int count, quint64 from, qint64 time)
{
    QJsonArray messages = state.value(QStringLiteral("messages")).toArray();
    for (int i = 0; i < count; ++i)
        messages.append(QJsonObject{{"id", qint64(NewId(state))},
                                    {"room", qint64(room)},
                                    {"user", qint64(from)},
                                    {"time", time + i},
                                    {"text", QStringLiteral("m%1").arg(i)}});
    // toArray() returned a copy, so the longer array must be put back or the service never sees
    // the new messages.
    state.insert(QStringLiteral("messages"), messages);
}

// A room of team 10 with count messages from Mina: a group room of the demo member, Mina and
// Arun unless other members are given.
quint64 MakeRoom(int count, const QJsonArray& users = {qint64(kMe), qint64(kMina), qint64(kArun)})
{
    LoopbackService& service = Service().service();
    // One lock covers both the room and its messages, so the service cannot answer with a room
    // that is only half filled. AddMessages takes no lock of its own and relies on this one.
    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    const quint64 room = NewId(state);
    QJsonArray rooms = state.value(QStringLiteral("rooms")).toArray();
    rooms.append(QJsonObject{
        {"id", qint64(room)}, {"team", 10}, {"name", QStringLiteral("Room %1").arg(room)}, {"users", users}});
    state.insert(QStringLiteral("rooms"), rooms);
    AddMessages(state, room, count, kMina, 1767000000);
    return room;
}

// The member's presence in team 10 as the service holds it.
void SetServicePresence(quint64 user, const QString& presence)
{
    // A user may have an entry for each team, so the loop goes on after a match and changes just
    // those of team 10. An unknown user changes nothing and reports nothing.
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    QJsonArray users = service.state().value(QStringLiteral("users")).toArray();
    for (int i = 0; i < users.size(); ++i) {
        QJsonObject m = users.at(i).toObject();
        if (quint64(m.value(QStringLiteral("id")).toDouble()) == user &&
            m.value(QStringLiteral("team")).toInt() == 10) {
            m.insert(QStringLiteral("pc_status"), presence);
            users.replace(i, m);
        }
    }
    // The loop worked on a copy of the array; this line makes the change visible to the service.
    service.state().insert(QStringLiteral("users"), users);
}

// Changes the service's state only; the test then makes the window or the room list ask for it.
// The start time lies on a later day than that of MakeRoom, which
// newDayAfterRoomListUpdateGetsDateRow needs for its second date row.
void AddServiceMessages(quint64 room, int count)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    AddMessages(service.state(), room, count, kMina, 1767100000);
}

// Texts come in the order in which the service stores them, and include the ones MakeRoom wrote. A
// test that wants just the member's own posts skips those first, as with mid(1) for a room made
// with one message.
QStringList ServiceTexts(quint64 room)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    QStringList texts;
    for (const QJsonValue& m : service.state().value(QStringLiteral("messages")).toArray())
        if (quint64(m.toObject().value(QStringLiteral("room")).toDouble()) == room)
            texts.append(m.toObject().value(QStringLiteral("text")).toString());
    return texts;
}

// The types of all rows from top to bottom, date, loading and sending rows included, so an index
// in the result is also a row of the model.
QVector<int> Kinds(ChattingDlg* chat)
{
    QVector<int> kinds;
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row)
        kinds.append(model->GetMsg(model->index(row))->type);
    return kinds;
}

// The kind is a row type: MsgText for messages the service has confirmed, RowSending for pending
// posts, RowSendFailed for refused ones.
QStringList Texts(ChattingDlg* chat, int kind)
{
    QStringList texts;
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const msg_info* message = model->GetMsg(model->index(row));
        if (message->type == kind)
            texts.append(message->content);
    }
    return texts;
}

// The upper end is left out: Numbered(5, 25) gives m5 to m24, and equal ends give an empty list,
// as an empty room needs.
QStringList Numbered(int from, int to)
{
    QStringList texts;
    for (int i = from; i < to; ++i)
        texts.append(QStringLiteral("m%1").arg(i));
    return texts;
}

// Waits for at least this many message rows while events keep running, and returns false when the
// time runs out. Date and loading rows do not count.
bool LoadedOnce(ChattingDlg* chat, int rows)
{
    return QTest::qWaitFor([chat, rows] { return Kinds(chat).count(MsgText) >= rows; }, WaitMs);
}

// Takes the member's own path through the editor and the send button. Replaces whatever the editor
// held. Tests look for the pending row straight after this call, without waiting.
void Send(ChattingDlg* chat, const QString& text)
{
    chat->GetEditor()->setPlainText(text);
    chat->OnSendButtonClicked();
}

} // namespace

// One chat window against the demo service: what it shows of a room's messages, how it follows
// new ones, and that nothing the member writes is lost.
class ChatWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order declared here. A slot ending in _data fills the table
    // for the test of the same name, which then runs once per row, with cleanup after each run.
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void paging_data();
    void paging();
    void openingShowsFirstUnread_data();
    void openingShowsFirstUnread();
    void olderPagesUntilEmpty();
    void messageByEventAndPageShowsOnce_data();
    void messageByEventAndPageShowsOnce();
    void burstWhileClosedAppearsInOrder();
    void samePageForEveryAnchorEndsPaging();
    void pendingRowCut_data();
    void pendingRowCut();
    void newDayAfterRoomListUpdateGetsDateRow();
    void readCounts();
    void readCountRuns_data();
    void readCountRuns();
    void closingWithSendsInFlightLosesNoText();
    void closeWaitEndsWhenMemberNeedsWindow_data();
    void closeWaitEndsWhenMemberNeedsWindow();
    void waitingWindowClosesAtLogOut();
    void refusedSend_data();
    void refusedSend();
    void temporaryIdsNeverRepeat();
    void escapeClosesPostPickerFirst();
    void typingAfterAnEmojiGoesToTheEditor();
    void everyIconButtonSaysWhatItDoes();
    void partnerReadOnOpen();
    void messageWindowClosedByMember_data();
    void messageWindowClosedByMember();
};

void ChatWindowTest::initTestCase()
{
    // NORVANE_SOURCE_DIR is joined to the path as a neighbouring literal, so the build has to
    // define it as a quoted string.
    PixPool::GetInstance()->LoadEmojiFrom(QStringLiteral(NORVANE_SOURCE_DIR "/resources/emoji"));
    // The tests that follow use this session. If it fails here, Qt Test runs none of them.
    QVERIFY(SignInToRoomList());
}

void ChatWindowTest::cleanup()
{
    // Faults go first, so that requests made while the windows close, and those of the next test,
    // get ordinary answers.
    Service().service().clearFaults();
    const auto chats = [] {
        QList<QPointer<ChattingDlg>> found;
        // Top-level widgets include hidden ones, so a window that hid itself to wait for a send is
        // found as well. The QPointers turn null if closing one window deletes another in the
        // list.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows)
            if (auto* chat = qobject_cast<ChattingDlg*>(window))
                found.append(chat);
        return found;
    };
    for (const QPointer<ChattingDlg>& chat : chats())
        if (chat)
            chat->close();
    // The list is gathered anew on each try. A closed window counts as gone only once it is
    // deleted, not when it merely hides.
    QTRY_VERIFY_WITH_TIMEOUT(chats().isEmpty(), WaitMs);
}

void ChatWindowTest::cleanupTestCase()
{
    QVERIFY(SignOutProgram());
}

void ChatWindowTest::paging_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<QVector<int>>("top");
    QTest::addColumn<int>("shown");
    QTest::newRow("an empty room shows one date row") << 0 << QVector<int>{RowDate} << 0;
    QTest::newRow("a short page: a date row above the messages") << 5 << QVector<int>{RowDate, MsgText} << 5;
    // With 25 messages and pages of 20, the newest 20 are shown: paging() expects Numbered(5, 25),
    // that is m5 to m24.
    QTest::newRow("a full page: the loading row on top") << 25 << QVector<int>{RowLoading, RowDate, MsgText} << 20;
}

void ChatWindowTest::paging()
{
    QFETCH(int, messages);
    QFETCH(QVector<int>, top);
    QFETCH(int, shown);
    ChattingDlg* chat = ShowRoom(MakeRoom(messages));
    QVERIFY(chat);
    // The row count matters for the empty room: there the number of messages is 0 from the start,
    // and without the first condition the wait would end before the date row is in place.
    QTRY_VERIFY_WITH_TIMEOUT(Kinds(chat).size() >= top.size() && Kinds(chat).count(MsgText) == shown, WaitMs);
    QCOMPARE(Kinds(chat).mid(0, top.size()), top);
    QCOMPARE(Texts(chat, MsgText), Numbered(messages - shown, messages));
    QCOMPARE(Kinds(chat).count(RowDate), 1);
}

void ChatWindowTest::openingShowsFirstUnread_data()
{
    QTest::addColumn<int>("unread");
    QTest::newRow("all read: at the newest message") << 0;
    QTest::newRow("eight unread: the first of them in view") << 8;
}

void ChatWindowTest::openingShowsFirstUnread()
{
    QFETCH(int, unread);
    const quint64 room = MakeRoom(40);
    {
        // The demo member has read all but the last few.
        LoopbackService& service = Service().service();
        QMutexLocker lock(&service.stateMutex());
        QJsonArray ids;
        for (const QJsonValue& m : service.state().value(QStringLiteral("messages")).toArray())
            if (quint64(m.toObject().value(QStringLiteral("room")).toDouble()) == room)
                ids.append(m.toObject().value(QStringLiteral("id")));
        QJsonArray reads = service.state().value(QStringLiteral("message_reads")).toArray();
        // The read mark names the last message read. With 40 messages and 8 unread it is
        // ids.at(31), the message m31, so m32 is the first unread. With none unread it is
        // ids.at(39), the newest.
        reads.append(
            QJsonObject{{"room", qint64(room)}, {"user", qint64(kMe)}, {"msg", ids.at(ids.size() - 1 - unread)}});
        service.state().insert(QStringLiteral("message_reads"), reads);
    }
    // The window opens only after the read mark is stored, since the mark decides where the list
    // should stand.
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, ChattingDlg::PageSize));
    MsgListView* list = chat->GetMsgListView();
    MsgListModel* model = list->GetModel();
    // Counts from the bottom row: 8 unread give the row 7 above the last, m32. With 0 or 1 unread,
    // qMax makes it the last row itself.
    const QModelIndex shown = model->index(model->rowCount() - 1 - qMax(0, unread - 1));
    QTRY_VERIFY(list->viewport()->rect().intersects(list->visualRect(shown)));
    const QScrollBar* bar = list->verticalScrollBar();
    // A list that fits its viewport has value and maximum both 0, and the comparison below would
    // then say nothing about the position.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value() == bar->maximum(), unread == 0);
}

void ChatWindowTest::olderPagesUntilEmpty()
{
    const quint64 room = MakeRoom(40);
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 20));
    chat->OnPrevMsgListClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Kinds(chat).count(MsgText), 40, WaitMs);
    // Exactly 20 more were a full page: the loading row is back until an empty page ends paging.
    QTRY_COMPARE(Kinds(chat).first(), int(RowLoading));
    // Counts the requests for older pages of this room; the path carries the page size 20 and the
    // mode 1, where newer pages have mode 2.
    const auto older = [room] {
        int count = 0;
        for (const RecordedRequest& r : Service().requests(ServiceRole::Edge, "GET"))
            count += r.path.startsWith(QStringLiteral("/v3/messages/%1/20/1/").arg(room).toUtf8());
        return count;
    };
    // All 40 messages are loaded by now, so this request brings the empty page that takes the
    // loading row away.
    chat->OnPrevMsgListClicked();
    QTRY_VERIFY_WITH_TIMEOUT(Kinds(chat).first() != RowLoading, WaitMs);
    // The count is taken after paging has ended; one more click must leave it unchanged.
    const int asked = older();
    chat->OnPrevMsgListClicked();
    QCOMPARE(older(), asked);
    QCOMPARE(Texts(chat, MsgText), Numbered(0, 40));
    QCOMPARE(Kinds(chat).count(RowDate), 1);
}

void ChatWindowTest::messageByEventAndPageShowsOnce_data()
{
    QTest::addColumn<int>("mode");
    // The same message comes again in a later newer-messages page, or in a page of older ones.
    QTest::newRow("page after the event") << 2;
    QTest::newRow("older page after the event") << 1;
}

void ChatWindowTest::messageByEventAndPageShowsOnce()
{
    QFETCH(int, mode);
    const quint64 room = MakeRoom(3);
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 3));
    AddServiceMessages(room, 1);
    chat->OnEventUpdateAfterMsgs();
    QTRY_COMPARE_WITH_TIMEOUT(Kinds(chat).count(MsgText), 4, WaitMs);
    // The page's reply, as the library hands it to the window.
    get_messages_Ret page;
    page.arg.room = room;
    // The same modes stand in the request paths: 1 for older messages, 2 for newer ones.
    page.arg.mode = mode;
    // Copies the newest row, so the page holds a message with an id the list already has.
    page.msgs = {*chat->GetMsgListView()->GetModel()->GetLastMsg()};
    ChattingDlg::_get_messages_finished_callback(chat, &page);
    // The closing m0 is the fourth message, as AddServiceMessages numbers from 0 again. A message
    // taken in twice would show as a fifth entry.
    QCOMPARE(Texts(chat, MsgText), (QStringList{"m0", "m1", "m2", "m0"}));
}

// The room list learns of a new message first and hands the window the room's new time; the
// message of a new day still comes under a date row of its own.
void ChatWindowTest::newDayAfterRoomListUpdateGetsDateRow()
{
    const quint64 room = MakeRoom(3);
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 3));
    AddServiceMessages(room, 1);
    Rooms()->RefreshRoom(room);
    // Waiting for the room's time before the message is asked for fixes the order under test: the
    // window already knows the new time, and must still compare days with the last message it
    // shows.
    QTRY_COMPARE_WITH_TIMEOUT(chat->GetRoomInfo().created, quint64(1767100000), WaitMs);
    chat->OnEventUpdateAfterMsgs();
    QTRY_COMPARE_WITH_TIMEOUT(Kinds(chat).count(MsgText), 4, WaitMs);
    QCOMPARE(Kinds(chat).count(RowDate), 2);
    // The new date row has to stand directly above the new message, not merely somewhere in the
    // list.
    QCOMPARE(Kinds(chat).mid(Kinds(chat).size() - 2), (QVector<int>{RowDate, MsgText}));
}

void ChatWindowTest::burstWhileClosedAppearsInOrder()
{
    const quint64 room = MakeRoom(2);
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 2));
    AddServiceMessages(room, 45);
    // As the room list does after a reload: one request, and the window pages on by itself.
    chat->RequestNewerMessages();
    // 2 messages were there and 45 are new. In pages of 20 the new ones take three requests, 20,
    // 20 and 5, though the test asks just once.
    QTRY_COMPARE_WITH_TIMEOUT(Kinds(chat).count(MsgText), 47, WaitMs);
    QCOMPARE(Texts(chat, MsgText), QStringList({"m0", "m1"}) + Numbered(0, 45));
    // Other members' messages never wait for an answer of the member's own post.
    QCOMPARE(chat->GetArrivedBeforeAnswerCount(), 0);
}

// A service that answers every newer-messages request with the same full page: the page adds
// nothing, and the window asks no more.
void ChatWindowTest::samePageForEveryAnchorEndsPaging()
{
    // Exactly one page of messages, so the canned answer below is a full page, which would
    // normally mean that more may follow.
    const quint64 room = MakeRoom(ChattingDlg::PageSize);
    QPointer<ChattingDlg> chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, ChattingDlg::PageSize));
    // The answer is built from the rows the window already shows, so each id in it is known to the
    // list.
    QJsonArray page;
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const msg_info* m = model->GetMsg(model->index(row));
        if (m->type == MsgText)
            page.append(QJsonObject{{"msg", qint64(m->msg)},
                                    {"user", qint64(m->user)},
                                    {"type", 1},
                                    {"content", m->content},
                                    {"created", qint64(m->created)}});
    }
    ServiceFault same;
    same.status = 200;
    same.body = QJsonDocument(QJsonObject{{"msgs", page}}).toJson(QJsonDocument::Compact);
    const QString newer = QStringLiteral("/v\\d+/messages/%1/20/2/.*").arg(room);
    Service().service().setFault(ServiceRole::Edge, "GET", newer, same);
    // The text passed in has a %1 for the room's number. The paths of message pages and of read
    // counts differ, so the two counts do not mix.
    const auto count = [room](const char* what) {
        int n = 0;
        for (const RecordedRequest& r : Service().requests(ServiceRole::Edge, "GET"))
            n += r.path.contains(QString::fromLatin1(what).arg(room).toUtf8());
        return n;
    };
    // Both counts are taken before the request, because opening the window has already caused
    // requests of its own.
    const int pages = count("/messages/%1/20/2/");
    const int reads = count("/messages/status/%1/");
    chat->RequestNewerMessages();
    // The page's answer asks for the read counts just before it would ask for the page again; a
    // later read-count request proves that a repeat would have reached the service by then.
    QTRY_VERIFY_WITH_TIMEOUT(count("/messages/status/%1/") > reads, WaitMs);
    chat->OnEventUpdateReadCount();
    QTRY_VERIFY_WITH_TIMEOUT(count("/messages/status/%1/") > reads + 1, WaitMs);
    // One request and no repeat, although the answer was a full page.
    QCOMPARE(count("/messages/%1/20/2/"), pages + 1);
    QCOMPARE(Kinds(chat).count(MsgText), ChattingDlg::PageSize);
}

void ChatWindowTest::pendingRowCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown"); // UTF-16 units of the pending row
    QTest::addColumn<bool>("cut");
    const QString letters(300, QLatin1Char('a'));
    // One character outside the basic plane, which takes two UTF-16 units in a QString.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("short text, whole") << QStringLiteral("hello") << 5 << false;
    QTest::newRow("300 letters: the first 256") << letters << 256 << true;
    // The limit itself counts as shortened: the row shows all 256 letters and the flag is still
    // expected.
    QTest::newRow("exactly 256 letters") << letters.left(256) << 256 << true;
    // 254 letters and the first emoji's two units make 256, so that emoji stays and the second
    // falls away.
    QTest::newRow("an emoji ending at unit 256 stays") << letters.left(254) + emoji + emoji << 256 << true;
    // The first emoji would fill units 256 and 257. Cutting at 256 would leave half of a surrogate
    // pair, so the row ends after 255.
    QTest::newRow("an emoji across unit 256 is left out") << letters.left(255) + emoji + emoji << 255 << true;
    // The letter and its combining accent are two units that form one character. At units 256 and
    // 257 they would be parted, so both are left out.
    QTest::newRow("a letter keeps its accent")
        << letters.left(255) + QStringLiteral("e\u0301") + letters << 255 << true;
}

// The pending row shows the start of a long text, never half a character; the whole text is sent.
void ChatWindowTest::pendingRowCut()
{
    QFETCH(QString, text);
    QFETCH(int, shown);
    QFETCH(bool, cut);
    const quint64 room = MakeRoom(1);
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 1));
    ServiceFault hold;
    // The post stays unanswered until releaseHeld, so the pending row cannot turn into a message
    // while it is examined.
    hold.hold = true;
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/.*"), hold);
    Send(chat, text);
    const QStringList pending = Texts(chat, RowSending);
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first(), text.left(shown));
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    QCOMPARE(model->GetMsg(model->index(model->rowCount() - 1))->shortened, cut);
    // The fault is cleared before the held post is let go, so that a later post is not held in its
    // turn.
    Service().service().clearFaults();
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(ServiceTexts(room).contains(text), WaitMs);
}

void ChatWindowTest::readCounts()
{
    const quint64 room = MakeRoom(3);
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 3));
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    const quint64 last = model->GetLastMsg()->msg;
    // Mina wrote them; the demo member has read them on opening, Arun has not.
    QTRY_COMPARE_WITH_TIMEOUT(chat->GetMsgListView()->GetDelegate()->ReadCountText(last), QStringLiteral("1"), WaitMs);
    {
        // The block limits the lock to the change itself, so the mutex is not held while the test
        // waits for the service's answer below.
        LoopbackService& service = Service().service();
        QMutexLocker lock(&service.stateMutex());
        QJsonArray reads = service.state().value(QStringLiteral("message_reads")).toArray();
        reads.append(QJsonObject{{"room", qint64(room)}, {"user", qint64(kArun)}, {"msg", qint64(last)}});
        service.state().insert(QStringLiteral("message_reads"), reads);
    }
    chat->OnEventUpdateReadCount();
    // Once Arun has read up to the last message nobody is left to count, and the text is empty
    // rather than "0".
    QTRY_COMPARE_WITH_TIMEOUT(chat->GetMsgListView()->GetDelegate()->ReadCountText(last), QString(), WaitMs);
}

void ChatWindowTest::readCountRuns_data()
{
    QTest::addColumn<quint64>("msg");
    QTest::addColumn<QString>("count");
    // Runs 100..200 (2 unread) and 201..300 (1 unread), both ends included.
    QTest::newRow("below the first run") << quint64(99) << QString();
    // The runs meet without a gap: 200 still belongs to the first and 201 to the second, so a
    // bound treated as exclusive fails one of these rows.
    QTest::newRow("the first run's lower end") << quint64(100) << QStringLiteral("2");
    QTest::newRow("the first run's upper end") << quint64(200) << QStringLiteral("2");
    QTest::newRow("the second run's lower end") << quint64(201) << QStringLiteral("1");
    QTest::newRow("above the last run") << quint64(301) << QString();
}

// The painter's count of a message from the runs of the service's read report.
void ChatWindowTest::readCountRuns()
{
    QFETCH(quint64, msg);
    QFETCH(QString, count);
    // The painter is given the view's address, so the view is declared first and outlives it.
    QListView view;
    MsgListItemDelegate painter(&view);
    msg_count_info first;
    first.cnt = 2;
    first.msgstart = 100;
    first.msgend = 200;
    msg_count_info second;
    second.cnt = 1;
    second.msgstart = 201;
    second.msgend = 300;
    painter.SetReadCounts({first, second});
    QCOMPARE(painter.ReadCountText(msg), count);
}

void ChatWindowTest::closingWithSendsInFlightLosesNoText()
{
    const quint64 room = MakeRoom(1);
    QPointer<ChattingDlg> chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 1));
    ServiceFault slow;
    // Long enough that both posts are still unanswered when the window is told to close.
    slow.delayMs = 400;
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/.*"), slow);
    Send(chat, QStringLiteral("first words"));
    Send(chat, QStringLiteral("second words"));
    QCOMPARE(chat->GetPendingPosts(), 2);
    chat->close();
    // The QPointer turns null when the window is deleted, which may happen only after both posts
    // have been answered.
    QTRY_VERIFY_WITH_TIMEOUT(!chat, WaitMs);
    // mid(1) skips the room's first message. The rest is sorted, because two posts in flight may
    // be stored in either order.
    QStringList sent = ServiceTexts(room).mid(1);
    std::sort(sent.begin(), sent.end());
    QCOMPARE(sent, (QStringList{"first words", "second words"}));
}

void ChatWindowTest::closeWaitEndsWhenMemberNeedsWindow_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("the send is refused: its failed row stays on screen") << true;
    QTest::newRow("the member opens the room again") << false;
}

// The window hides while it waits for a send before closing. A refusal or the member opening the
// room again ends the wait: the window stays, however long its next send takes.
void ChatWindowTest::closeWaitEndsWhenMemberNeedsWindow()
{
    QFETCH(bool, refused);
    const quint64 room = MakeRoom(1);
    QPointer<ChattingDlg> chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 1));
    const int closeWait = ChattingDlg::CloseWaitPerPostMs;
    ChattingDlg::CloseWaitPerPostMs = 300;
    ServiceFault first;
    // The answer comes after 100 ms, well within the 300 ms wait for one post, so it reaches a
    // window that is hidden and still waiting. The fault applies to one post only.
    first.delayMs = 100;
    first.times = 1;
    if (refused) {
        first.status = 500;
        first.body = QByteArrayLiteral(R"({"error":"refused"})");
    }
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/.*"), first);
    Send(chat, QStringLiteral("first words"));
    chat->close();
    // With a post in flight, closing hides the window and does not delete it yet.
    QVERIFY(chat && chat->isHidden());
    // A refusal brings the window back by itself. Without one, opening the room again must return
    // the waiting window, not a second one for the same room.
    if (refused)
        QTRY_VERIFY_WITH_TIMEOUT(chat && chat->isVisible(), WaitMs);
    else
        QCOMPARE(ShowRoom(room), chat.data());
    // A send that outlasts the close timer: the window is still there when it comes back.
    ServiceFault slow;
    // 3 times 300 gives 900 ms. A close timer left running from the first wait would fire long
    // before this answer and take the window away.
    slow.delayMs = 3 * ChattingDlg::CloseWaitPerPostMs;
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/.*"), slow);
    Send(chat, QStringLiteral("second words"));
    // Ends on either outcome, so a window closed by mistake fails the check below at once instead
    // of after the full wait. Testing for null first also keeps Texts from using a deleted window.
    QTRY_VERIFY_WITH_TIMEOUT(!chat || Texts(chat, MsgText).contains(QStringLiteral("second words")), WaitMs);
    ChattingDlg::CloseWaitPerPostMs = closeWait;
    QVERIFY(chat && chat->isVisible());
    QCOMPARE(Texts(chat, RowSendFailed), refused ? QStringList{"first words"} : QStringList());
}

// Log-out closes the window that waits, hidden, for a send; it never comes back for the next member.
void ChatWindowTest::waitingWindowClosesAtLogOut()
{
    const quint64 room = MakeRoom(1);
    QPointer<ChattingDlg> chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 1));
    const int closeWait = ChattingDlg::CloseWaitPerPostMs;
    // Far longer than the wait for the window to go, so the timer cannot be what closes it; only
    // the log-out can.
    ChattingDlg::CloseWaitPerPostMs = 10 * WaitMs;
    ServiceFault hold;
    hold.hold = true;
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/.*"), hold);
    Send(chat, QStringLiteral("unanswered"));
    chat->close();
    QVERIFY(chat && chat->isHidden());
    // The result is kept and checked after the wait per post is put back, because a failing
    // QVERIFY leaves the function at once.
    const bool signedOut = SignOutProgram();
    ChattingDlg::CloseWaitPerPostMs = closeWait;
    QVERIFY(signedOut);
    QTRY_VERIFY_WITH_TIMEOUT(!chat, WaitMs);
    // The held post is released only after the window is gone, which shows that the window did not
    // need the answer to close.
    Service().service().clearFaults();
    Service().service().releaseHeld();
    // Later tests rely on the session that initTestCase opened, so it has to be restored here.
    QVERIFY(SignInToRoomList());
}

void ChatWindowTest::refusedSend_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("forbidden") << 403;
    QTest::newRow("too large") << 413;
}

void ChatWindowTest::refusedSend()
{
    QFETCH(int, status);
    const quint64 room = MakeRoom(1);
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat && LoadedOnce(chat, 1));
    ServiceFault refuse;
    refuse.status = status;
    refuse.body = QByteArrayLiteral(R"({"error":"refused"})");
    // Just the first post is refused; the resend below gets an ordinary answer.
    refuse.times = 1;
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/.*"), refuse);
    Send(chat, QStringLiteral("kept text"));
    QTRY_COMPARE_WITH_TIMEOUT(Texts(chat, RowSendFailed), QStringList{"kept text"}, WaitMs);
    // The member sends it again from the failed row.
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    // Kinds has one entry per row, so the index found is the row of the failed message.
    const QModelIndex failed = model->index(Kinds(chat).indexOf(RowSendFailed));
    // The resend action takes no row, so the click that names the failed row comes first. The menu
    // is closed and the action called directly, so nothing has to be picked in a popup.
    chat->OnSendFailMsgClicked(failed);
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    chat->OnFailMsgResendAction();
    QTRY_COMPARE_WITH_TIMEOUT(Texts(chat, MsgText), (QStringList{"m0", "kept text"}), WaitMs);
    // The failed row has to turn into the sent message: no copy of it may stay behind as failed or
    // pending.
    QVERIFY(Texts(chat, RowSendFailed).isEmpty());
    QVERIFY(Texts(chat, RowSending).isEmpty());
}

void ChatWindowTest::temporaryIdsNeverRepeat()
{
    ChattingDlg* chat = ShowRoom(MakeRoom(1));
    QVERIFY(chat && LoadedOnce(chat, 1));
    ServiceFault hold;
    // A delay, not a hold: both posts stay pending long enough to compare their rows and are then
    // answered without further help.
    hold.delayMs = 300;
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/.*"), hold);
    // Sent within one millisecond, each has its own pending row.
    Send(chat, QStringLiteral("one"));
    Send(chat, QStringLiteral("two"));
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    const QModelIndex a = model->index(model->rowCount() - 2);
    const QModelIndex b = model->index(model->rowCount() - 1);
    QVERIFY(model->GetMsg(a)->msg != model->GetMsg(b)->msg);
    // Two posts in flight at once may reach the service in either order.
    QTRY_COMPARE_WITH_TIMEOUT(Texts(chat, MsgText).size(), 3, WaitMs);
    QStringList texts = Texts(chat, MsgText);
    std::sort(texts.begin(), texts.end());
    QCOMPARE(texts, (QStringList{"m0", "one", "two"}));
    // A message the room's refresh brings before its own post's answer leaves its sending row until
    // that answer comes.
    QTRY_VERIFY_WITH_TIMEOUT(Texts(chat, RowSending).isEmpty(), WaitMs);
}

// "#" and a number look up the room's team's posts in a picker inside the window; Escape closes
// the picker and keeps what was typed, and only a second Escape closes the window.
void ChatWindowTest::typingAfterAnEmojiGoesToTheEditor()
{
    QPointer<ChattingDlg> chat = ShowRoom(MakeRoom(1));
    QVERIFY(chat && LoadedOnce(chat, 1));
    // QApplication::focusWidget() reports the focus of the active window, so the checks below need
    // this window to be active.
    chat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chat));
    auto* emojiButton = chat->findChild<QAbstractButton*>(QStringLiteral("emojiButton_"));
    QVERIFY(emojiButton);
    emojiButton->click();
    QPointer<EmojiPeekWidget> picker = chat->findChild<EmojiPeekWidget*>();
    QVERIFY(picker && picker->isVisible());
    // The picker may hold several lists, some of them empty; the first entry of the first filled
    // list will do.
    QListWidgetItem* tile = nullptr;
    for (QListWidget* list : picker->findChildren<QListWidget*>())
        if (list->count() > 0 && !tile)
            tile = list->item(0);
    QVERIFY(tile);
    // Emits the list's own signal in place of a mouse click, so the tile's position on screen does
    // not matter.
    emit tile->listWidget()->itemClicked(tile);
    ContentsEdit* editor = chat->GetEditor();
    QTRY_VERIFY_WITH_TIMEOUT(!picker || !picker->isVisible(), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(editor), WaitMs);
    // The keys go to whatever widget has the focus, not to the editor by name, so the text arrives
    // only if the focus really moved.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("next"));
    QVERIFY(editor->toPlainText().endsWith(QStringLiteral("next")));
    QVERIFY(editor->toPlainText().size() > 4); // the emoji stands before the text
    editor->clear();
    chat->close();
    QTRY_VERIFY_WITH_TIMEOUT(!chat, WaitMs);
}

void ChatWindowTest::everyIconButtonSaysWhatItDoes()
{
    QPointer<ChattingDlg> chat = ShowRoom(MakeRoom(1));
    QVERIFY(chat && LoadedOnce(chat, 1));
    // A button without text counts as an icon button and needs a tool tip. Buttons hidden within
    // the window are passed over, and a failure names the button by its object name.
    for (QAbstractButton* button : chat->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(chat) && button->text().isEmpty())
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
    }
    chat->close();
    QTRY_VERIFY_WITH_TIMEOUT(!chat, WaitMs);
}

void ChatWindowTest::escapeClosesPostPickerFirst()
{
    QPointer<ChattingDlg> chat = ShowRoom(MakeRoom(1));
    QVERIFY(chat && LoadedOnce(chat, 1));
    chat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chat));
    ContentsEdit* editor = chat->GetEditor();
    editor->setFocus();
    const auto asked = [](const char* path) {
        int count = 0;
        for (const RecordedRequest& r : Service().requests(ServiceRole::Edge, "GET"))
            count += r.path.contains(path);
        return count;
    };
    // Counted before typing, so that just the requests caused by the keys below make a difference.
    const int mentions = asked("/tag/users/");
    const int posts = asked("/tag/feeds/10/");
    // A mention is no tag of a chat; the post look-up after it shows it would have been asked.
    QTest::keyClicks(editor, QStringLiteral("@mi see #30"));
    QTRY_VERIFY_WITH_TIMEOUT(asked("/tag/feeds/10/") > posts, WaitMs);
    QWidget* picker = editor->GetShapTagWidget();
    QTRY_VERIFY_WITH_TIMEOUT(picker->isVisible(), WaitMs);
    // The picker belongs to the chat window and is no window of its own, so both Escape keys can
    // be sent to the editor.
    QCOMPARE(picker->window(), chat.data());
    QCOMPARE(asked("/tag/users/"), mentions);
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    QVERIFY(chat->isVisible());
    QCOMPARE(editor->toPlainText(), QStringLiteral("@mi see #30"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!chat, WaitMs);
}

// A one-to-one window reads the partner's record and then the partner's presence as it opens, so
// that its title bar and every view of the partner show them up to date.
void ChatWindowTest::partnerReadOnOpen()
{
    SetServicePresence(kMina, QStringLiteral("left_seat"));
    // Two members make the room one-to-one; the default of three would make it a group room.
    const quint64 room = MakeRoom(1, {qint64(kMe), qint64(kMina)});
    const auto asked = [] {
        int count = 0;
        for (const RecordedRequest& r : Service().requests(ServiceRole::Auth, "GET"))
            count += r.path == "/v1/user/pcstatus/team/10" &&
                     QUrlQuery(QString::fromUtf8(r.query)).queryItemValue(QStringLiteral("users")) == "1002";
        return count;
    };
    const int before = asked();
    // The spy must exist before the window opens, or a change signalled during opening would be
    // missed.
    QSignalSpy profiles(SessionStore::GetInstance(), &SessionStore::sig_ProfileChanged);
    ChattingDlg* chat = ShowRoom(room);
    QVERIFY(chat);
    QTRY_COMPARE_WITH_TIMEOUT(asked(), before + 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(TeamPool::GetInstance()->GetUserPresence(10, kMina), QStringLiteral("left_seat"), WaitMs);
    // Other profiles may change meanwhile, so one signal for team 10 and Mina among them is
    // enough.
    QVERIFY(std::any_of(profiles.cbegin(), profiles.cend(), [](const QList<QVariant>& args) {
        return args.at(0).toULongLong() == 10 && args.at(1).toULongLong() == kMina;
    }));
    SetServicePresence(kMina, QStringLiteral("on_line"));
}

void ChatWindowTest::messageWindowClosedByMember_data()
{
    QTest::addColumn<bool>("picture"); // else the message's whole text
    QTest::newRow("the whole text") << false;
    QTest::newRow("the picture") << true;
}

// A window the list opens for a message is the member's to close; the list forgets it then, and the
// next click opens a new one.
void ChatWindowTest::messageWindowClosedByMember()
{
    QFETCH(bool, picture);
    ChattingDlg* chat = ShowRoom(MakeRoom(1));
    QVERIFY(chat);
    QVERIFY(LoadedOnce(chat, 1));
    MsgListView* list = chat->GetMsgListView();
    const QModelIndex message = list->GetModel()->index(list->GetModel()->rowCount() - 1);
    // Asks the list anew on each call, so it sees when the list has let a window go. value(0)
    // gives null for an empty list, where at(0) would be out of range.
    const auto window = [list, picture]() -> QWidget* {
        if (picture)
            return list->GetImageViewer();
        return list->GetLongMsgViews().value(0);
    };
    // The second round shows that a window closed once does not keep the next one from opening.
    for (int round = 0; round < 2; ++round) {
        if (picture)
            list->OpenPicture(message);
        else
            list->OpenLongText(message);
        QTRY_VERIFY_WITH_TIMEOUT(window(), WaitMs);
        // Closing has to delete the window, not just hide it, so the spy waits for destroyed. It
        // is attached before the close so that the signal cannot be missed.
        QSignalSpy gone(window(), &QObject::destroyed);
        window()->close();
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, WaitMs);
        QVERIFY(!window());
        QVERIFY(list->GetLongMsgViews().isEmpty());
    }
}

int main(int argc, char** argv)
{
    // Registers the compiled-in resources by hand, which Qt needs when they are linked from a
    // static library.
    Q_INIT_RESOURCE(Norvane);
    // The program is pointed at the loopback service before anything of it starts, so that no
    // request goes elsewhere.
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    RoomListView::ScrollStopMs = 20;
    // Declared before the test object and so destroyed after it: the program's run spans the whole
    // of qExec. If it cannot start, main returns 1 and no test runs.
    ProgramRun run(Service(), Idle());
    if (!run.Start())
        return 1;
    ChatWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chatwindow.moc"
