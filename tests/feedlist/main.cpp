/*
 * Runs four QObject test suites one after another in a single process, against one loopback
 * service that main starts first. Service() hands out the fixture they share, while the builder
 * functions make posts, attachments, header rows and a shown list from the same demo team. Order
 * matters: the configs are created and the service started before FillPool asks the service for
 * picture addresses, and the service stops only after the last suite.
 */
#include "FeedListFixture.h"
#include "ProgramTestSetup.h"

#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "feed/list/FeedListView.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

#include <memory>

ServiceFixture& Service()
{
    // Built on the first call, which main makes once QApplication exists.
    static ServiceFixture fixture;
    return fixture;
}

void FillPool()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    team_info team;
    team.index = DemoTeam;
    team.name = QStringLiteral("Norvane Demo");
    team.status = QStringLiteral("approval");
    pool->SetTeamInfo(team);
    user_team_info sales;
    sales.team = DemoTeam;
    sales.index = 77;
    sales.name = QStringLiteral("Sales");
    pool->SetDepartmentInfo(sales);
    const QVector<QPair<quint64, QString>> people{{Me, QStringLiteral("Demo User")},
                                                  {1002, QStringLiteral("Mina Park")},
                                                  {1003, QStringLiteral("Arun Rao")},
                                                  {1004, QStringLiteral("Lena Vogt")}};
    for (const auto& [index, name] : people) {
        user_info user;
        user.team = DemoTeam;
        user.index = index;
        user.name = name;
        user.email = QStringLiteral("%1@example.test").arg(index);
        user.status = QStringLiteral("approval");
        // The department is stored whole in each user, so all four belong to department 77.
        user.department = sales;
        user.profile_image =
            Service().service.url(ServiceRole::File, QStringLiteral("/profile/%1/photo.png").arg(index)).toString();
        pool->SetUserInfo(user);
    }
    SessionStore::GetInstance()->SetMyUserIndex(Me);
}

Feed PostOf(quint64 post, const QString& content)
{
    feed_info entry;
    entry.feed = post;
    entry.team = DemoTeam;
    entry.user = 1002;
    entry.feedgroup = 500;
    entry.groupname = QStringLiteral("Announcements");
    entry.content = content;
    // Counts code points, not UTF-16 units: an emoji beyond the basic plane adds 1 here but 2 to
    // content.size().
    entry.len = content.toUcs4().size();
    entry.created = 1766200000;
    return Feed(entry);
}

file_info ImageFile(const QString& id)
{
    file_info file;
    file.id = id;
    file.owner = 1002;
    file.type = 2;
    file.name = id + QStringLiteral(".png");
    file.thumbnail.host =
        QStringLiteral("%1:%2").arg(LoopbackService::host(ServiceRole::File)).arg(Service().service.port());
    // The id is part of the path, so a test can count the requests for one particular image.
    file.thumbnail.path = QStringLiteral("/thumb/") + id;
    file.thumbnail.width = 640;
    file.thumbnail.height = 480;
    return file;
}

Feed SpecialRow(FeedRowKind kind)
{
    Feed row;
    row.kind = kind;
    row.team = DemoTeam;
    row.user = 1002;
    return row;
}

FeedListView* ShowList(const QVector<Feed>& rows, int width, int height)
{
    auto* view = new FeedListView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->resize(width, height);
    view->GetModel()->InsertFeeds(rows, false);
    view->show();
    // Only a warning: QVERIFY returns without a value and so cannot be used in a function that
    // returns a pointer.
    if (!QTest::qWaitForWindowExposed(view))
        qWarning("the list did not show");
    // Lays the rows out at once, so that callers can read visualRect straight away.
    view->doItemsLayout();
    return view;
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    CreateGlobalConfig();
    CreateUserConfig(QStringLiteral("demo@x.example"));
    FeedListView::ScrollStopMs = 20;
    if (!Service().start()) {
        qCritical("the loopback service did not start");
        return 1;
    }
    Service().reset();
    FillPool();
    int failed = 0;
    for (auto make : {NewRowTextTest, NewListModelTest, NewCardTest, NewGuideTest}) {
        // Each suite is destroyed before the next is made. All get the same command line, and
        // their failure counts add up: 2 and 1 give exit code 3.
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    // The relay thread hands its listener back while the application still runs.
    Service().service.stop();
    return failed;
}
