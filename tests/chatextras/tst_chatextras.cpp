#include "BoxAnswerer.h"
#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramSession.h"
#include "ProgramTestSetup.h"
#include "SessionFixture.h"

#include "app/MainWindow.h"
#include "chat/ChattingDlg.h"
#include "chat/MsgListItemDelegate.h"
#include "chat/MsgListView.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListModel.h"
#include "chat/RoomListView.h"
#include "chat/RoomMaxUserCount.h"
#include "chat/RoomMenuWidget.h"
#include "chat/RoomNameChangeDlg.h"
#include "chat/UserListWidget.h"
#include "chat/UserListWidgetItem.h"
#include "common/foundation/FileHold.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MemberPickerDlg.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "directory/DepartmentDlg.h"
#include "directory/DepartmentTree.h"
#include "directory/DepartmentTreeItem.h"
#include "routes/ContentState.h"
#include "routes/ServiceEvents.h"
#include "search/RoomSearchWidget.h"
#include "search/SearchRetMsgList.h"
#include "storage/MyCloudDlg.h"
#include "storage/MyCloudTreeWidget.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMimeData>
#include <QMutexLocker>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace {

constexpr int WaitMs = SessionFixture::WaitMs;
constexpr quint64 kMe = SessionFixture::DemoUser;
constexpr quint64 kMina = 1002;
constexpr quint64 kArun = 1003;
constexpr quint64 kLena = 1004;
// A member of another team: the service refuses to invite them.
constexpr quint64 kStranger = 2000;
// The demo's one-to-one room with Mina Ivanova of Harbour Logistics, a team besides the demo team.
constexpr quint64 kHarbourRoom = 724;

// A room of team 10 with the demo member and the others, holding the texts from Mina; a group room
// unless it has one other member. The messages' ids count up from firstId when it is given.
quint64 AddRoom(const QVector<quint64>& others, const QStringList& texts = {}, int roomType = 0, quint64 firstId = 0)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    const quint64 room = NewId(state);
    QJsonArray users{qint64(kMe)};
    for (quint64 user : others)
        users.append(qint64(user));
    QJsonArray rooms = state.value(QStringLiteral("rooms")).toArray();
    QJsonObject entry{{"id", qint64(room)}, {"team", 10}, {"name", QString()}, {"users", users}};
    if (roomType)
        entry.insert(QStringLiteral("roomtype"), roomType);
    rooms.append(entry);
    state.insert(QStringLiteral("rooms"), rooms);
    QJsonArray messages = state.value(QStringLiteral("messages")).toArray();
    for (int i = 0; i < texts.size(); ++i)
        messages.append(QJsonObject{{"id", qint64(firstId ? firstId + quint64(i) : NewId(state))},
                                    {"room", qint64(room)},
                                    {"user", qint64(kMina)},
                                    {"time", 1767000000 + i},
                                    {"text", texts.at(i)}});
    state.insert(QStringLiteral("messages"), messages);
    return room;
}

ChattingDlg* Open(quint64 room)
{
    ChattingDlg* chat = ShowRoom(room);
    // The first page is in once the loading rows are gone.
    if (chat && !QTest::qWaitFor([chat] { return chat->GetMsgListView()->GetModel()->rowCount() > 0; }, WaitMs))
        return nullptr;
    return chat;
}

int CountRequests(ServiceRole role, const QByteArray& method, const QByteArray& pathPart)
{
    int count = 0;
    for (const RecordedRequest& r : Service().requests(role, method))
        count += r.path.contains(pathPart);
    return count;
}

// The chat's notice rows.
int Notices(ChattingDlg* chat)
{
    int count = 0;
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row)
        count += model->GetMsg(model->index(row))->type == RowNotice;
    return count;
}

const msg_info* RowOf(ChattingDlg* chat, const std::function<bool(const msg_info&)>& match)
{
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (const msg_info* m = model->GetMsg(model->index(row)); m && match(*m))
            return m;
    return nullptr;
}

QModelIndex IndexOf(ChattingDlg* chat, const msg_info* message)
{
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->GetMsg(model->index(row)) == message)
            return model->index(row);
    return QModelIndex();
}

// A file of the size without writing its bytes; size -1 makes a folder.
QString MakeFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.filePath(name);
    if (size < 0) {
        QDir(dir.path()).mkdir(name);
        return path;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return QString();
    return path;
}

// The demo member has left the room on the service's side.
void MarkLeftOnService(quint64 room)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    QJsonArray rooms = state.value(QStringLiteral("rooms")).toArray();
    for (int i = 0; i < rooms.size(); ++i) {
        QJsonObject entry = rooms.at(i).toObject();
        if (quint64(entry.value(QStringLiteral("id")).toDouble()) != room)
            continue;
        QJsonArray left = entry.value(QStringLiteral("left")).toArray();
        if (!left.contains(qint64(kMe)))
            left.append(qint64(kMe));
        entry.insert(QStringLiteral("left"), left);
        rooms.replace(i, entry);
    }
    state.insert(QStringLiteral("rooms"), rooms);
}

// The demo member leaves the room from another client: the service says so with its event.
void LeaveElsewhere(quint64 room)
{
    MarkLeftOnService(room);
    const QJsonObject chat{{"team", 10}, {"room", QString::number(room)}, {"user", QString::number(kMe)}};
    QueueServiceEvent(Service().service(), kMe, QJsonObject{{"type", "chat.detach"}, {"chat", chat}});
}

// The demo member leaves the room on the service's side, and the room list learns it, so that no
// later invitation finds it as the room of the same members.
bool LeaveQuietly(quint64 room)
{
    MarkLeftOnService(room);
    Rooms()->RefreshRoom(room);
    return QTest::qWaitFor([room] { return Rooms()->GetRoomInfo(room) && Rooms()->GetRoomInfo(room)->state == 0; },
                           WaitMs);
}

