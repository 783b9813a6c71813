#include "RoomListTests.h"

#include "SavePicture.h"
#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "chat/ChattingDlg.h"
#include "chat/QuickChatListItem.h"
#include "chat/QuickChatListWidget.h"
#include "chat/QuickChatWidget.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListModel.h"
#include "chat/RoomListView.h"
#include "common/session/ShellServices.h"
#include "common/widgets/TabCountButton.h"
#include "routes/ContentState.h"
#include "routes/ServiceEvents.h"
#include "settings/MsgNotifyDlg.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr quint64 kMe = SessionFixture::DemoUser;
constexpr quint64 kMina = 1002;

int RowsOf(quint64 room)
{
    int rows = 0;
    for (const RoomInfo& listed : Rooms()->GetRoomListModel()->GetRooms())
        rows += listed.room == room;
    return rows;
}

int UnreadTotal()
{
    int total = 0;
    for (const RoomInfo& listed : Rooms()->GetRoomListModel()->GetRooms())
        total += listed.newcount;
    return total;
}

int TabCount()
{
    return MainWindow::GetInstance()->GetChangeView()->GetConversationTab()->badgeCount;
}

QList<MsgNotifyDlg*> Popups()
{
    QList<MsgNotifyDlg*> found;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (auto* popup = qobject_cast<MsgNotifyDlg*>(window))
            found.append(popup);
    return found;
}

QList<ChattingDlg*> ChatWindows()
{
    QList<ChattingDlg*> found;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (auto* chat = qobject_cast<ChattingDlg*>(window))
            found.append(chat);
    return found;
}

void ClosePopups()
{
    qDeleteAll(Popups());
}

// A room the member's list has not seen, with one message from the sender, made on the service
// as another member's client would; then the member's event poll is told of the message.
// A group room of the member and Mina that the service holds and no event has announced; the
// caller holds the state's lock.
quint64 AddRoomToState(QJsonObject& state, bool alertOn)
{
    const quint64 room = quint64(state.value(QStringLiteral("next_id")).toDouble());
    state.insert(QStringLiteral("next_id"), qint64(room + 1));
    QJsonArray rooms = state.value(QStringLiteral("rooms")).toArray();
    QJsonObject entry{
        {"id", qint64(room)}, {"team", 10}, {"name", ""}, {"users", QJsonArray{qint64(kMe), qint64(kMina)}}};
    if (!alertOn)
        entry.insert(QStringLiteral("alerts_off"), QJsonArray{qint64(kMe)});
    rooms.append(entry);
    state.insert(QStringLiteral("rooms"), rooms);
    return room;
}

quint64 AddUnannouncedRoom()
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    return AddRoomToState(service.state(), true);
}

// A message from the sender in the room, and the event that tells the member's client; the caller
// holds the state's lock.
void AddMessageToState(QJsonObject& state, quint64 room, quint64 sender)
{
    const quint64 msg = quint64(state.value(QStringLiteral("next_id")).toDouble());
    state.insert(QStringLiteral("next_id"), qint64(msg + 1));
    QJsonArray messages = state.value(QStringLiteral("messages")).toArray();
    messages.append(QJsonObject{
        {"id", qint64(msg)}, {"room", qint64(room)}, {"user", qint64(sender)}, {"time", 1767000000}, {"text", "Hi"}});
    state.insert(QStringLiteral("messages"), messages);
    const QJsonObject data{{"team", 10},
                           {"room", QString::number(room)},
                           {"msg", QString::number(msg)},
                           {"user", QString::number(sender)}};
    QueueEventInState(state, kMe, QJsonObject{{"type", "chat.message"}, {"chat", data}});
}

quint64 MakeRoomWithMessage(quint64 sender, bool alertOn)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    const quint64 room = AddRoomToState(state, alertOn);
    AddMessageToState(state, room, sender);
    return room;
}

// The room is renamed on the service without an event, and a message comes: only the room record
// the client reads for the message's notice carries the new name.
void RenameAndAddMessage(quint64 room, const QString& name, quint64 sender)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    int at = -1;
    QJsonObject entry = Entry(state, QStringLiteral("rooms"), room, &at);
    entry.insert(QStringLiteral("name"), name);
    PutEntry(state, QStringLiteral("rooms"), at, entry);
    AddMessageToState(state, room, sender);
}

// The member's client's POSTs to the edge whose path matches.
QList<RecordedRequest> EdgePosts(const QString& pattern)
{
    const QRegularExpression path(pattern);
    QList<RecordedRequest> out;
    for (const RecordedRequest& request : Service().requests(ServiceRole::Edge, "POST"))
        if (path.match(QString::fromUtf8(request.path)).hasMatch())
            out.append(request);
    return out;
}

