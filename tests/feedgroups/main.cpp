/*
 * Runs the ordering, create-group and picker tests one after another in a single process, against
 * a service on the loopback interface, and defines the helpers they share. main sets up
 * configuration, main window, service and team pool, then waits for the member's own record before
 * the first test starts. The service, the pool and the session are shared by all tests, so a test
 * that changes them has to restore its own starting state.
 */
#include "BoxAnswerer.h"
#include "FeedGroupsFixture.h"
#include "ProgramTestSetup.h"
#include "common/session/SessionStore.h"

#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MsgBox.h"
#include "directory/JoinOtherDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTimer>
#include <QtTest>

#include <memory>

// Built on the first call; later calls get the same object, so faults and recorded requests are
// common to all tests.
ServiceFixture& Service()
{
    static ServiceFixture fixture;
    return fixture;
}

void FillPool(const QVector<quint64>& teams)
{
    // Starts from an empty pool, so teams of an earlier call do not linger. Only the team entries
    // depend on the argument: the Sales department and its four people are entered for DemoTeam in
    // any case.
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    const QMap<quint64, QString> names{{DemoTeam, QStringLiteral("Norvane Demo")},
                                       {OtherTeam, QStringLiteral("Harbour Logistics")}};
    for (quint64 index : teams) {
        team_info team;
        team.index = index;
        team.name = names.value(index);
        team.status = QStringLiteral("approval");
        pool->SetTeamInfo(team);
    }
    user_team_info department;
    department.team = DemoTeam;
    department.index = Sales;
    department.name = QStringLiteral("Sales");
    pool->SetDepartmentInfo(department);
    const QVector<QPair<quint64, QString>> people{{Me, QStringLiteral("Demo User")},
                                                  {1002, QStringLiteral("Mina Park")},
                                                  {1003, QStringLiteral("Arun Rao")},
                                                  {1004, QStringLiteral("Lena Vogt")}};
    for (const auto& [index, name] : people) {
        user_info user;
        user.team = DemoTeam;
        user.index = index;
        user.name = name;
        user.status = QStringLiteral("approval");
        user.department.team = DemoTeam;
        user.department.index = Sales;
        pool->SetUserInfo(user);
    }
    SessionStore::GetInstance()->SetMyUserIndex(Me);
}

QList<RecordedRequest> Requests(const QByteArray& method, const QString& pathPart)
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : Service().service.requests()) {
        // The method must match exactly, the path only in part: "/feedgroup/" also finds
        // "/feedgroup/10".
        if (request.method == method && QString::fromUtf8(request.path).contains(pathPart))
            found.append(request);
    }
    return found;
}

QJsonObject BodyOf(const RecordedRequest& request)
{
    // A body that is not a JSON object yields an empty object, so lookups in it give default
    // values instead of failing.
    return QJsonDocument::fromJson(request.body).object();
}

void AnswerNextBox(SeenBox& seen, int answer, std::function<void()> beforeAnswer)
{
    // Has to be called before the action that opens the box, as a modal box blocks its caller.
    // seen is held by reference and must outlive the box; answer and beforeAnswer are copied.
    WhenBoxShows([&seen, answer, beforeAnswer](MsgBox* box) {
        seen.title = box->windowTitle();
        box->OnTextCopy();
        // The copy is the title and the text between lines of hyphens.
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        // Drops the first three lines (hyphens, title, hyphens) and the last one. A text of two
        // lines makes six in all, and mid(3, 2) returns just those two.
        seen.text = lines.mid(3, lines.size() - 4).join(QLatin1Char('\n'));
        seen.seen = true;
        if (beforeAnswer)
            beforeAnswer();
        // Closes the box with this result, so the code that opened it continues from here.
        box->done(answer);
    });
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    qRegisterMetaType<QVector<quint64>>();
    CreateGlobalConfig();
    CreateUserConfig(QStringLiteral("demo@x.example"));
    MainWindow::GetInstance();
    HeadWidget::SetEventThreadStopTimeout(500); // the session ends in the tests do not wait for a long poll
    if (!Service().start()) {
        qCritical("the loopback service did not start");
        return 1;
    }
    Service().reset();
    FillPool({DemoTeam, OtherTeam});
    HeadWidget::GetInstance()->RequestMyUser();
    // The reply comes through the event loop, which qWaitFor keeps running. Without the record no
    // test is run and the program ends with 1.
    if (!QTest::qWaitFor([] { return !HeadWidget::GetInstance()->GetMyName().isEmpty(); }, kWaitMs)) {
        qCritical("the member's own record did not arrive");
        return 1;
    }
    int failed = 0;
    for (auto make : {NewOrderingTest, NewCreateGroupTest, NewPickerTest}) {
        std::unique_ptr<QObject> test(make());
        // Adds up the failures of the three classes, so the exit code is 0 only if all pass. Each
        // test object is deleted before the next is made.
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