// A file at the top of the demo member's cloud storage of team 10, beside its two folders, in place
// of any other of that name; without a name, the file is taken away again.
void SetCloudFile(const QString& id, const QString& name)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    QJsonObject storage = service.state().value(QStringLiteral("storage")).toObject();
    QJsonObject team = storage.value(QStringLiteral("10")).toObject();
    QJsonArray entries = team.value(QStringLiteral("entries")).toArray();
    for (int i = entries.size() - 1; i >= 0; --i)
        if (entries.at(i).toObject().value(QStringLiteral("id")).toString() == id ||
            (!name.isEmpty() && entries.at(i).toObject().value(QStringLiteral("name")).toString() == name))
            entries.removeAt(i);
    if (!name.isEmpty())
        entries.append(QJsonObject{{"id", id},
                                   {"parent", ""},
                                   {"name", name},
                                   {"type", "normal"},
                                   {"size", 50},
                                   {"time", 1766000900},
                                   {"modified", 1766000900}});
    team.insert(QStringLiteral("entries"), entries);
    storage.insert(QStringLiteral("10"), team);
    service.state().insert(QStringLiteral("storage"), storage);
}

// The contents of the file messages posted since the count of earlier message posts.
QStringList PostedContents(int after)
{
    QStringList contents;
    const QList<RecordedRequest> posts = Service().requests(ServiceRole::Edge, "POST");
    int seen = 0;
    for (const RecordedRequest& r : posts) {
        if (!r.path.contains("/message/"))
            continue;
        if (seen++ >= after)
            contents << QJsonDocument::fromJson(r.body).object().value(QStringLiteral("content")).toString();
    }
    return contents;
}

DepartmentTree* DirectoryTree()
{
    DepartmentDlg* directory = DepartmentDlg::OfSession();
    return directory ? directory->Tree() : nullptr;
}

// The directory tree's row of the member or department of the team, outside the favourites.
QTreeWidgetItem* TreeRow(DepartmentTree* tree, int type, quint64 team, quint64 index)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const TreeItemData* data = DepartmentTreeItem::DataOf(*it);
        if (data && data->type == type && data->team == team && data->index == index && !data->inFavorites)
            return *it;
    }
    return nullptr;
}

// The service has an event of the type about the room waiting for the member's client.
bool EventQueuedFor(quint64 user, const QString& type, quint64 room)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    const QJsonObject queues = service.state().value(QStringLiteral("event_queue")).toObject();
    for (const QJsonValue& value : queues.value(QString::number(user)).toArray()) {
        const QJsonObject event = value.toObject();
        if (event.value(QStringLiteral("type")).toString() == type &&
            event.value(QStringLiteral("chat")).toObject().value(QStringLiteral("room")).toString() ==
                QString::number(room))
            return true;
    }
    return false;
}

quint64 ServiceRoomCount()
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    return quint64(service.state().value(QStringLiteral("rooms")).toArray().size());
}

} // namespace

// What the chat window does with its room as a whole and with files, against the demo service.
class ChatExtrasTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void uploadLimits_data();
    void uploadLimits();
    void cancelRemovesRowAndNextStarts();
    void uploadedFileShowsAsItsMessage_data();
    void uploadedFileShowsAsItsMessage();
    void invitations_data();
    void invitations();
    void oneToOneInvitationOpensNewRoom();
    void invitedBackAfterLeaving();
    void cloudFiles_data();
    void cloudFiles();
    void memberDrops_data();
    void memberDrops();
    void rename_data();
    void rename();
    void searchPagesUntilShortPage_data();
    void searchPagesUntilShortPage();
    void previewSendJoinsUploadQueue();
    void clearCacheKeepsQueuedPicture();
    void vanishedQueuedFileIsNamed();
    void clearCacheDuringPictureUpload();
    void pastedPictureHeldUntilRelayAnswers();
    void leavingClosesWindowAndHidesRoom();
    void sideMenuListsMembers();
    void leftElsewhereUnderOwnDialog_data();
    void leftElsewhereUnderOwnDialog();
};

void ChatExtrasTest::initTestCase()
{
    QVERIFY(SignInToRoomList());
}

void ChatExtrasTest::cleanup()
{
    Service().service().clearFaults();
    RoomMaxUserCount = DefaultRoomMaxUserCount;
    const auto windows = [] {
        QList<QPointer<QWidget>> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ChattingDlg*>(window) || qobject_cast<RoomSearchWidget*>(window))
                found.append(window);
        return found;
    };
    // A window left uploading by a failed test asks first; the answer is yes.
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<MsgBox*>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Yes);
    });
    answerer.start(5);
    for (const QPointer<QWidget>& window : windows())
        if (window)
            window->close();
    QTRY_VERIFY_WITH_TIMEOUT(windows().isEmpty(), WaitMs);
}

void ChatExtrasTest::cleanupTestCase()
{
    QVERIFY(SignOutProgram());
}

void ChatExtrasTest::uploadLimits_data()
{
    QTest::addColumn<QVector<qint64>>("sizes"); // -1: a folder
    QTest::addColumn<QVector<quint64>>("others");
    QTest::addColumn<bool>("uploads");
    const QVector<qint64> eleven(11, 10);
    QVector<qint64> oneTooLarge(9, 10);
    oneTooLarge.append(ChattingDlg::MaxUploadFileSize + 1);
    QTest::newRow("11 files, one-to-one room: one offer") << eleven << QVector<quint64>{kMina} << false;
    QTest::newRow("11 files, group room: an offer to every member")
        << eleven << QVector<quint64>{kMina, kArun} << false;
    QTest::newRow("a folder among files") << QVector<qint64>{10, -1, 10} << QVector<quint64>{kMina, kArun} << false;
    QTest::newRow("10 files, one of 104,857,601 bytes") << oneTooLarge << QVector<quint64>{kMina, kArun} << false;
    QTest::newRow("exactly 104,857,600 bytes is uploaded")
        << QVector<qint64>{ChattingDlg::MaxUploadFileSize} << QVector<quint64>{kMina, kArun} << true;
}

