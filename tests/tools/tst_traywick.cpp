#include "ToolsTests.h"

#include "CNotificationCallback.h"
#include "CTraywickApp.h"
#include "DebugOutput.h"

#include "platform/TrayNotify.h"

#include <QProcess>
#include <QtTest>

// The icons of a table row.
Q_DECLARE_METATYPE(NotifyItem)

namespace {

constexpr int kWaitMs = 15000;

QStringList& Lines()
{
    static QStringList lines;
    return lines;
}

void Collect(const char* line)
{
    Lines() << QString::fromUtf8(line);
}

int CountLines(const QString& part)
{
    int count = 0;
    for (const QString& line : qAsConst(Lines()))
        count += line.contains(part) ? 1 : 0;
    return count;
}

// A notification area with the given icons, recording the preferences set.
class FakeTray : public TrayNotify
{
public:
    QVector<NotifyItem> icons;
    NotifyItem end;
    bool refuse = false;
    QVector<NotifyItem> set;

    bool RegisterCallback(TrayNotifyCallback* callback, quint32& result) override
    {
        if (refuse) {
            result = 0x80004005;
            return false;
        }
        for (NotifyItem icon : qAsConst(icons))
            callback->Notify(0, icon);
        callback->Notify(TrayNotifyCallback::kEndOfList, end);
        return true;
    }
    void SetPreference(const NotifyItem& item) override { set.append(item); }
};

NotifyItem Icon(const QString& path, int preference)
{
    NotifyItem item;
    item.exePath = path;
    item.preference = preference;
    return item;
}

// Runs the program's start in-process with the fake tray.
void RunWith(FakeTray& tray, const QString& commandLine)
{
    Lines().clear();
    SetDebugOutputSink(&Collect);
    TrayNotify::Replace(&tray);
    CTraywickApp app;
    QVERIFY(!app.InitInstance(commandLine));
    TrayNotify::Replace(nullptr);
    SetDebugOutputSink(nullptr);
}

} // namespace

void TraywickTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hasTarget");
    QTest::addColumn<QString>("target");
    const QString longest(CTraywickApp::kMaxPath - 1, QLatin1Char('n'));
    QTest::newRow("executable name") << QStringList{"Traywick", "Norvane"} << true << "Norvane";
    QTest::newRow("quoted, with a space") << QStringList{"Traywick", "\"My Norvane\""} << true << "My Norvane";
    QTest::newRow("unquoted, with a space") << QStringList{"Traywick", "My", "Norvane"} << true << "My Norvane";
    QTest::newRow("one quote only") << QStringList{"Traywick", "\"Norvane"} << true << "\"Norvane";
    QTest::newRow("no argument") << QStringList{"Traywick"} << false << "";
    QTest::newRow("259 characters") << QStringList{"Traywick", longest} << true << longest;
    QTest::newRow("260 characters") << QStringList{"Traywick", longest + "n"} << false << "";
}

void TraywickTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, hasTarget);
    QFETCH(QString, target);
    const QString commandLine = CTraywickApp::CommandLine(arguments);
    QCOMPARE(CTraywickApp::HasTarget(commandLine), hasTarget);
    if (hasTarget)
        QCOMPARE(CTraywickApp::Unquote(commandLine), target);
}

void TraywickTest::icons_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVector<NotifyItem>>("icons");
    QTest::addColumn<NotifyItem>("end");
    QTest::addColumn<QStringList>("setPaths");
    QTest::addColumn<int>("setLines");

    const QString client = QStringLiteral("/opt/PALVEX/Norvane");
    using Icons = QVector<NotifyItem>;
    QTest::newRow("client's icon at its default")
        << "Norvane" << Icons{Icon("/usr/bin/other", 0), Icon(client, 0)} << NotifyItem() << QStringList{client} << 1;
    QTest::newRow("the member's own choice stays")
        << "Norvane" << Icons{Icon(client, 1), Icon(client, 2)} << NotifyItem() << QStringList() << 2;
    QTest::newRow("a path that merely contains the name")
        << "vane" << Icons{Icon("/usr/bin/weathervane", 0)} << NotifyItem() << QStringList{"/usr/bin/weathervane"} << 1;
    QTest::newRow("matching is case-sensitive")
        << "norvane" << Icons{Icon(client, 0)} << NotifyItem() << QStringList() << 0;
    QTest::newRow("the end of the list is matched too")
        << "Norvane" << Icons() << Icon(client, 0) << QStringList{client} << 1;
}

void TraywickTest::icons()
{
    QFETCH(QString, target);
    QFETCH(QVector<NotifyItem>, icons);
    QFETCH(NotifyItem, end);
    QFETCH(QStringList, setPaths);
    QFETCH(int, setLines);
    FakeTray tray;
    tray.icons = icons;
    tray.end = end;
    RunWith(tray, target);
    QStringList set;
    for (const NotifyItem& item : qAsConst(tray.set)) {
        QCOMPARE(item.preference, 2);
        set << item.exePath;
    }
    QCOMPARE(set, setPaths);
    QCOMPARE(CountLines(QStringLiteral("[Traywick] Set 2 [name:")), setLines);
    QCOMPARE(CountLines(QStringLiteral("[Traywick]  Notify [Event:")), icons.size() + 1);
    QCOMPARE(CountLines(QStringLiteral("[Traywick]  Notify Finish")), 1);
    QCOMPARE(CountLines(QStringLiteral("[m_lpCmdLine:") + target + QLatin1Char(']')), 1);
    QVERIFY(!CNotificationCallback::Instance());
}

void TraywickTest::trayUnavailable()
{
    FakeTray tray;
    tray.refuse = true;
    RunWith(tray, QStringLiteral("Norvane"));
    QCOMPARE(CountLines(QStringLiteral("[Traywick] [Error] Registered callback RegisterCallback 0x80004005.")), 1);
    QCOMPARE(CountLines(QStringLiteral("Notify")), 0);
    QVERIFY(!CNotificationCallback::Instance());
}

void TraywickTest::programRuns_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("the client's name") << QStringList{"Norvane"}
                                       << QStringList{"[Traywick] TraywickApp InitInstance [m_lpCmdLine:Norvane]",
                                                      "[Traywick]  Notify Finish"};
    QTest::newRow("no argument") << QStringList() << QStringList{"[Traywick] TraywickApp InitInstance no arg"};
    QTest::newRow("too long") << QStringList{QString(CTraywickApp::kMaxPath, QLatin1Char('n'))}
                              << QStringList{"[Traywick] TraywickApp InitInstance no arg"};
}

void TraywickTest::programRuns()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QProcess traywick;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No desktop session here: the tray has no icons to tell of.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    environment.remove(QStringLiteral("DISPLAY"));
    traywick.setProcessEnvironment(environment);
    traywick.start(QStringLiteral(TRAYWICK_PROGRAM), arguments);
    QVERIFY(traywick.waitForFinished(kWaitMs));
    QCOMPARE(traywick.exitStatus(), QProcess::NormalExit);
    QCOMPARE(traywick.exitCode(), 0);
    const QString output = QString::fromUtf8(traywick.readAllStandardError());
    for (const QString& line : qAsConst(lines))
        QVERIFY2(output.contains(line), qPrintable(output));
    QVERIFY(traywick.readAllStandardOutput().isEmpty());
}