QList<RecordedRequest> RoomRequests()
{
    return EdgePosts(QStringLiteral("^/v\\d+/room/\\d+$"));
}

// The typed chat messages the member's client sent.
QList<RecordedRequest> MessagePosts()
{
    return EdgePosts(QStringLiteral("^/v\\d+/message/\\d+/1$"));
}

} // namespace

// The room list of the signed-in demo member: loading, server events for rooms it has not listed,
// the room-name search and quick chat.
class RoomListServiceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void loadsTheDemoRooms();
    void unlistedRoomEvent_data();
    void unlistedRoomEvent();
    void messageIntoOpenWindow_data();
    void messageIntoOpenWindow();
    void roomListedWhileListLoads();
    void search_data();
    void search();
    void changeViewClearsConversationSearch();
    void quickChatOpensOneToOne();
    void fileSendResult_data();
    void fileSendResult();
};

void RoomListServiceTest::initTestCase()
{
    QVERIFY(SignIn());
    MainWindow::GetInstance()->ShowChangeView(true, false);
    QVERIFY(Rooms());
    QTRY_VERIFY_WITH_TIMEOUT(Rooms()->GetRoomListModel()->rowCount() >= 20, WaitMs);
}

void RoomListServiceTest::cleanup()
{
    ClosePopups();
    for (ChattingDlg* chat : ChatWindows())
        chat->close();
    QTRY_VERIFY(ChatWindows().isEmpty());
}

void RoomListServiceTest::cleanupTestCase()
{
    QuickChatWidget::GetInstance()->HideAndReset();
    QVERIFY(SignOut());
}

void RoomListServiceTest::loadsTheDemoRooms()
{
    const QVector<RoomInfo>& rooms = Rooms()->GetRoomListModel()->GetRooms();
    // Unread rooms first, the totals on the conversation tab.
    QVERIFY(rooms.first().newcount > 0);
    QCOMPARE(rooms.last().newcount, 0);
    QVERIFY(UnreadTotal() > 100);
    QTRY_COMPARE(TabCount(), UnreadTotal());
    int exited = 0;
    int groups = 0;
    for (const RoomInfo& room : rooms) {
        exited += room.state == 0;
        groups += room.roomtype == 2;
    }
    QCOMPARE(exited, 2);
    QVERIFY(groups >= 8);
    SavePicture(MainWindow::GetInstance()->GetChangeView(), QStringLiteral("roomlist"));
}

void RoomListServiceTest::unlistedRoomEvent_data()
{
    QTest::addColumn<quint64>("sender");
    QTest::addColumn<bool>("alertOn");
    QTest::addColumn<int>("popups");
    QTest::addColumn<int>("unread");
    // With the popup the room's window opens minimised (and may read the message at once).
    QTest::newRow("a colleague's message") << kMina << true << 1 << -1;
    QTest::newRow("the member's own, from another device") << kMe << true << 0 << 0;
    QTest::newRow("the room's alert is off") << kMina << false << 0 << 1;
}

void RoomListServiceTest::unlistedRoomEvent()
{
    QFETCH(quint64, sender);
    QFETCH(bool, alertOn);
    QFETCH(int, popups);
    QFETCH(int, unread);
    const int unreadBefore = UnreadTotal();
    const quint64 room = MakeRoomWithMessage(sender, alertOn);
    QTRY_COMPARE_WITH_TIMEOUT(RowsOf(room), 1, WaitMs);
    if (unread >= 0)
        QTRY_COMPARE_WITH_TIMEOUT(UnreadTotal(), unreadBefore + unread, WaitMs);
    QTRY_COMPARE(TabCount(), UnreadTotal());
    QTRY_COMPARE_WITH_TIMEOUT(Popups().size(), popups, WaitMs);
    QCOMPARE(Rooms()->GetChattingDlg(room) != nullptr, popups > 0);
    // The full list arriving later lists the room once.
    QSignalSpy reloaded(Rooms()->GetRoomListModel(), &QAbstractItemModel::modelReset);
    Rooms()->RequestRoomList();
    QTRY_COMPARE_WITH_TIMEOUT(reloaded.count(), 1, WaitMs);
    QCOMPARE(RowsOf(room), 1);
    QCOMPARE(Popups().size(), popups);
}

void RoomListServiceTest::messageIntoOpenWindow_data()
{
    QTest::addColumn<quint64>("sender");
    QTest::addColumn<bool>("active"); // the room's window is the active window
    QTest::addColumn<int>("popups");
    QTest::newRow("a colleague's, the window in the background") << kMina << false << 1;
    QTest::newRow("a colleague's, the window active") << kMina << true << 0;
    QTest::newRow("the member's own, the window in the background") << kMe << false << 0;
}