void ChatExtrasTest::uploadLimits()
{
    QFETCH(QVector<qint64>, sizes);
    QFETCH(QVector<quint64>, others);
    QFETCH(bool, uploads);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList files;
    for (int i = 0; i < sizes.size(); ++i)
        files << MakeFile(dir, QStringLiteral("file%1.bin").arg(i), sizes.at(i));
    QVERIFY(!files.contains(QString()));
    ChattingDlg* chat = Open(AddRoom(others));
    QVERIFY(chat);
    // Members off their PCs: no transfer session is left pairing with the relay, to fail with a
    // box during a later test.
    ServiceFault offline;
    offline.status = 404;
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/relay/.*"), offline);
    const int relays = CountRequests(ServiceRole::Edge, "POST", "/relay/");
    const int stored = CountRequests(ServiceRole::File, "POST", "/files/premium/");
    const int storageReads = CountRequests(ServiceRole::Edge, "GET", "/storage/");
    chat->UploadFiles(files);
    if (uploads) {
        // The upload row is there and the file on its way; it is cancelled rather than awaited.
        const msg_info* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = RowOf(chat, [](const msg_info& m) { return m.type == RowUploadFile; })) &&
                                     chat->IsUploading(),
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(chat->GetUploadState().done > 0, WaitMs);
        QVERIFY(chat->GetUploadState().total >= ChattingDlg::MaxUploadFileSize);
        QCOMPARE(CountRequests(ServiceRole::Edge, "POST", "/relay/"), relays);
        chat->OnFileUploadCancel(IndexOf(chat, row));
        QVERIFY(!chat->IsUploading());
        QVERIFY(!RowOf(chat, [](const msg_info& m) { return m.type == RowUploadFile; }));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(CountRequests(ServiceRole::Edge, "POST", "/relay/"), relays + others.size(), WaitMs);
    // More than ten files are not even checked against the storage.
    QCOMPARE(CountRequests(ServiceRole::Edge, "GET", "/storage/") > storageReads, sizes.size() <= 10);
    // The run's notice, then one for every member off a PC.
    QTRY_COMPARE_WITH_TIMEOUT(Notices(chat), 1 + others.size(), WaitMs);
    QCOMPARE(CountRequests(ServiceRole::File, "POST", "/files/premium/"), stored);
    QVERIFY(!chat->IsUploading());
}

