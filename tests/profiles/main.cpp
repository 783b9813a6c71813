/*
 * Runs four test objects in one process, the first before sign-in and the other three against one
 * shared signed-in session. Signing in starts the loopback service, adapts its demo state, keeps a
 * snapshot of it and drives the main window until the client has loaded. Tests then change the
 * service state, inject faults or read the recorded requests, and a reset brings the snapshot
 * back. The client stays signed in across resets, and its widget is stopped once, after the last
 * test.
 */
#include "ProfileSession.h"

#include "ProgramTestSetup.h"

#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/session/TeamPool.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

ProfileSession& Session()
{
    // Built on the first call, so all tests share one service and one snapshot.
    static ProfileSession session;
    return session;
}

bool ProfileSession::SignIn()
{
    if (!fixture.start())
        return false;
    fixture.reset();
    {
        // The lock covers this block only and is released before the client signs in.
        QMutexLocker lock(&fixture.service.stateMutex());
        QJsonObject& state = fixture.service.state();
        QJsonObject config = state.value(QStringLiteral("config")).toObject();
        config.insert(QStringLiteral("event"),
                      QJsonObject{{"version", "v3"}, {"lp_idle_time", 1}, {"lp_wait_timeout", 1}, {"hold_ms", 100}});
        state.insert(QStringLiteral("config"), config);
        // The client fetches pictures from full addresses; the demo data names them by path.
        QJsonArray users = state.value(QStringLiteral("users")).toArray();
        for (int i = 0; i < users.size(); ++i) {
            QJsonObject m = users.at(i).toObject();
            const QString picture = m.value(QStringLiteral("profile_image")).toString();
            // A path such as "/a.png" becomes a full address of the file role; an empty or already
            // full value stays as it is.
            if (picture.startsWith(QLatin1Char('/')))
                m.insert(QStringLiteral("profile_image"), fixture.service.url(ServiceRole::File, picture).toString());
            users.replace(i, m);
        }
        state.insert(QStringLiteral("users"), users);
        // Taken after the edits above, so Reset keeps the event settings and the full picture
        // addresses.
        savedState_ = state;
    }
    MainWindow::GetInstance()->OnSignedIn(QStringLiteral("demo"), false);
    // Qt events keep running while this polls. It gives false if any of the conditions still fails
    // after 15000 ms.
    return QTest::qWaitFor(
        [] {
            return TeamPool::GetInstance()->FindUser(Team, Mina) && HeadWidget::GetInstance()->GetMyUserIndex() == Me &&
                   HeadWidget::GetInstance()->GetFeedWidget() && MainWindow::GetInstance()->GetChangeView();
        },
        WaitMs);
}

void ProfileSession::Reset()
{
    fixture.reset();
    QMutexLocker lock(&fixture.service.stateMutex());
    // Comes after the fixture's own reset, so the snapshot has the last word on the state.
    fixture.service.state() = savedState_;
}

void ProfileSession::SignOut()
{
    HeadWidget::GetInstance()->Stop();
}

void ProfileSession::SetMembership(quint64 team, quint64 user, const QString& key, const QJsonValue& value)
{
    QMutexLocker lock(&fixture.service.stateMutex());
    QJsonObject& state = fixture.service.state();
    QJsonArray users = state.value(QStringLiteral("users")).toArray();
    for (int i = 0; i < users.size(); ++i) {
        QJsonObject m = users.at(i).toObject();
        // Entries are told apart by user and team together. Without a match the array goes back
        // unchanged.
        if (quint64(m.value(QStringLiteral("id")).toDouble()) == user &&
            quint64(m.value(QStringLiteral("team")).toDouble()) == team) {
            m.insert(key, value);
            users.replace(i, m);
        }
    }
    // The array is a copy, so the edits reach the service only through this insert.
    state.insert(QStringLiteral("users"), users);
}

QList<RecordedRequest> ProfileSession::Requests(const QByteArray& method, const QString& pathPattern) const
{
    // The whole path must match: "/users" does not find "/users/1002".
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(pathPattern));
    QList<RecordedRequest> out;
    for (const RecordedRequest& request : fixture.service.requests())
        if (request.method == method && pattern.match(QString::fromUtf8(request.path)).hasMatch())
            out.append(request);
    return out;
}

void ProfileSession::Fail(const QByteArray& method, const QString& pathPattern, int status)
{
    ServiceFault fault;
    fault.status = status;
    fault.body = R"({"error":"refused"})";
    fixture.service.setFault(ServiceRole::Auth, method, pathPattern, fault);
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    // The customer directory of the loopback service is trusted as the service is.
    qputenv("NORVANE_CA_FILE", LoopbackService::caFile().toUtf8());
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    int failed = 0;
    {
        // Has to run before SignIn, while no session exists.
        std::unique_ptr<QObject> test(NewNoSessionTest());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    if (!Session().SignIn()) {
        qCritical("the demo member did not get signed in");
        return 1;
    }
    for (auto make : {NewProfileCardTest, NewProfileEditTest, NewProfileBadgeTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    Session().SignOut();
    return failed;
}