// A message into a room whose window is open pops up only when it is another member's and the
// member is looking elsewhere.
void RoomListServiceTest::messageIntoOpenWindow()
{
    QFETCH(quint64, sender);
    QFETCH(bool, active);
    QFETCH(int, popups);
    ChattingDlg* chat = ShowRoom(AddUnannouncedRoom());
    QVERIFY(chat);
    // The platform activates a window as it shows; the member then looks at it or elsewhere.
    QVERIFY(QTest::qWaitForWindowActive(chat));
    QApplication::setActiveWindow(active ? chat : nullptr);
    QCOMPARE(chat->isActiveWindow(), active);
    const QString name = QStringLiteral("Notice %1").arg(QTest::currentDataTag());
    RenameAndAddMessage(chat->GetRoomInfo().room, name, sender);
    // The window takes the name from the record it is given just before the popup is decided.
    QTRY_COMPARE_WITH_TIMEOUT(chat->GetRoomInfo().name, name, WaitMs);
    QCOMPARE(chat->isActiveWindow(), active);
    QCOMPARE(Popups().size(), popups);
}

// The full list's answer left the service before an event listed a new room: the room and its
// unread count stay; the reload sets the head bar's count to 0 meanwhile, never the tab's.
void RoomListServiceTest::roomListedWhileListLoads()
{
    QTRY_COMPARE(TabCount(), UnreadTotal());
    const int tabBefore = TabCount();
    QVERIFY(tabBefore > 0);
    ServiceFault stale;
    stale.hold = true;
    stale.status = 200;
    stale.body = QByteArrayLiteral(R"({"rooms":[]})");
    stale.times = 1;
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/rooms.*"), stale);
    const auto listRequests = [] {
        int count = 0;
        for (const RecordedRequest& r : Service().requests(ServiceRole::Edge, "GET"))
            count += r.path.contains("/rooms");
        return count;
    };
    const int asked = listRequests();
    Rooms()->RequestRoomList();
    QTRY_VERIFY_WITH_TIMEOUT(listRequests() > asked, WaitMs);
    QCOMPARE(TabCount(), tabBefore);
    const quint64 room = MakeRoomWithMessage(kMina, false);
    QTRY_COMPARE_WITH_TIMEOUT(RowsOf(room), 1, WaitMs);
    QSignalSpy reloaded(Rooms()->GetRoomListModel(), &QAbstractItemModel::modelReset);
    Service().service().releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(reloaded.count(), 1, WaitMs);
    QCOMPARE(RowsOf(room), 1);
    QCOMPARE(UnreadTotal(), 1);
    QTRY_COMPARE(TabCount(), 1);
    // The real list comes back for the tests after this one.
    Rooms()->RequestRoomList();
    QTRY_VERIFY_WITH_TIMEOUT(Rooms()->GetRoomListModel()->rowCount() >= 20, WaitMs);
    QCOMPARE(RowsOf(room), 1);
}

void RoomListServiceTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("results");
    QTest::addColumn<bool>("inTitle");
    QTest::newRow("room name, any case") << "nIGHT" << 1 << true;
    // The twelfth of fourteen names: past what the title shows.
    QTest::newRow("a member further down than the title shows") << "yuna park" << 1 << false;
    QTest::newRow("nothing") << "zzqq" << 0 << false;
}

void RoomListServiceTest::search()
{
    QFETCH(QString, text);
    QFETCH(int, results);
    QFETCH(bool, inTitle);
    auto* edit = Rooms()->findChild<QLineEdit*>(QStringLiteral("searchEdit_"));
    auto* list = Rooms()->findChild<RoomListView*>(QStringLiteral("searchList_"));
    QVERIFY(edit && list);
    edit->setText(text);
    if (results == 0) {
        QVERIFY(!list->isVisible());
        return;
    }
    QVERIFY(list->isVisible());
    const RoomListModel* found = list->GetModel();
    QCOMPARE(found->rowCount(), results);
    const RoomInfo& first = found->GetRooms().first();
    QCOMPARE(found->TitleOf(first).contains(text, Qt::CaseInsensitive), inTitle);
    QVERIFY(inTitle || found->MemberNamesOf(first).contains(text, Qt::CaseInsensitive));
    // Choosing a result hides the list.
    emit list->doubleClicked(found->index(0));
    QVERIFY(!list->isVisible());
    edit->clear();
}