void ChatExtrasTest::cancelRemovesRowAndNextStarts()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Small: the held answer, not the size, keeps the upload running until the cancel.
    const QString first = MakeFile(dir, QStringLiteral("first.bin"), 64 << 10);
    const QString second = MakeFile(dir, QStringLiteral("second.txt"), 100);
    const QString third = MakeFile(dir, QStringLiteral("third.txt"), 100);
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}));
    QVERIFY(chat);
    // The service holds its answer to the first upload, so it is still running when the member
    // cancels it.
    ServiceFault held;
    held.hold = true;
    held.times = 1;
    Service().service().setFault(ServiceRole::File, "POST", QStringLiteral("/v\\d+/files/premium/.*"), held);
    const int posts = CountRequests(ServiceRole::Edge, "POST", "/message/");
    const int uploads = CountRequests(ServiceRole::File, "POST", "/files/premium/");
    QVERIFY(chat->UploadFiles({first, second}));
    const auto uploadRow = [chat](const QString& path) {
        return RowOf(chat, [path](const msg_info& m) { return m.type == RowUploadFile && m.content == path; });
    };
    const auto fileRow = [chat](const QString& name) {
        return RowOf(chat, [name](const msg_info& m) { return m.type == MsgFile && m.file.name == name; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(uploadRow(first), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(CountRequests(ServiceRole::File, "POST", "/files/premium/"), uploads + 1, WaitMs);
    MsgListView* list = chat->GetMsgListView();
    QTRY_VERIFY(!list->GetDelegate()->CancelMarkRect(IndexOf(chat, uploadRow(first))).isNull());
    const QPoint mark = list->GetDelegate()->CancelMarkRect(IndexOf(chat, uploadRow(first))).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, mark);
    QTRY_VERIFY_WITH_TIMEOUT(!uploadRow(first), WaitMs);
    // The next file is answered while the cancelled one is still held.
    QTRY_VERIFY_WITH_TIMEOUT(fileRow(QStringLiteral("second.txt")), WaitMs);
    QVERIFY(!RowOf(chat, [](const msg_info& m) { return m.type == RowUploadFailed; }));
    QTRY_VERIFY(!chat->IsUploading());

    // The service answers the cancelled upload now. An upload after it proves that answer would
    // have come: the cancelled file is not posted into the room, and the window's run is not ended
    // by it.
    Service().service().releaseHeld();
    QVERIFY(chat->UploadFiles({third}));
    QTRY_VERIFY_WITH_TIMEOUT(fileRow(QStringLiteral("third.txt")), WaitMs);
    QTRY_VERIFY(!chat->IsUploading());
    QCOMPARE(CountRequests(ServiceRole::Edge, "POST", "/message/"), posts + 2);
    QVERIFY(!fileRow(QStringLiteral("first.bin")));
}

void ChatExtrasTest::uploadedFileShowsAsItsMessage_data()
{
    QTest::addColumn<quint64>("room"); // 0: a new room of the demo team
    QTest::newRow("a room of the demo team") << quint64(0);
    QTest::newRow("a one-to-one room of another team") << kHarbourRoom;
}

// The file message that follows an upload names the stored file, so that its row shows the file
// in view at the end of the list instead of taking no space.
void ChatExtrasTest::uploadedFileShowsAsItsMessage()
{
    QFETCH(quint64, room);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = MakeFile(dir, QStringLiteral("route report.bin"), 256 << 10);
    ChattingDlg* chat = Open(room ? room : AddRoom({kMina}));
    QVERIFY(chat);
    QVERIFY(chat->UploadFiles({path}));
    const auto shown = [chat] {
        return RowOf(chat, [](const msg_info& m) {
            return m.type == MsgFile && m.file.name == QLatin1String("route report.bin");
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown(), WaitMs);
    const msg_info* file = shown();
    QCOMPARE(file->file.size, quint64(256 << 10));
    QVERIFY(file->file.owner != kAllOnesId);
    QVERIFY(!RowOf(chat, [](const msg_info& m) { return m.type == RowUploadFile || m.type == RowUploadFailed; }));
    QTRY_VERIFY(!chat->IsUploading());
    MsgListView* list = chat->GetMsgListView();
    const QModelIndex row = IndexOf(chat, file);
    QVERIFY(list->sizeHintForIndex(row).height() > 0);
    QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(row)));
}

void ChatExtrasTest::invitations_data()
{
    QTest::addColumn<int>("maxUsers");
    QTest::addColumn<QVector<quint64>>("selected");
    QTest::addColumn<int>("status"); // a fault answered instead; 0: none
    QTest::addColumn<int>("answer"); // to the question about the refused member
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QVector<quint64>>("members"); // the room's other members afterwards
    QTest::addColumn<bool>("existing");            // a group room of the demo member, Mina and Lena exists
    // A group room of the demo member and Mina; no listed room holds Mina and Lena.
    const QVector<quint64> start{kMina};
    const QVector<quint64> joined{kMina, kLena};
    QTest::newRow("the member count counts the whole selection")
        << 3 << QVector<quint64>{kLena, kMina} << 0 << 0
        << QStringList{QStringLiteral("You can not invite more than 3 people.")} << start << false;
    QTest::newRow("one under the count passes")
        << 3 << QVector<quint64>{kLena} << 0 << 0 << QStringList() << joined << false;
    QTest::newRow("only members already in the room: nothing is sent")
        << 100 << QVector<quint64>{kMe, kMina} << 0 << 0 << QStringList() << start << false;
    QTest::newRow("403, every invitee refused")
        << 100 << QVector<quint64>{kStranger} << 0 << 0 << QStringList{QStringLiteral("This user can not be invited.")}
        << start << false;
    QTest::newRow("403, the rest invited after yes")
        << 100 << QVector<quint64>{kStranger, kLena} << 0 << int(QMessageBox::Yes)
        << QStringList{QStringLiteral("Someone can not be invited. Are you sure you want to proceed except this user?")}
        << joined << false;
    QTest::newRow("403, no keeps the room")
        << 100 << QVector<quint64>{kStranger, kLena} << 0 << int(QMessageBox::No)
        << QStringList{QStringLiteral("Someone can not be invited. Are you sure you want to proceed except this user?")}
        << start << false;
    QTest::newRow("403, yes, and a room of those members exists: it opens")
        << 100 << QVector<quint64>{kStranger, kLena} << 0 << int(QMessageBox::Yes)
        << QStringList{QStringLiteral("Someone can not be invited. Are you sure you want to proceed except this user?")}
        << start << true;
    QTest::newRow("413") << 100 << QVector<quint64>{kLena} << 413 << 0
                         << QStringList{QStringLiteral("Too many users in room.")} << start << false;
}

void ChatExtrasTest::invitations()
{
    QFETCH(int, maxUsers);
    QFETCH(QVector<quint64>, selected);
    QFETCH(int, status);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QVector<quint64>, members);
    QFETCH(bool, existing);
    const quint64 other = existing ? AddRoom({kMina, kLena}, {}, 2) : 0;
    if (other) {
        Rooms()->RefreshRoom(other);
        QTRY_VERIFY_WITH_TIMEOUT(Rooms()->HasRoom(other), WaitMs);
    }
    const quint64 room = AddRoom({kMina}, {}, 2);
    ChattingDlg* chat = Open(room);
    QVERIFY(chat);
    RoomMaxUserCount = maxUsers;
    if (status) {
        ServiceFault fault;
        fault.status = status;
        Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/room/join/.*"), fault);
    }
    const int joins = CountRequests(ServiceRole::Edge, "POST", "/room/join/");
    QStringList seen;
    if (!boxes.isEmpty())
        WhenBoxShows([&seen, answer](MsgBox* box) {
            seen << MsgBoxText(box);
            box->done(answer ? answer : QMessageBox::Ok);
        });
    chat->InviteUsers(selected, chat);
    const bool sends = (boxes.isEmpty() || !boxes.first().startsWith(QStringLiteral("You can not"))) &&
                       selected != QVector<quint64>{kMe, kMina};
    if (sends)
        QTRY_VERIFY_WITH_TIMEOUT(CountRequests(ServiceRole::Edge, "POST", "/room/join/") > joins, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(seen, boxes, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(chat->GetRoomInfo().users, members, WaitMs);
    // Every box has been answered: none waits for a test that has moved on.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (other) {
        // The existing room opens instead of a second request.
        QTRY_VERIFY_WITH_TIMEOUT(Rooms()->GetChattingDlg(other), WaitMs);
        QCOMPARE(CountRequests(ServiceRole::Edge, "POST", "/room/join/"), joins + 1);
        QVERIFY(LeaveQuietly(other));
    }
    QVERIFY(LeaveQuietly(room));
}

void ChatExtrasTest::oneToOneInvitationOpensNewRoom()
{
    ChattingDlg* chat = Open(AddRoom({kArun}, {}, 1));
    QVERIFY(chat);
    const quint64 rooms = ServiceRoomCount();
    chat->InviteUsers({kLena}, chat);
    QTRY_COMPARE_WITH_TIMEOUT(ServiceRoomCount(), rooms + 1, WaitMs);
    const auto madeWindow = [chat] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* other = qobject_cast<ChattingDlg*>(window);
            QVector<quint64> users = other && other != chat ? other->GetRoomInfo().users : QVector<quint64>();
            std::sort(users.begin(), users.end());
            if (users == QVector<quint64>{kArun, kLena})
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(madeWindow(), WaitMs);
    // The window is the service's new room, not another one made for the same members.
    QCOMPARE(ServiceRoomCount(), rooms + 1);
    QCOMPARE(chat->GetRoomInfo().users, QVector<quint64>{kArun});
}

// A member who left a group room and is invited again is back in it, and their client is told.
void ChatExtrasTest::invitedBackAfterLeaving()
{
    const quint64 room = AddRoom({kMina}, {}, 2);
    LoopbackService& service = Service().service();
    const auto leftOnService = [&service, room] {
        QMutexLocker lock(&service.stateMutex());
        return Entry(service.state(), QStringLiteral("rooms"), room).value(QStringLiteral("left")).toArray();
    };
    {
        QMutexLocker lock(&service.stateMutex());
        int at = -1;
        QJsonObject entry = Entry(service.state(), QStringLiteral("rooms"), room, &at);
        entry.insert(QStringLiteral("left"), QJsonArray{qint64(kLena)});
        PutEntry(service.state(), QStringLiteral("rooms"), at, entry);
    }
    ChattingDlg* chat = Open(room);
    QVERIFY(chat);
    chat->InviteUsers({kLena}, chat);
    QTRY_COMPARE_WITH_TIMEOUT(chat->GetRoomInfo().users, (QVector<quint64>{kMina, kLena}), WaitMs);
    QCOMPARE(leftOnService(), QJsonArray());
    QVERIFY(EventQueuedFor(kLena, QStringLiteral("chat.join"), room));
    QVERIFY(EventQueuedFor(kMina, QStringLiteral("chat.join"), room));
    QVERIFY(LeaveQuietly(room));
}

void ChatExtrasTest::cloudFiles_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("dropped"); // else the picker's attach button
    QTest::addColumn<int>("status");   // a fault answered to the file message; 0: none
    QTest::addColumn<bool>("removed"); // the file is taken out of the storage once it is listed
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("sent"); // file messages naming the stored file
    QTest::addColumn<QString>("notice");
    QTest::newRow("attach button: a file message naming the stored file")
        << QStringList{"notes.txt"} << false << 0 << false << QStringList() << 1 << QString();
    QTest::newRow("dropped with a folder: the folder is refused, the file sent")
        << QStringList{"Documents", "notes.txt"} << true << 0 << false << QStringList{"Folders can not be added."} << 1
        << QString();
    QTest::newRow("refused by the service: a notice, not silence")
        << QStringList{"notes.txt"} << false << 500 << false << QStringList() << 1
        << QStringLiteral("A file from the cloud could not be sent.");
    QTest::newRow("deleted from the cloud meanwhile: a notice")
        << QStringList{"notes.txt"} << false << 0 << true << QStringList() << 1
        << QStringLiteral("A file from the cloud could not be sent.");
}

void ChatExtrasTest::cloudFiles()
{
    QFETCH(QStringList, selected);
    QFETCH(bool, dropped);
    QFETCH(int, status);
    QFETCH(bool, removed);
    QFETCH(QStringList, boxes);
    QFETCH(int, sent);
    QFETCH(QString, notice);
    // A file of its own each time: one an earlier message shows is no longer only the cloud's.
    static int files = 0;
    const QString id = QStringLiteral("s-notes%1").arg(++files);
    SetCloudFile(id, QStringLiteral("notes.txt"));
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}));
    QVERIFY(chat);
    auto* button = chat->findChild<QSkinButton*>(QStringLiteral("cloudButton_"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<MyCloudDlg> cloud = qobject_cast<MyCloudDlg*>(chat->GetCloudDlg());
    QVERIFY(cloud);
    // A second press brings the open picker forward instead of opening another.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(chat->GetCloudDlg(), cloud.data());
    MyCloudTreeWidget* tree = cloud->GetTree();
    QTRY_VERIFY_WITH_TIMEOUT(!cloud->IsBusy() && tree->topLevelItemCount() == 3, WaitMs);
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        tree->topLevelItem(row)->setSelected(selected.contains(tree->topLevelItem(row)->text(0)));
    if (status) {
        ServiceFault fault;
        fault.status = status;
        Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/.*"), fault);
    }
    if (removed)
        SetCloudFile(id, QString());
    const int before = CountRequests(ServiceRole::Edge, "POST", "/message/");
    QStringList seen;
    if (!boxes.isEmpty())
        WhenBoxShows([&seen](MsgBox* box) {
            seen << MsgBoxText(box);
            box->done(QMessageBox::Ok);
        });
    if (dropped) {
        QVERIFY(chat->AcceptsDraggedRows(tree));
        QVERIFY(chat->DropDraggedRows(tree));
    } else {
        cloud->OnAttachButtonClicked();
    }
    QTRY_COMPARE_WITH_TIMEOUT(PostedContents(before), QVector<QString>(sent, id).toList(), WaitMs);
    QCOMPARE(seen, boxes);
    if (!notice.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(
            RowOf(chat, [&notice](const msg_info& m) { return m.type == RowNotice && m.content == notice; }), WaitMs);
        QVERIFY(!RowOf(chat, [](const msg_info& m) { return m.type == MsgFile; }));
        return;
    }
    // The message shows the stored file, as the room's members see it.
    QTRY_VERIFY_WITH_TIMEOUT(RowOf(chat,
                                   [&id](const msg_info& m) {
                                       return m.type == MsgFile && m.file.id == id &&
                                              m.file.name == QLatin1String("notes.txt");
                                   }),
                             WaitMs);
}

void ChatExtrasTest::memberDrops_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QVector<quint64>>("others");
    QTest::addColumn<int>("rowType");
    QTest::addColumn<quint64>("rowTeam");
    QTest::addColumn<quint64>("rowIndex");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVector<quint64>>("members"); // of the room that holds them afterwards, sorted
    const int user = TreeItemData::UserRow;
    QTest::newRow("a member of the room's team is invited")
        << 2 << QVector<quint64>{kMina} << user << quint64(10) << kLena << true << QVector<quint64>{kMina, kLena};
    QTest::newRow("a department: its members are invited")
        << 2 << QVector<quint64>{kMina} << int(TreeItemData::DepartmentRow) << quint64(10) << quint64(102) << true
        << QVector<quint64>{kMina, 1006, 1010};
    QTest::newRow("another team's member is refused at drag time")
        << 2 << QVector<quint64>{kMina} << user << quint64(11) << kStranger << false << QVector<quint64>{kMina};
    QTest::newRow("one-to-one room: a new group room, the room kept")
        << 1 << QVector<quint64>{kArun} << user << quint64(10) << kLena << true << QVector<quint64>{kArun, kLena};
}

