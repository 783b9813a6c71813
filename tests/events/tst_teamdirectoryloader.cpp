#include "EventsTests.h"

#include "app/TeamDirectoryLoader.h"
#include "common/session/TeamPool.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

QJsonObject Directory(quint64 team, const QString& name, int members)
{
    QJsonArray users;
    for (int i = 0; i < members; ++i)
        users.append(
            QJsonObject{{"index", i + 1}, {"name", QStringLiteral("Member %1").arg(i)}, {"status", "approval"}});
    return {{"index", QString::number(team)}, {"name", name}, {"time", 9}, {"users", users}};
}

int MemberCount(quint64 team)
{
    QVector<user_info> users;
    TeamPool::GetInstance()->GetTeamUsers(team, users);
    return users.size();
}

// Counts the turns of the event loop while a reply is applied, and the members in at each turn.
class Ticker : public QObject
{
public:
    explicit Ticker(quint64 team)
    {
        connect(&timer_, &QTimer::timeout, this, [this, team] { counts.append(MemberCount(team)); });
        timer_.start(0);
    }
    QVector<int> counts;

private:
    QTimer timer_;
};

// Runs `act` once, at a turn of the event loop where the team is partly in.
void WhenPartlyIn(quint64 team, int members, std::function<void()> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, team, members, act] {
        const int count = MemberCount(team);
        if (count == 0)
            return;
        if (count < members)
            act();
        timer->deleteLater();
    });
    timer->start(0);
}

} // namespace

class TeamDirectoryLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void appliesInSlicesAndInOrder();
    void signalledInATurnOfItsOwn();
    void newerReplyReplacesPending();
    void clearDropsEverything();
    void teamRemovedWhileApplying();

private:
    TeamPool* pool_ = TeamPool::GetInstance();
};

void TeamDirectoryLoaderTest::init()
{
    pool_->Clear();
    for (quint64 team : {7, 8}) {
        team_info info;
        info.index = team;
        pool_->SetTeamInfo(info);
    }
}

void TeamDirectoryLoaderTest::cleanupTestCase()
{
    pool_->Clear();
}

void TeamDirectoryLoaderTest::appliesInSlicesAndInOrder()
{
    TeamDirectoryLoader loader;
    loader.SetSliceTime(0); // one step of records a slice
    QSignalSpy applied(&loader, &TeamDirectoryLoader::sig_TeamApplied);
    Ticker ticker(7);
    // The reply names another team: it is filed under the one it was asked for.
    loader.Load(7, Directory(99, QStringLiteral("Big"), 3000));
    loader.Load(8, Directory(8, QStringLiteral("Small"), 3));
    QVERIFY(loader.IsLoading(7) && loader.IsLoading(8));
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), 2, WaitMs);
    QCOMPARE(applied.at(0).at(0).toULongLong() + applied.at(1).at(0).toULongLong(), quint64(7 + 8));
    QVERIFY(!loader.IsLoading(7) && !loader.IsLoading(8));
    QCOMPARE(MemberCount(7), 3000);
    QCOMPARE(pool_->GetTeamName(7), QStringLiteral("Big"));
    QCOMPARE(MemberCount(8), 3);
    QVERIFY(!pool_->HasTeam(99));
    // The event loop ran while the large team was only partly in.
    const int partial = int(std::count_if(ticker.counts.cbegin(), ticker.counts.cend(),
                                          [](int count) { return count > 0 && count < 3000; }));
    QVERIFY2(partial >= 5, qPrintable(QString::number(partial)));
}

// What the signal sets off (the directory tree's first step, a repaint) gets a turn of the event
// loop of its own, not the end of the slice that applied the last records.
void TeamDirectoryLoaderTest::signalledInATurnOfItsOwn()
{
    TeamDirectoryLoader loader;
    loader.SetSliceTime(WaitMs); // the whole team in one slice
    Ticker ticker(8);
    QVector<int> seenBeforeSignal;
    connect(&loader, &TeamDirectoryLoader::sig_TeamApplied, this, [&] { seenBeforeSignal = ticker.counts; });
    loader.Load(8, Directory(8, QStringLiteral("Small"), 30));
    QTRY_VERIFY_WITH_TIMEOUT(!loader.IsLoading(8), WaitMs);
    QVERIFY(seenBeforeSignal.contains(30));
}

void TeamDirectoryLoaderTest::newerReplyReplacesPending()
{
    TeamDirectoryLoader loader;
    QSignalSpy applied(&loader, &TeamDirectoryLoader::sig_TeamApplied);
    loader.Load(7, Directory(7, QStringLiteral("Old"), 2000));
    loader.Load(7, Directory(7, QStringLiteral("New"), 4));
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), 1, WaitMs);
    // A later reply's end proves the replaced one would have been applied by now.
    loader.Load(8, Directory(8, QStringLiteral("Small"), 1));
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), 2, WaitMs);
    QCOMPARE(pool_->GetTeamName(7), QStringLiteral("New"));
    QCOMPARE(MemberCount(7), 4);
}

void TeamDirectoryLoaderTest::clearDropsEverything()
{
    TeamDirectoryLoader loader;
    loader.SetSliceTime(0);
    QSignalSpy applied(&loader, &TeamDirectoryLoader::sig_TeamApplied);
    loader.Load(7, Directory(7, QStringLiteral("Big"), 3000));
    bool cleared = false;
    WhenPartlyIn(7, 3000, [&] {
        loader.Load(8, Directory(8, QStringLiteral("Small"), 3));
        loader.Clear();
        cleared = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(cleared, WaitMs);
    QVERIFY(!loader.IsLoading(7) && !loader.IsLoading(8));
    const int kept = MemberCount(7);
    loader.Load(8, Directory(8, QStringLiteral("Later"), 1));
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), 1, WaitMs);
    QCOMPARE(applied.at(0).at(0).toULongLong(), quint64(8));
    QCOMPARE(MemberCount(7), kept);
    QCOMPARE(pool_->GetTeamName(8), QStringLiteral("Later"));
}

void TeamDirectoryLoaderTest::teamRemovedWhileApplying()
{
    TeamDirectoryLoader loader;
    loader.SetSliceTime(0);
    QSignalSpy applied(&loader, &TeamDirectoryLoader::sig_TeamApplied);
    loader.Load(7, Directory(7, QStringLiteral("Big"), 3000));
    int kept = -1;
    WhenPartlyIn(7, 3000, [&] {
        pool_->RemoveTeam(7);
        kept = MemberCount(7);
    });
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), 1, WaitMs);
    QVERIFY(kept > 0);
    QCOMPARE(MemberCount(7), kept);
    QVERIFY(!loader.IsLoading(7));
}

QObject* NewTeamDirectoryLoaderTest()
{
    return new TeamDirectoryLoaderTest;
}

#include "tst_teamdirectoryloader.moc"
