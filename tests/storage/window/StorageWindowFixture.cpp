/*
 * Starts the loopback service, fills the program's session state and gives the window tests their
 * common tools. Start must succeed once before any test runs, and Reset goes before each test to
 * put the service, the cloud storage and the account settings back. Start also saves the storage
 * value that Reset restores. Teams, members and rooms are added by Start alone, so a change a test
 * makes to them would reach the tests after it.
 */
#include "StorageWindowFixture.h"

#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListModel.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/FileTypeIcons.h"
#include "storage/StorageFeedGroupListWidget.h"
#include "storage/StorageFileView.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QWidget>

// The one instance is built on the first call and lives until the program ends, so the test
// classes share one service and one session.
StorageWindowFixture& Fixture()
{
    static StorageWindowFixture fixture;
    return fixture;
}

namespace {

// The department may be empty, as it is for Lena Vogt.
void AddUser(quint64 team, quint64 user, const QString& name, const QString& department)
{
    user_info info;
    info.team = team;
    info.index = user;
    info.name = name;
    info.department.name = department;
    TeamPool::GetInstance()->SetUserInfo(info);
}

// The member list is taken by value so that it can be moved into the record without another copy.
RoomInfo Room(quint64 room, const QString& name, QVector<quint64> users, int type, int state = 1)
{
    RoomInfo info;
    info.team = DemoTeam;
    info.room = room;
    info.name = name;
    info.users = std::move(users);
    info.roomtype = type;
    info.state = state;
    return info;
}

} // namespace

// Returns false at once when the service does not start, before any configuration or window
// exists.
bool StorageWindowFixture::Start()
{
    if (!service.start())
        return false;
    {
        // The thumbnails live on the file server's address at the test's port.
        QMutexLocker lock(&service.service.stateMutex());
        // The JSON values read here are copies. A changed thumbnail must therefore go back into
        // its file, the file into the array and the array into the state, all under the same lock.
        QJsonArray files = service.service.state().value(QStringLiteral("files")).toArray();
        for (int i = 0; i < files.size(); ++i) {
            QJsonObject file = files.at(i).toObject();
            if (!file.contains(QStringLiteral("thumbnail")))
                continue;
            QJsonObject thumbnail = file.value(QStringLiteral("thumbnail")).toObject();
            // The port is asked of the running service, so this can only follow its start. A host
            // h and port 8080 give "h:8080".
            thumbnail.insert(
                QStringLiteral("host"),
                QStringLiteral("%1:%2").arg(LoopbackService::host(ServiceRole::File)).arg(service.service.port()));
            file.insert(QStringLiteral("thumbnail"), thumbnail);
            files[i] = file;
        }
        service.service.state().insert(QStringLiteral("files"), files);
        // Saved under the same lock, before any test can move or delete cloud files.
        storage_ = service.service.state().value(QStringLiteral("storage"));
    }
    CreateGlobalConfig();
    CreateUserConfig(QStringLiteral("demo@example.test"));
    InitFileTypeIcons();
    MainWindow* window = MainWindow::GetInstance();
    TeamPool* pool = TeamPool::GetInstance();
    // Both teams are needed because FeedGroups also lists a group of the second one. The first
    // name shows up in the title of the cloud dialog.
    for (const auto& team : {std::make_pair(DemoTeam, QStringLiteral("Norvane Demo")),
                             std::make_pair(OtherTeam, QStringLiteral("Harbour Logistics"))}) {
        team_info info;
        info.index = team.first;
        info.name = team.second;
        pool->SetTeamInfo(info);
    }
    AddUser(DemoTeam, 1001, QStringLiteral("Demo User"), QStringLiteral("Desktop"));
    AddUser(DemoTeam, 1002, QStringLiteral("Mina Park"), QStringLiteral("Design"));
    AddUser(DemoTeam, 1003, QStringLiteral("Arun Rao"), QStringLiteral("Engineering"));
    AddUser(DemoTeam, 1004, QStringLiteral("Lena Vogt"), QString());
    // The room list is reached through the change view, so that has to be created before the next
    // line asks for it.
    window->CreateChangeView();
    RoomListModel* rooms = window->GetChangeView()->GetRoomListDlg()->GetRoomListModel();
    rooms->AddRoom(Room(DesktopRoom, QStringLiteral("Desktop client"), {1001, 1002, 1003}, 2));
    // This room has no name of its own and lists one member only.
    rooms->AddRoom(Room(PairRoom, QString(), {1004}, 1));
    // The one room that is given state 0 in place of the default 1.
    rooms->AddRoom(Room(702, QStringLiteral("Old launch"), {1001, 1002}, 2, 0));
    return true;
}