void ChatExtrasTest::memberDrops()
{
    QFETCH(int, roomType);
    QFETCH(QVector<quint64>, others);
    QFETCH(int, rowType);
    QFETCH(quint64, rowTeam);
    QFETCH(quint64, rowIndex);
    QFETCH(bool, accepted);
    QFETCH(QVector<quint64>, members);
    const quint64 room = AddRoom(others, {}, roomType);
    ChattingDlg* chat = Open(room);
    QVERIFY(chat);
    DepartmentTree* tree = DirectoryTree();
    QVERIFY(tree);
    QTreeWidgetItem* row = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((row = TreeRow(tree, rowType, rowTeam, rowIndex)), WaitMs);
    tree->clearSelection();
    row->setSelected(true);
    const int joins = CountRequests(ServiceRole::Edge, "POST", "/room/join/");
    QCOMPARE(chat->AcceptsDraggedRows(tree), accepted);
    // Rows of any other view are not members.
    QVERIFY(!chat->AcceptsDraggedRows(chat->GetMsgListView()));
    QCOMPARE(chat->DropDraggedRows(tree), accepted);
    const auto holder = [chat, members] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* other = qobject_cast<ChattingDlg*>(window);
            QVector<quint64> users = other ? other->GetRoomInfo().users : QVector<quint64>();
            std::sort(users.begin(), users.end());
            if (users == members)
                return other;
        }
        return static_cast<ChattingDlg*>(nullptr);
    };
    if (!accepted) {
        QCOMPARE(CountRequests(ServiceRole::Edge, "POST", "/room/join/"), joins);
        QCOMPARE(holder(), chat);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(holder(), WaitMs);
    QCOMPARE(holder() == chat, roomType == 2);
    QCOMPARE(chat->GetRoomInfo().users.size() == others.size(), roomType == 1);
    if (roomType == 2)
        QVERIFY(LeaveQuietly(room));
}

