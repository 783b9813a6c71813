/*
 * Checks the rules for away and active reports, the automatic lock, the double press and the tray
 * by calling plain functions with tabled inputs and comparing the results. Qt Test runs a slot
 * once for each row added by its namesake ending in _data, and QFETCH reads the columns by name,
 * so names and types must agree on both sides. Each row builds its own input or press object, so
 * nothing carries over between rows.
 */
#include "app/DoublePress.h"
#include "app/PcStateRules.h"
#include "app/TrayState.h"

#include <QtTest>

Q_DECLARE_METATYPE(PcStateDecision::Report)
Q_DECLARE_METATYPE(TrayIconState)

namespace {

// One letter sets one flag; order and repeats do not matter, and other letters are ignored. The
// screen saver is v because s already stands for suspended. An empty string clears all five flags.
PcAwayFlags Flags(const char* which)
{
    PcAwayFlags flags;
    const QByteArray names(which);
    flags.idle = names.contains('i');
    flags.displayOff = names.contains('d');
    flags.sessionLocked = names.contains('l');
    flags.suspended = names.contains('s');
    flags.screenSaver = names.contains('v');
    return flags;
}

} // namespace

class PcStateRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void idleThreshold_data();
    void idleThreshold();
    void autoLock_data();
    void autoLock();
    void reportedState_data();
    void reportedState();
    void displayOffClearedByRecentInput_data();
    void displayOffClearedByRecentInput();
    void causeText();
    void presenceText();
    void doublePress_data();
    void doublePress();
    void doublePressRepeats();
    void trayIcon_data();
    void trayIcon();
    void trayMenu_data();
    void trayMenu();
};

// The limit is inclusive: 3 minutes are 180 s, so 179 s is not idle and 180 s is.
void PcStateRulesTest::idleThreshold_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<quint64>("idleSeconds");
    QTest::addColumn<bool>("idle");
    QTest::newRow("3 min, 179 s") << 3 << quint64(179) << false;
    QTest::newRow("3 min, 180 s") << 3 << quint64(180) << true;
    QTest::newRow("1 min, 59 s") << 1 << quint64(59) << false;
    QTest::newRow("1 min, 60 s") << 1 << quint64(60) << true;
    QTest::newRow("10 min, 599 s") << 10 << quint64(599) << false;
    QTest::newRow("10 min, 600 s") << 10 << quint64(600) << true;
    // The largest 64-bit value has to count as idle; cut down to a signed number it would be -1
    // and fall below the threshold.
    QTest::newRow("huge idle time") << 3 << quint64(~0ull) << true;
}

void PcStateRulesTest::idleThreshold()
{
    QFETCH(int, minutes);
    QFETCH(quint64, idleSeconds);
    QFETCH(bool, idle);
    PcStateInput input;
    input.idleThreshold = IdleThresholdSeconds(minutes);
    input.idleSeconds = idleSeconds;
    input.reportedActive = true;
    const PcStateDecision decision = DecidePcState(input);
    QCOMPARE(decision.flags.idle, idle);
    QCOMPARE(decision.report, idle ? PcStateDecision::ReportAway : PcStateDecision::NoReport);
    QCOMPARE(decision.reportedActive, !idle);
}

// Here the limit is exclusive, unlike the idle threshold: 1 minute locks at 61 s, not at 60 s.
void PcStateRulesTest::autoLock_data()
{
    QTest::addColumn<int>("autoLockMinutes");
    QTest::addColumn<bool>("appLocked");
    QTest::addColumn<quint64>("idleSeconds");
    QTest::addColumn<bool>("startAppLock");
    QTest::newRow("1 min, 60 s") << 1 << false << quint64(60) << false;
    QTest::newRow("1 min, 61 s") << 1 << false << quint64(61) << true;
    QTest::newRow("1 min, 61 s, already locked") << 1 << true << quint64(61) << false;
    QTest::newRow("5 min, 300 s") << 5 << false << quint64(300) << false;
    QTest::newRow("5 min, 301 s") << 5 << false << quint64(301) << true;
    // Zero minutes mean no automatic lock. Treated as a limit of 0 s, it would lock at the first
    // second of idling.
    QTest::newRow("off, a day idle") << 0 << false << quint64(86400) << false;
}

void PcStateRulesTest::autoLock()
{
    QFETCH(int, autoLockMinutes);
    QFETCH(bool, appLocked);
    QFETCH(quint64, idleSeconds);
    QFETCH(bool, startAppLock);
    PcStateInput input;
    // Fixed while the lock minutes vary, so the two limits can be told apart: 61 s can lock
    // without being idle, and 300 s with 5 lock minutes is idle but does not lock.
    input.idleThreshold = IdleThresholdSeconds(3);
    input.autoLockMinutes = autoLockMinutes;
    input.appLocked = appLocked;
    input.idleSeconds = idleSeconds;
    input.reportedActive = true;
    const PcStateDecision decision = DecidePcState(input);
    QCOMPARE(decision.startAppLock, startAppLock);
    // The lock leaves the state evaluation alone: 61 s under a 3-minute threshold is still active.
    QCOMPARE(decision.flags.idle, idleSeconds > 179);
}