void StorageWindowFixture::Reset()
{
    service.reset();
    {
        QMutexLocker lock(&service.service.stateMutex());
        // Goes in after the service's own reset, so the saved storage is what the next test finds.
        service.service.state().insert(QStringLiteral("storage"), storage_);
    }
    // The account settings outlive a single test, so without this one test's team or list mode
    // would carry over into the next.
    UserConfig* account = GetUserConfig();
    account->SetFileViewSelectedTeam(DemoTeam);
    account->SetFileViewListMode(true);
    account->SetShowExitRoom(false);
}

// Two groups belong to the demo team, the first of them starred, and the third to the other team.
QVector<feedgroups_info> StorageWindowFixture::FeedGroups()
{
    QVector<feedgroups_info> groups;
    for (const auto& g : {std::make_tuple(Announcements, QStringLiteral("Announcements"), true),
                          std::make_tuple(DesktopGroup, QStringLiteral("Desktop client"), false)}) {
        feedgroups_info info;
        info.team = DemoTeam;
        info.feedgroup = std::get<0>(g);
        info.groupname = std::get<1>(g);
        info.star = std::get<2>(g);
        groups.append(info);
    }
    feedgroups_info other;
    other.team = OtherTeam;
    other.feedgroup = 900;
    other.groupname = QStringLiteral("Harbour news");
    groups.append(other);
    return groups;
}

// The window has no parent and deletes itself when closed, so a caller must not use the pointer
// after that.
StorageFileView* StorageWindowFixture::OpenWindow()
{
    auto* view = new StorageFileView(nullptr);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    // The group list is found by its object name; a new name in the view must be repeated here.
    view->findChild<StorageFeedGroupListWidget*>(QStringLiteral("feedGroupList_"))
        ->SetFeedGroups(FeedGroups(), DemoTeam);
    return view;
}

// Looks at the path only, since the query is kept apart, and returns the matches in the order the
// service lists them.
QList<RecordedRequest> StorageWindowFixture::Requests(const QByteArray& pathPart) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : service.service.requests()) {
        if (request.path.contains(pathPart))
            found.append(request);
    }
    return found;
}

// Ids and names are the same on every call: file 7 is "same-7" with the name "same-07.png". The
// created times fall by one per file, from 1000 down.
void StorageWindowFixture::AnswerSamePage(const QString& pathRegex, int count)
{
    QJsonArray files;
    for (int i = 0; i < count; ++i)
        files.append(QJsonObject{{"id", QStringLiteral("same-%1").arg(i)},
                                 {"owner", 1003},
                                 {"type", "image"},
                                 {"name", QStringLiteral("same-%1.png").arg(i, 2, 10, QLatin1Char('0'))},
                                 {"size", 10},
                                 {"created", 1000 - i},
                                 {"feed", 1}});
    // The fault mechanism is used with status 200, so the client sees an ordinary successful
    // reply.
    ServiceFault page;
    page.status = 200;
    // The count claims 100000 files, so the total does not tell the client to stop; it has to
    // notice that the page repeats.
    page.body = QJsonDocument(QJsonObject{{"cnt", 100000}, {"files", files}}).toJson(QJsonDocument::Compact);
    service.service.setFault(ServiceRole::Edge, "GET", pathRegex, page);
}