void ChatExtrasTest::rename_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("taken: trimmed, stored and shown")
        << 0 << QStringLiteral("  Launch team  ") << QStringLiteral("Launch team") << QStringList();
    QTest::newRow("400 keeps the old title")
        << 400 << QStringLiteral("Launch team") << QString() << QStringList{QStringLiteral("Invalid input.")};
}

void ChatExtrasTest::rename()
{
    QFETCH(int, status);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QStringList, boxes);
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}));
    QVERIFY(chat);
    const QString before = chat->windowTitle();
    if (status) {
        ServiceFault fault;
        fault.status = status;
        Service().service().setFault(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/room/.*"), fault);
    }
    QStringList seen;
    bool typedIn = false;
    WhenModalShows<RoomNameChangeDlg>([&](RoomNameChangeDlg* dialog) {
        dialog->GetInputEdit()->setText(typed);
        typedIn = true;
        if (!boxes.isEmpty())
            WhenBoxShows([&seen, dialog](MsgBox* box) {
                seen << MsgBoxText(box);
                box->done(QMessageBox::Ok);
                QTimer::singleShot(0, dialog, [dialog] { dialog->done(QMessageBox::Cancel); });
            });
        dialog->OnApplyButtonClicked();
        // A second press while the first is out sends nothing more.
        dialog->OnApplyButtonClicked();
    });
    const int puts = CountRequests(ServiceRole::Edge, "PUT", "/room/");
    chat->OnChangeNameButtonClicked();
    QVERIFY(typedIn);
    QCOMPARE(seen, boxes);
    QCOMPARE(CountRequests(ServiceRole::Edge, "PUT", "/room/"), puts + 1);
    QCOMPARE(chat->GetRoomInfo().name, sent);
    if (sent.isEmpty())
        QCOMPARE(chat->windowTitle(), before);
    else
        QVERIFY(chat->windowTitle().startsWith(sent));
    // The other members' clients are told of the new name.
    const quint64 room = chat->GetRoomInfo().room;
    QCOMPARE(EventQueuedFor(kMina, QStringLiteral("chat.room"), room), !sent.isEmpty());
    QCOMPARE(EventQueuedFor(kArun, QStringLiteral("chat.room"), room), !sent.isEmpty());
}

void ChatExtrasTest::searchPagesUntilShortPage_data()
{
    QTest::addColumn<quint64>("firstId"); // 0: as the service hands them out
    QTest::newRow("small message ids") << quint64(0);
    QTest::newRow("message ids above 32 bits") << quint64(5000000000);
}

void ChatExtrasTest::searchPagesUntilShortPage()
{
    QFETCH(quint64, firstId);
    QStringList texts;
    for (int i = 0; i < 27; ++i)
        texts << QStringLiteral("release note %1").arg(i);
    texts << QStringLiteral("unrelated");
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}, texts, 0, firstId));
    QVERIFY(chat);
    RoomSearchWidget::DetailDelayMs = 10;
    chat->OnRoomSearchAction();
    auto* search = qobject_cast<RoomSearchWidget*>(chat->GetRoomSearchWidget());
    QVERIFY(search);
    SearchRetMsgList* list = search->GetResultList();
    const auto searches = [] { return CountRequests(ServiceRole::Edge, "GET", "/message/search/"); };
    const int before = searches();

    search->GetSearchEdit()->setText(QStringLiteral("  release "));
    search->OnSearchButtonClicked();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), RoomSearchWidget::PageSize, WaitMs);
    QVERIFY(!list->IsSearchEnd());
    QCOMPARE(list->GetSearchWord(), QStringLiteral("release"));
    QTRY_VERIFY_WITH_TIMEOUT(search->GetDetailView(), WaitMs);

    // Paging keeps the word of the search, not what the edit holds meanwhile.
    search->GetSearchEdit()->setText(QStringLiteral("unrelated"));
    search->OnSearchRoomListScrollEnd();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 27, WaitMs);
    QVERIFY(list->IsSearchEnd());
    QTRY_VERIFY(!search->IsSearching());
    const int asked = searches();
    QCOMPARE(asked, before + 2);
    search->OnSearchRoomListScrollEnd();
    QCOMPARE(searches(), asked);

    // One character is refused before anything is sent.
    QStringList seen;
    WhenBoxShows([&seen](MsgBox* box) {
        seen << MsgBoxText(box);
        box->done(QMessageBox::Ok);
    });
    search->Search(QStringLiteral("r"));
    QCOMPARE(seen, QStringList{QStringLiteral("One character searches are not supported.")});
    QCOMPARE(searches(), asked);
    QCOMPARE(list->count(), 27);

    // A second search window replaces the first.
    QPointer<QWidget> first = search;
    chat->OnRoomSearchAction();
    QTRY_VERIFY(!first);
    QVERIFY(chat->GetRoomSearchWidget());
}