// The change view treats the conversation search as it treats the colleague search: choosing the
// view clears it, and Escape clears its text before it closes anything.
void RoomListServiceTest::changeViewClearsConversationSearch()
{
    ChangeViewWidget* view = MainWindow::GetInstance()->GetChangeView();
    auto* edit = Rooms()->findChild<QLineEdit*>(QStringLiteral("searchEdit_"));
    QVERIFY(view && edit && Rooms()->isVisible());
    edit->setText(QStringLiteral("night"));
    view->OnSelectView(ChangeViewWidget::ConversationView);
    QCOMPARE(edit->text(), QString());
    edit->setText(QStringLiteral("night"));
    view->OnEscapeKeyPressed();
    QCOMPARE(edit->text(), QString());
    QVERIFY(view->isVisible());
}

void RoomListServiceTest::quickChatOpensOneToOne()
{
    QuickChatWidget* quick = QuickChatWidget::GetInstance();
    quick->ResetAndShow();
    QCOMPARE(quick->size(), QSize(400, 90));
    QTest::keyClicks(quick->GetInputEdit(), QStringLiteral("mina p"));
    QuickChatListWidget* list = quick->GetList();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(quick->size(), QSize(400, 400));
    QCOMPARE(list->Row(0)->name, QStringLiteral("Mina Park"));
    QVERIFY(list->Row(0)->isSelected());
    SavePicture(quick, QStringLiteral("quickchat"));
    const int before = RoomRequests().size();
    QTest::keyClick(quick, Qt::Key_Return);
    QVERIFY(!quick->isVisible());
    QCOMPARE(quick->GetInputEdit()->text(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(RoomRequests().size(), before + 1, WaitMs);
    const QJsonObject body = QJsonDocument::fromJson(RoomRequests().last().body).object();
    QCOMPARE(body.value(QStringLiteral("users")).toArray().size(), 1);
}

void RoomListServiceTest::fileSendResult_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("target"); // 0: the listed room, 1: one the list doesn't hold yet, 2: unknown
    QTest::addColumn<bool>("written");
    QTest::newRow("finished send") << 1 << 0 << true;
    QTest::newRow("other result") << 0 << 0 << false;
    // The list loads when it is first shown: a send from a window opened elsewhere still reports.
    QTest::newRow("member's room the list doesn't hold yet") << 1 << 1 << true;
    QTest::newRow("room unknown to the service") << 1 << 2 << false;
}

void RoomListServiceTest::fileSendResult()
{
    QFETCH(int, result);
    QFETCH(int, target);
    QFETCH(bool, written);
    // The one-to-one room as the directory opens it: by its member, not by its id.
    Rooms()->OpenChatRoom(10, 0, QString(), {}, QVector<quint64>{kMina});
    QTRY_COMPARE_WITH_TIMEOUT(ChatWindows().size(), 1, WaitMs);
    const quint64 oneToOne = ChatWindows().first()->GetRoomIndex();
    QVERIFY(oneToOne != 0);
    const quint64 room = target == 0 ? oneToOne : target == 1 ? AddUnannouncedRoom() : 987654;
    // On a busy machine the room the previous test made may not be listed yet; the listed room's
    // row wants it in the list.
    if (target == 0) {
        Rooms()->RefreshRoom(room);
        QTRY_VERIFY_WITH_TIMEOUT(Rooms()->HasRoom(room), WaitMs);
    } else {
        QVERIFY(!Rooms()->HasRoom(room));
    }
    const int before = MessagePosts().size();
    const QString listing = QStringLiteral("[Docs]\n    notes.txt\n");
    ShellServices::GetInstance()->PostFileSendResult(result, room, QStringLiteral("Mina Park"), listing);
    // A finished send into the listed room follows as a marker, so a line that is never written
    // is seen without waiting for a time.
    if (!written)
        ShellServices::GetInstance()->PostFileSendResult(1, oneToOne, QStringLiteral("Mina Park"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(MessagePosts().size(), before + 1, WaitMs);
    const RecordedRequest post = MessagePosts().last();
    const quint64 postedRoom = written ? room : oneToOne;
    QVERIFY(QString::fromUtf8(post.path).contains(QStringLiteral("/message/%1/1").arg(postedRoom)));
    QVERIFY(Rooms()->HasRoom(postedRoom));
    const QString text = QJsonDocument::fromJson(post.body).object().value(QStringLiteral("content")).toString();
    QCOMPARE(text.startsWith(QStringLiteral("[FileSend] complete (")), true);
    QCOMPARE(text.contains(QStringLiteral("-> Mina Park)\n========================")), true);
    QCOMPARE(text.contains(listing), written);
}

QObject* NewRoomListServiceTest()
{
    return new RoomListServiceTest;
}

#include "tst_roomlistservice.moc"