// The flags column holds what an earlier check left behind, while screenSaver and idleSeconds are
// the fresh readings. A report is due only when the new state differs from reportedActive, so a
// member already away with a locked session yields none.
void PcStateRulesTest::reportedState_data()
{
    QTest::addColumn<bool>("reportedActive");
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("screenSaver");
    QTest::addColumn<quint64>("idleSeconds");
    QTest::addColumn<PcStateDecision::Report>("report");
    QTest::addColumn<bool>("nowActive");
    const auto none = PcStateDecision::NoReport;
    const auto away = PcStateDecision::ReportAway;
    const auto active = PcStateDecision::ReportActive;
    QTest::newRow("active stays active") << true << QByteArray() << false << quint64(5) << none << true;
    QTest::newRow("active, idle") << true << QByteArray() << false << quint64(400) << away << false;
    QTest::newRow("active, session locked") << true << QByteArray("l") << false << quint64(5) << away << false;
    QTest::newRow("active, suspended") << true << QByteArray("s") << false << quint64(5) << away << false;
    QTest::newRow("active, screen saver") << true << QByteArray() << true << quint64(5) << away << false;
    // 90 s is under the 180 s for idle, so only the display flag can cause this report; it is also
    // past the 60 s within which input would clear that flag.
    QTest::newRow("active, display off, idle 90 s") << true << QByteArray("d") << false << quint64(90) << away << false;
    QTest::newRow("away, back") << false << QByteArray() << false << quint64(2) << active << true;
    QTest::newRow("away, still locked") << false << QByteArray("l") << false << quint64(2) << none << false;
    QTest::newRow("away, screen saver") << false << QByteArray() << true << quint64(2) << none << false;
    QTest::newRow("first check after sign-in, idle") << false << QByteArray() << false << quint64(500) << none << false;
    // Both old flags are worked out anew from the readings: 1 s and no screen saver drop them,
    // nothing keeps the member away, and ReportActive follows.
    QTest::newRow("stale idle flag is found anew")
        << false << QByteArray("iv") << false << quint64(1) << active << true;
}

void PcStateRulesTest::reportedState()
{
    QFETCH(bool, reportedActive);
    QFETCH(QByteArray, flags);
    QFETCH(bool, screenSaver);
    QFETCH(quint64, idleSeconds);
    QFETCH(PcStateDecision::Report, report);
    QFETCH(bool, nowActive);
    PcStateInput input;
    input.idleThreshold = IdleThresholdSeconds(3);
    input.reportedActive = reportedActive;
    input.flags = Flags(flags.constData());
    input.screenSaver = screenSaver;
    input.idleSeconds = idleSeconds;
    const PcStateDecision decision = DecidePcState(input);
    QCOMPARE(decision.report, report);
    QCOMPARE(decision.reportedActive, nowActive);
    QCOMPARE(decision.flags.screenSaver, screenSaver);
}

// Input less than 60 s ago clears the flag: 59 s does, 60 s does not. At 120 s the flag stays
// although the 180 s for idle are not reached, so the two limits are independent.
void PcStateRulesTest::displayOffClearedByRecentInput_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<quint64>("idleSeconds");
    QTest::addColumn<bool>("displayOff");
    QTest::newRow("input 10 s ago") << 3 << quint64(10) << false;
    QTest::newRow("input 59 s ago") << 3 << quint64(59) << false;
    QTest::newRow("input 60 s ago") << 3 << quint64(60) << true;
    QTest::newRow("input 2 min ago, not yet idle") << 3 << quint64(120) << true;
}

void PcStateRulesTest::displayOffClearedByRecentInput()
{
    QFETCH(int, minutes);
    QFETCH(quint64, idleSeconds);
    QFETCH(bool, displayOff);
    PcStateInput input;
    input.idleThreshold = IdleThresholdSeconds(minutes);
    input.flags.displayOff = true;
    input.idleSeconds = idleSeconds;
    const PcStateDecision decision = DecidePcState(input);
    QCOMPARE(decision.flags.displayOff, displayOff);
    // reportedActive was left at its default, and both outcomes fit only a start from away: with
    // the flag cleared the member is back and ReportActive is due, with the flag kept nothing has
    // changed.
    QCOMPARE(decision.report, decision.flags.Any() ? PcStateDecision::NoReport : PcStateDecision::ReportActive);
}