namespace {

// Starts uploading files with the service holding the first upload, so that the run stays busy
// until the test releases it.
bool StartHeldUpload(ChattingDlg* chat, const QStringList& files)
{
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    Service().service().setFault(ServiceRole::File, "POST", QStringLiteral("/v\\d+/files/premium/.*"), hold);
    const int stored = CountRequests(ServiceRole::File, "POST", "/files/premium/");
    return chat->UploadFiles(files) &&
           QTest::qWaitFor([stored] { return CountRequests(ServiceRole::File, "POST", "/files/premium/") > stored; },
                           WaitMs);
}

// The file messages of the chat, sent or on their way.
int SentFiles(ChattingDlg* chat)
{
    int count = 0;
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row)
        count += model->GetMsg(model->index(row))->type == MsgFile;
    return count;
}

} // namespace

// The preview's Send while files upload: its picture waits behind the queued files, and every
// file is sent, one upload at a time.
void ChatExtrasTest::previewSendJoinsUploadQueue()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files{MakeFile(dir, QStringLiteral("a.bin"), 100), MakeFile(dir, QStringLiteral("b.bin"), 100),
                            MakeFile(dir, QStringLiteral("c.bin"), 100)};
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}));
    QVERIFY(chat);
    const int stored = CountRequests(ServiceRole::File, "POST", "/files/premium/");
    QVERIFY(StartHeldUpload(chat, files));
    // Files dragged in meanwhile are refused: the run takes no drops.
    QMimeData dragged;
    dragged.setUrls({QUrl::fromLocalFile(files.first())});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chat, &enter);
    QVERIFY(!enter.isAccepted());
    QPixmap picture(40, 30);
    picture.fill(Qt::darkCyan);
    chat->OnSendImageFile(picture);
    QCOMPARE(chat->GetUploadQueue().size(), 3);
    Service().service().releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(SentFiles(chat), 4, WaitMs);
    QCOMPARE(CountRequests(ServiceRole::File, "POST", "/files/premium/"), stored + 4);
    QTRY_VERIFY(!chat->IsUploading());
}

// "Clear cache" while a pasted picture waits in the queue: the picture is still sent, and once its
// upload has it the clip folder can be emptied.
void ChatExtrasTest::clearCacheKeepsQueuedPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files{MakeFile(dir, QStringLiteral("a.bin"), 100)};
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}));
    QVERIFY(chat);
    const int stored = CountRequests(ServiceRole::File, "POST", "/files/premium/");
    QVERIFY(StartHeldUpload(chat, files));
    QPixmap picture(40, 30);
    picture.fill(Qt::darkCyan);
    chat->OnSendImageFile(picture);
    QCOMPARE(chat->GetUploadQueue().size(), 1);
    RemoveUnheldFiles(GetClipCacheDir()); // what "clear cache" does
    QVERIFY(QFile::exists(chat->GetUploadQueue().first()));
    Service().service().releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(SentFiles(chat), 2, WaitMs);
    QCOMPARE(CountRequests(ServiceRole::File, "POST", "/files/premium/"), stored + 2);
    QTRY_VERIFY(!chat->IsUploading());
    QVERIFY(RemoveUnheldFiles(GetClipCacheDir()));
}

// "Clear cache" while a pasted picture's upload waits for the service's answer: the upload has the
// file open, so the picture is sent whole and its message posted, and the clip folder empties.
void ChatExtrasTest::clearCacheDuringPictureUpload()
{
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}));
    QVERIFY(chat);
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    Service().service().setFault(ServiceRole::File, "POST", QStringLiteral("/v\\d+/files/premium/.*"), hold);
    const int stored = CountRequests(ServiceRole::File, "POST", "/files/premium/");
    QPixmap picture(400, 300);
    picture.fill(Qt::darkCyan);
    chat->OnSendImageFile(picture);
    QTRY_VERIFY_WITH_TIMEOUT(CountRequests(ServiceRole::File, "POST", "/files/premium/") > stored, WaitMs);
    QVERIFY(RemoveUnheldFiles(GetClipCacheDir())); // what "clear cache" does
    Service().service().releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(SentFiles(chat), 1, WaitMs);
    QTRY_VERIFY(!chat->IsUploading());
    QVERIFY(!RowOf(chat, [](const msg_info& m) { return m.type == RowUploadFailed || m.type == RowNotice; }));
    const QList<RecordedRequest> uploads = Service().service().requests();
    const auto upload = std::find_if(uploads.crbegin(), uploads.crend(), [](const RecordedRequest& r) {
        return r.method == "POST" && r.path.contains("/files/premium/");
    });
    QVERIFY(upload != uploads.crend());
    QVERIFY(!upload->parts.isEmpty());
    QVERIFY(QPixmap::fromImage(QImage::fromData(upload->parts.last().content)).size() == QSize(400, 300));
}

// A run with a folder goes to a direct transfer with the pasted picture queued in it: a clear
// while the member's relay answer is awaited leaves the picture; once answered, nothing holds it.
void ChatExtrasTest::pastedPictureHeldUntilRelayAnswers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QStringList files{MakeFile(dir, QStringLiteral("a.bin"), 10), dir.filePath(QStringLiteral("folder"))};
    ChattingDlg* chat = Open(AddRoom({kMina}));
    QVERIFY(chat);
    ServiceFault held;
    held.hold = true;
    held.times = 1;
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/storage/.*"), held);
    ServiceFault offline = held;
    offline.status = 404; // no session is left pairing with the relay
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/relay/.*"), offline);
    const int storageReads = CountRequests(ServiceRole::Edge, "GET", "/storage/");
    const int relays = CountRequests(ServiceRole::Edge, "POST", "/relay/");
    QVERIFY(chat->UploadFiles(files));
    QTRY_VERIFY_WITH_TIMEOUT(CountRequests(ServiceRole::Edge, "GET", "/storage/") > storageReads, WaitMs);
    QPixmap picture(40, 30);
    picture.fill(Qt::darkCyan);
    chat->OnSendImageFile(picture);
    const QString pasted = chat->GetUploadQueue().last();
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(CountRequests(ServiceRole::Edge, "POST", "/relay/") > relays, WaitMs);
    QVERIFY(!RemoveUnheldFiles(GetClipCacheDir())); // what "clear cache" does
    QVERIFY(QFile::exists(pasted));
    Service().service().releaseHeld();
    // The run's notice, then the answer's: the member is off a PC.
    QTRY_COMPARE_WITH_TIMEOUT(Notices(chat), 2, WaitMs);
    QVERIFY(RemoveUnheldFiles(GetClipCacheDir()));
}

