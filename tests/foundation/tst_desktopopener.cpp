#include "TestRegistry.h"

#include "platform/DesktopOpener.h"
#include "tests/support/LinkRecorder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// A file that is missing or can't be opened reads as empty, so a non-empty result proves that the
// script ran.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points the desktop's opener at a stand-in script in a folder of its own while it lives.
class OpenerStandIn
{
public:
    // Until Use replaces it, the variable names a file that nobody created, which is how a machine
    // without an opener is played.
    OpenerStandIn() { qputenv("NORVANE_DESKTOP_OPENER", QFile::encodeName(folder_.filePath(QStringLiteral("gone")))); }
    ~OpenerStandIn() { qunsetenv("NORVANE_DESKTOP_OPENER"); }

    // The script runs body after writing the address it was handed to File("handed").
    bool Use(const QByteArray& body)
    {
        // The address is printf's argument and not its format, so "%20d" in the page's address
        // arrives unchanged. The quotes around $1 keep an address with blanks in one piece.
        const QString script = WriteOpenerScript(File(QStringLiteral("opener")),
                                                 "printf %s \"$1\" > '" +
                                                     QFile::encodeName(File(QStringLiteral("handed"))) + "'\n" + body);
        qputenv("NORVANE_DESKTOP_OPENER", QFile::encodeName(script));
        return folder_.isValid() && !script.isEmpty();
    }
    QString File(const QString& name) const { return folder_.filePath(name); }
    QByteArray Handed() const { return Contents(File(QStringLiteral("handed"))); }

private:
    QTemporaryDir folder_;
};

} // namespace

class TestDesktopOpener : public QObject
{
    Q_OBJECT
private slots:
    // An opener that starts and then finds no program for the address fails only after it started:
    // the failure still reaches the caller, once, and only when the opener failed.
    void failureIsToldAfterTheStart_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("handed");
        QTest::addColumn<bool>("failed");
        const QUrl page(QStringLiteral("https://example.test/a?b=1&c=%20d"));
        QTest::newRow("a browser took it") << QByteArray("exit 0") << page << page.toEncoded() << false;
        QTest::newRow("no browser behind the opener") << QByteArray("exit 3") << page << page.toEncoded() << true;
        // $$ is the shell's own process id, so the script ends by a signal and has no exit code to
        // give.
        QTest::newRow("the opener crashed") << QByteArray("kill -SEGV $$") << page << page.toEncoded() << true;
        QTest::newRow("a mail link") << QByteArray("exit 4") << QUrl(QStringLiteral("mailto:ada@example.test"))
                                     << QByteArray("mailto:ada@example.test") << true;
        QTest::newRow("a local file, as a path")
            << QByteArray("exit 0") << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")) << QByteArray("/tmp/a b.txt")
            << false;
    }

    void failureIsToldAfterTheStart()
    {
        QFETCH(QByteArray, script);
        QFETCH(QUrl, url);
        QFETCH(QByteArray, handed);
        QFETCH(bool, failed);
        OpenerStandIn opener;
        QVERIFY(opener.Use(script));
        QObject context;
        int failures = 0;
        QVERIFY(DesktopOpener::Current().Open(url, &context, [&failures] { ++failures; }));
        // Open has already answered true, and a failure arrives later through the callback, so the
        // counter means nothing before this wait is over.
        QVERIFY(OpenersEnded());
        QCOMPARE(opener.Handed(), handed);
        QCOMPARE(failures, failed ? 1 : 0);
    }

    void noOpenerOnTheMachine()
    {
        OpenerStandIn opener; // its script is never written
        int failures = 0;
        // False is the whole report here: the callback must stay silent, or the caller would hear
        // of one failure twice.
        QVERIFY(!DesktopOpener::Current().Open(QUrl(QStringLiteral("https://example.test/")), nullptr,
                                               [&failures] { ++failures; }));
        QVERIFY(OpenersEnded());
        QCOMPARE(failures, 0); // the caller hears it at once, from the answer
    }

    void failureAfterItsWindowWentIsDropped()
    {
        OpenerStandIn opener;
        QVERIFY(opener.Use("exit 3"));
        auto context = std::make_unique<QObject>();
        int failures = 0;
        QVERIFY(DesktopOpener::Current().Open(QUrl(QStringLiteral("https://example.test/")), context.get(),
                                              [&failures] { ++failures; }));
        // The context goes while the result is still awaited, so the exit code 3 finds nobody left
        // to tell.
        context.reset();
        QVERIFY(OpenersEnded());
        // Shows that the script did run; otherwise a count of zero would prove nothing.
        QVERIFY(!opener.Handed().isEmpty());
        QCOMPARE(failures, 0);
    }

    // Some openers become the browser: one still running when the watch ends is neither reported nor
    // ended, whatever it does later.
    void openerStillRunningAfterTheWatchIsLeftAlone()
    {
        OpenerStandIn opener;
        const QByteArray release = QFile::encodeName(opener.File(QStringLiteral("release")));
        const QByteArray ended = QFile::encodeName(opener.File(QStringLiteral("ended")));
        // The script waits for a file that the test creates, so the test decides when it ends. The
        // last line makes it a failure that would be counted if anyone were still watching.
        QVERIFY(opener.Use("while [ ! -e '" + release + "' ]; do sleep 0.05; done\ntouch '" + ended + "'\nexit 3"));
        // The watch time is static and outlives this test, so the guard puts the default back even
        // when a check returns early.
        DesktopOpener::SetWatchTime(100);
        const auto restore = qScopeGuard([] { DesktopOpener::SetWatchTime(DesktopOpener::DefaultWatchMs); });
        int failures = 0;
        QVERIFY(DesktopOpener::Current().Open(QUrl(QStringLiteral("https://example.test/")), nullptr,
                                              [&failures] { ++failures; }));
        // This must succeed while the script is still looping, because the release file does not
        // exist yet.
        QVERIFY(OpenersEnded());
        QTRY_VERIFY(!opener.Handed().isEmpty());
        QFile(QString::fromLocal8Bit(release)).open(QIODevice::WriteOnly);
        // Only after this file appears has the script gone past its wait, so the count below
        // covers its late end too.
        QTRY_VERIFY(QFile::exists(QString::fromLocal8Bit(ended)));
        QCOMPARE(failures, 0);
    }

    void commandIsASetting()
    {
        // The setting is split at the blank into a program and its first argument.
        qputenv("NORVANE_DESKTOP_OPENER", "gio open");
        const auto unset = qScopeGuard([] { qunsetenv("NORVANE_DESKTOP_OPENER"); });
        QCOMPARE(DesktopOpener::Command(), (QStringList{QStringLiteral("gio"), QStringLiteral("open")}));
        // Without the variable the command falls back to xdg-open. The guard above still matters
        // when the first comparison fails and returns.
        qunsetenv("NORVANE_DESKTOP_OPENER");
        QCOMPARE(DesktopOpener::Command(), QStringList{QStringLiteral("xdg-open")});
    }
};

NORVANE_REGISTER_TEST(TestDesktopOpener);

#include "tst_desktopopener.moc"