void PcStateRulesTest::causeText()
{
    QCOMPARE(AwayCauseText(PcAwayFlags()), QString());
    QCOMPARE(AwayCauseText(Flags("l")), QStringLiteral(" OsLock"));
    // The order of the causes is fixed and does not follow the letters given; each name brings its
    // own leading space.
    QCOMPARE(AwayCauseText(Flags("vsldi")), QStringLiteral(" userEmtpy DisplayOff OsLock APMSuspend ScreenSaver"));
}

void PcStateRulesTest::presenceText()
{
    QCOMPARE(PresenceText(1), QStringLiteral("on_line"));
    QCOMPARE(PresenceText(0), QStringLiteral("off_line"));
}

void PcStateRulesTest::doublePress_data()
{
    QTest::addColumn<quint32>("first");
    QTest::addColumn<quint32>("gap");
    QTest::addColumn<bool>("acts");
    // The second start lies 256 ms below the end of the 32-bit range. A gap of 60000 from there
    // comes out as 59744, and unsigned subtraction gives the 60000 back.
    for (const quint32 first : {quint32(100000), quint32(0xFFFFFF00)}) {
        const QByteArray at = first > 0x80000000 ? " across the wrap" : "";
        // Both ends are exclusive: a press acts when the gap is over 50 ms and under 250 ms.
        QTest::newRow("0 ms" + at) << first << quint32(0) << false;
        QTest::newRow("50 ms" + at) << first << quint32(50) << false;
        QTest::newRow("51 ms" + at) << first << quint32(51) << true;
        QTest::newRow("249 ms" + at) << first << quint32(249) << true;
        QTest::newRow("250 ms" + at) << first << quint32(250) << false;
        QTest::newRow("a minute" + at) << first << quint32(60000) << false;
    }
}

void PcStateRulesTest::doublePress()
{
    QFETCH(quint32, first);
    QFETCH(quint32, gap);
    QFETCH(bool, acts);
    DoublePress press;
    QVERIFY(!press.Press(first));
    QCOMPARE(press.Press(first + gap), acts);
}

void PcStateRulesTest::doublePressRepeats()
{
    DoublePress press;
    QVERIFY(!press.Press(1000));
    QVERIFY(press.Press(1100));
    QVERIFY(press.Press(1200)); // the second press was stored although it acted
    // The gap to 1200 is 20 ms and too short. Counted from 1100 it would be 120 ms and would act,
    // so this line fails if an acting press is not stored.
    QVERIFY(!press.Press(1220));
    QVERIFY(press.Press(1300));
}

// Signed out ranks first, then locked, then active or away; notices matter only in the last case.
// So 3 notices do not show while signed out, nor 7 while locked.
void PcStateRulesTest::trayIcon_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("notices");
    QTest::addColumn<TrayIconState>("state");
    QTest::newRow("signed out") << false << false << true << 3 << tis_signed_out;
    QTest::newRow("active") << true << false << true << 0 << tis_active;
    QTest::newRow("away") << true << false << false << 0 << tis_away;
    QTest::newRow("active, news") << true << false << true << 1 << tis_active_news;
    QTest::newRow("away, news") << true << false << false << 7 << tis_away_news;
    QTest::newRow("locked") << true << true << true << 7 << tis_locked;
    QTest::newRow("locked, away") << true << true << false << 0 << tis_locked;
}

void PcStateRulesTest::trayIcon()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, locked);
    QFETCH(bool, active);
    QFETCH(int, notices);
    QFETCH(TrayIconState, state);
    QCOMPARE(TrayIconStateFor(signedIn, locked, active, notices), state);
}

// Signed out turns everything off even with teams present. Without a team only lock and log out
// remain, and a locked program leaves just log out.
void PcStateRulesTest::trayMenu_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("teams");
    QTest::addColumn<QByteArray>("enabled"); // m main, c colleagues, v conversations, l lock, o log out
    QTest::newRow("signed out") << false << false << 2 << QByteArray();
    QTest::newRow("signed in, no team") << true << false << 0 << QByteArray("lo");
    QTest::newRow("signed in, teams") << true << false << 2 << QByteArray("mcvlo");
    QTest::newRow("locked") << true << true << 2 << QByteArray("o");
}

void PcStateRulesTest::trayMenu()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, locked);
    QFETCH(int, teams);
    QFETCH(QByteArray, enabled);
    TrayMenuEnabled expected;
    expected.mainWindow = enabled.contains('m');
    expected.colleagues = enabled.contains('c');
    expected.conversations = enabled.contains('v');
    expected.lock = enabled.contains('l');
    expected.logOut = enabled.contains('o');
    QVERIFY(TrayMenuEnabledFor(signedIn, locked, teams) == expected);
}

QTEST_GUILESS_MAIN(PcStateRulesTest)
#include "tst_pcstaterules.moc"