// A queued file the member deleted before its turn: the rest is sent, and the chat says which one
// could not be.
void ChatExtrasTest::vanishedQueuedFileIsNamed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files{MakeFile(dir, QStringLiteral("a.bin"), 100), MakeFile(dir, QStringLiteral("gone.bin"), 100),
                            MakeFile(dir, QStringLiteral("c.bin"), 100)};
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}));
    QVERIFY(chat);
    QVERIFY(StartHeldUpload(chat, files));
    QVERIFY(QFile::remove(files.at(1)));
    Service().service().releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(SentFiles(chat), 2, WaitMs);
    QTRY_VERIFY(!chat->IsUploading());
    const msg_info* notice = RowOf(chat, [](const msg_info& m) { return m.type == RowNotice; });
    QVERIFY(notice);
    QVERIFY2(notice->content.contains(QLatin1String("gone.bin")), qPrintable(notice->content));
}

void ChatExtrasTest::leavingClosesWindowAndHidesRoom()
{
    UserConfig* account = GetUserConfig();
    QVERIFY(account);
    account->SetShowExitRoom(false);
    const quint64 room = AddRoom({kMina, kArun});
    QPointer<ChattingDlg> chat = Open(room);
    // The list shows left rooms for now: leaving applies the member's setting anew.
    Rooms()->SetShowExitRoom(true);
    QVERIFY(chat);
    QStringList seen;
    WhenBoxShows([&seen](MsgBox* box) {
        seen << MsgBoxText(box);
        box->done(QMessageBox::Ok);
    });
    chat->OnExitRoomAction();
    QTRY_VERIFY_WITH_TIMEOUT(!chat, WaitMs);
    QCOMPARE(seen, QStringList{QStringLiteral("change to the exit room and conversations are not deleted.")});
    QVERIFY(Rooms()->HasRoom(room));
    QCOMPARE(Rooms()->GetRoomInfo(room)->state, 0);
    // The members who stay are told.
    QVERIFY(EventQueuedFor(kMina, QStringLiteral("chat.detach"), room));
    QVERIFY(EventQueuedFor(kArun, QStringLiteral("chat.detach"), room));
    // The list shows a left room only when the member wants to see left rooms.
    RoomListView* view = Rooms()->findChild<RoomListView*>();
    QVERIFY(view);
    const QModelIndex row = Rooms()->GetRoomListModel()->IndexOfRoom(room);
    QVERIFY(row.isValid());
    QCOMPARE(view->sizeHintForIndex(row).height() > 0, false);
}

// The side menu lists the members as the directory does: the member first, then the others by
// name, each row a member the team pool paints with presence and department; a photo opens the
// member's profile.
void ChatExtrasTest::sideMenuListsMembers()
{
    ChattingDlg* chat = Open(AddRoom({kMina, kArun}));
    QVERIFY(chat);
    chat->OnMenuButtonClicked();
    RoomMenuWidget* menu = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        menu = menu ? menu : qobject_cast<RoomMenuWidget*>(window);
    QVERIFY(menu);
    UserListWidget* list = menu->GetUserList();
    QVector<quint64> users;
    for (int row = 0; row < list->count(); ++row)
        users << static_cast<UserListWidgetItem*>(list->item(row))->user;
    const TeamPool* pool = TeamPool::GetInstance();
    QVector<quint64> others{kMina, kArun};
    std::sort(others.begin(), others.end(),
              [pool](quint64 a, quint64 b) { return pool->GetUserName(10, a) < pool->GetUserName(10, b); });
    QCOMPARE(users, QVector<quint64>{kMe} + others);
    QVERIFY(menu->grab().save(QDir::temp().filePath(QStringLiteral("norvane-roommenu.png"))));
    QSignalSpy profiles(menu, &RoomMenuWidget::sig_ShowProfile);
    emit list->sig_UserIconClicked(list->item(1));
    QCOMPARE(profiles.count(), 1);
    QCOMPARE(profiles.first().first().toULongLong(), others.first());
    menu->close();
}

void ChatExtrasTest::leftElsewhereUnderOwnDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("rename dialog") << QStringLiteral("RoomNameChangeDlg");
    QTest::newRow("invite picker") << QStringLiteral("MemberPickerDlg");
    QTest::newRow("notice after leaving") << QStringLiteral("leave notice");
    QTest::newRow("side menu's leave question") << QStringLiteral("menu question");
}

// The service's word that the room was left elsewhere arrives while one of the window's own
// dialogs runs: the dialog closes, then the window, and nothing is touched after it is gone.
void ChatExtrasTest::leftElsewhereUnderOwnDialog()
{
    QFETCH(QString, dialog);
    const quint64 room = AddRoom({kMina, kArun});
    QPointer<ChattingDlg> chat = Open(room);
    QVERIFY(chat);
    QPointer<QWidget> shown;
    WhenModalShows(
        [&dialog](QWidget* modal) {
            if (!modal->isVisible())
                return false;
            if (auto* box = qobject_cast<MsgBox*>(modal))
                return MsgBoxText(box).startsWith(dialog == QLatin1String("leave notice") ? "change to" : "Do you");
            return modal->inherits(dialog.toLatin1());
        },
        [&shown, room](QWidget* modal) {
            shown = modal;
            LeaveElsewhere(room);
        },
        kModalWaitMs);
    if (dialog == QLatin1String("RoomNameChangeDlg")) {
        chat->OnChangeNameButtonClicked();
    } else if (dialog == QLatin1String("MemberPickerDlg")) {
        chat->OnJoinRoomAction();
    } else if (dialog == QLatin1String("leave notice")) {
        chat->OnExitRoomAction();
    } else {
        chat->OnMenuButtonClicked();
        RoomMenuWidget* menu = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            menu = menu ? menu : qobject_cast<RoomMenuWidget*>(window);
        QVERIFY(menu);
        menu->OnOutButtonClicked();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!chat, WaitMs);
    QVERIFY(!shown);
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE_WITH_TIMEOUT(Rooms()->GetRoomInfo(room)->state, 0, WaitMs);
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    RoomListView::ScrollStopMs = 20;
    ProgramRun run(Service(), Idle());
    if (!run.Start())
        return 1;
    run.LeaveBoxesToTests();
    ChatExtrasTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chatextras.moc"
