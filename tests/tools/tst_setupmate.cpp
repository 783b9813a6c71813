#include "ToolsTests.h"

#include "CloseRunningProcesses.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kWaitMs = 15000;

// Runs the program to its end; its exit code, or -1 when it did not end normally in time.
int RunSetupmate(const QStringList& arguments, const QString& closeWaitMs = QString())
{
    QProcess setupmate;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SETUPMATE_PASS_PAUSE_MS"), QStringLiteral("50"));
    if (!closeWaitMs.isEmpty())
        environment.insert(QStringLiteral("SETUPMATE_CLOSE_WAIT_MS"), closeWaitMs);
    setupmate.setProcessEnvironment(environment);
    setupmate.start(QStringLiteral(SETUPMATE_PROGRAM), arguments);
    if (!setupmate.waitForFinished(kWaitMs) || setupmate.exitStatus() != QProcess::NormalExit)
        return -1;
    return setupmate.exitCode();
}

// Copies of a small program under a temporary folder, started and ready.
class Installed
{
public:
    bool IsValid() const { return root_.isValid(); }
    QString Path(const QString& relative) const { return root_.filePath(relative); }

    // Puts the program at relative, unless it is there, and starts it.
    // A new copy of the program in place of the one at relative, as an installer puts it.
    bool Replace(const QString& relative)
    {
        const QString path = Path(relative);
        const QString fresh = path + QStringLiteral(".new");
        return QFile::copy(QStringLiteral(SLEEPER_PROGRAM), fresh) &&
               QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
               ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
    }

    QProcess* Start(const QString& relative, const QStringList& arguments = {})
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!QFileInfo::exists(path) &&
            (!QFile::copy(QStringLiteral(SLEEPER_PROGRAM), path) ||
             !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)))
            return nullptr;
        processes_.push_back(std::make_unique<QProcess>());
        QProcess* process = processes_.back().get();
        process->start(path, arguments);
        if (!process->waitForStarted(kWaitMs) ||
            !QTest::qWaitFor([process] { return process->canReadLine() || process->waitForReadyRead(100); }, kWaitMs))
            return nullptr;
        return process;
    }

    ~Installed()
    {
        for (const auto& process : processes_) {
            process->kill();
            process->waitForFinished(kWaitMs);
        }
    }

private:
    QTemporaryDir root_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

bool Ended(QProcess* process)
{
    return QTest::qWaitFor([process] { return process->state() == QProcess::NotRunning; }, kWaitMs);
}

} // namespace

void SetupmateTest::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no command") << QStringList() << 1;
    QTest::newRow("close without a path") << QStringList{"-Close"} << 1;
    QTest::newRow("close in lower case without a path") << QStringList{"-close"} << 1;
    QTest::newRow("close of a path that does not exist") << QStringList{"-CLOSE", "/nonexistent/norvane/app"} << 0;
    QTest::newRow("icon refresh") << QStringList{"-IconRefresh"} << 0;
    QTest::newRow("icon refresh in mixed case") << QStringList{"-iconREFRESH"} << 0;
    QTest::newRow("another command") << QStringList{"-Install", "x"} << 0;
}

void SetupmateTest::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QCOMPARE(RunSetupmate(arguments), exitCode);
}

void SetupmateTest::fileNamePart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("Windows path") << "C:\\Program Files\\PALVEX\\Norvane.exe"
                                  << "Norvane.exe";
    QTest::newRow("Linux path") << "/usr/lib/norvane/Norvane"
                                << "Norvane";
    QTest::newRow("name only") << "Norvane"
                               << "Norvane";
    QTest::newRow("backslash before slash") << "a\\b/c"
                                            << "b/c";
    QTest::newRow("ends with a backslash") << "C:\\PALVEX\\"
                                           << "C:\\PALVEX\\";
    QTest::newRow("ends with a slash") << "/usr/lib/norvane/"
                                       << "/usr/lib/norvane/";
}

void SetupmateTest::fileNamePart()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(RunningProcesses::GetFileNamePart(path), name);
}

void SetupmateTest::closesOnlyThatExecutable()
{
    Installed installed;
    QVERIFY(installed.IsValid());
    QProcess* target = installed.Start(QStringLiteral("x/app"));
    QProcess* sameName = installed.Start(QStringLiteral("y/app"));
    QProcess* longerName = installed.Start(QStringLiteral("x/myapp"));
    QVERIFY(target && sameName && longerName);
    QCOMPARE(RunSetupmate({QStringLiteral("-Close"), installed.Path(QStringLiteral("x/app"))}), 0);
    QVERIFY(Ended(target));
    QCOMPARE(target->exitStatus(), QProcess::CrashExit); // ended by its signal
    QCOMPARE(sameName->state(), QProcess::Running);
    QCOMPARE(longerName->state(), QProcess::Running);
}

// The installer has already put the new file in place: the running copy of the old one is closed
// all the same, and a replaced program elsewhere is not.
void SetupmateTest::closesAnInstanceWhoseFileWasReplaced()
{
    Installed installed;
    QVERIFY(installed.IsValid());
    QProcess* target = installed.Start(QStringLiteral("x/app"));
    QProcess* other = installed.Start(QStringLiteral("y/app"));
    QVERIFY(target && other);
    QVERIFY(installed.Replace(QStringLiteral("x/app")));
    QVERIFY(installed.Replace(QStringLiteral("y/app")));
    QCOMPARE(RunSetupmate({QStringLiteral("-Close"), installed.Path(QStringLiteral("x/app"))}), 0);
    QVERIFY(Ended(target));
    QCOMPARE(other->state(), QProcess::Running);
}

void SetupmateTest::endsAProgramThatIgnoresTheRequest()
{
    Installed installed;
    QVERIFY(installed.IsValid());
    QProcess* stubborn = installed.Start(QStringLiteral("x/app"), {QStringLiteral("--ignore-term")});
    QVERIFY(stubborn);
    QCOMPARE(RunSetupmate({QStringLiteral("-Close"), installed.Path(QStringLiteral("x/app"))}, QStringLiteral("200")),
             0);
    QVERIFY(Ended(stubborn));
    QCOMPARE(stubborn->exitStatus(), QProcess::CrashExit);
}

void SetupmateTest::closesEveryInstance()
{
    Installed installed;
    QVERIFY(installed.IsValid());
    QProcess* first = installed.Start(QStringLiteral("x/app"));
    QProcess* second = installed.Start(QStringLiteral("x/app"), {QStringLiteral("--ignore-term")});
    QVERIFY(first && second);
    QCOMPARE(RunSetupmate({QStringLiteral("-close"), installed.Path(QStringLiteral("x/app"))}, QStringLiteral("200")),
             0);
    QVERIFY(Ended(first));
    QVERIFY(Ended(second));
}
