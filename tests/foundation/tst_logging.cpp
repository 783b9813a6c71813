/*
 * Checks the log from its switches to the bytes in the file. Some tests use a Logger of their own,
 * others the global functions WriteLog and LoadLogSettings, and both end in the same file and read
 * the same settings key. Since file and switches are shared, init clears them before each test.
 * Within a test the order is fixed: store the switch, load the settings, write, then read the file
 * back.
 */
#include "TestRegistry.h"

#include "common/foundation/Log.h"
#include "common/foundation/Logger.h"
#include "platform/PrivateFolder.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

namespace {

// An invalid value removes the switch, so a table row can say "absent" with an empty QVariant.
void SetSwitch(const QString& name, const QVariant& value)
{
    const auto key = OpenRegistryKey(Logger::SettingsKeyPath());
    if (value.isValid())
        key->setValue(name, value);
    else
        key->remove(name);
}

// A missing file reads as empty, so a test that expects no lines also passes when no file was
// made.
QByteArray ReadLog()
{
    QFile f(Logger::FilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each line ends with CR LF, so splitting leaves an empty piece at the end, which is dropped: one
// written line gives two pieces and counts as one. An empty log gives no lines.
QStringList LogLines()
{
    QStringList lines = QString::fromUtf8(ReadLog()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Logger::Write takes a va_list, so this wrapper turns ordinary arguments into one.
void Log(Logger& logger, int level, const QString& tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logger.Write(level, tag, format, args);
    va_end(args);
}

// Qt takes a plain function as message handler, which can't carry state of its own, so the
// messages are collected here.
QStringList debugMessages;
void CollectDebug(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    debugMessages << msg;
}

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and for each row of a table. A line or switch
    // left by the test before would spoil the counts.
    void init()
    {
        QFile::remove(Logger::FilePath());
        SetSwitch(QStringLiteral("trace"), QVariant());
        SetSwitch(QStringLiteral("output"), QVariant());
    }

    void threshold_data()
    {
        QTest::addColumn<QVariant>("trace");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("written");
        // A line is written when its level is not above the trace value. An absent switch or one
        // that is no number counts as 0, so level 0 still passes and level 1 does not.
        QTest::newRow("absent, level 1") << QVariant() << 1 << false;
        QTest::newRow("absent, level 0") << QVariant() << 0 << true;
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << 1 << false;
        QTest::newRow("1, level 1") << QVariant(1) << 1 << true;
        QTest::newRow("1, level 2") << QVariant(1) << 2 << false;
        QTest::newRow("2, level 2") << QVariant(2) << 2 << true;
        QTest::newRow("5, level 2") << QVariant(5) << 2 << true;
    }
    void threshold()
    {
        QFETCH(QVariant, trace);
        QFETCH(int, level);
        QFETCH(bool, written);
        SetSwitch(QStringLiteral("trace"), trace);
        Logger logger;
        // The switch is read here, so it has to be stored before.
        logger.LoadSettings();
        Log(logger, level, QStringLiteral("T::m"), "x");
        QCOMPARE(LogLines().size(), written ? 1 : 0);
    }

    void nothingBeforeSettingsAreLoaded()
    {
        // A trace of 9 would let all the levels below through, so an empty result can only come
        // from the settings not being loaded.
        SetSwitch(QStringLiteral("trace"), 9);
        Logger logger;
        QCOMPARE(logger.TraceLevel(), Logger::NotLoaded);
        // The negative levels make sure that the state before loading is no ordinary low
        // threshold: even -1000 is held back.
        for (int level : {-1000, -1, 0, 1, 2})
            Log(logger, level, QStringLiteral("T::m"), "x");
        QVERIFY(!QFile::exists(Logger::FilePath()));
    }

    void outputSwitch_data()
    {
        QTest::addColumn<QVariant>("output");
        QTest::addColumn<bool>("on");
        // Only the number 1 turns the debug output on; other numbers and text leave it off.
        QTest::newRow("absent") << QVariant() << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("text") << QVariant(QStringLiteral("yes")) << false;
    }
    void outputSwitch()
    {
        QFETCH(QVariant, output);
        QFETCH(bool, on);
        SetSwitch(QStringLiteral("trace"), 1);
        SetSwitch(QStringLiteral("output"), output);
        Logger logger;
        logger.LoadSettings();
        QCOMPARE(logger.DebugOutput(), on);
        debugMessages.clear();
        const QtMessageHandler old = qInstallMessageHandler(CollectDebug);
        Log(logger, 1, QStringLiteral("T::m"), "copy %d", 7);
        // Put back before the checks, because a failed one returns at once and would leave the
        // collector installed for later tests.
        qInstallMessageHandler(old);
        QCOMPARE(debugMessages.size(), on ? 1 : 0);
        if (on)
            QVERIFY(debugMessages.first().endsWith(QStringLiteral(" T::m : copy 7")));
        // The line reaches the file either way: the switch adds an output and does not redirect
        // the log.
        QCOMPARE(LogLines().size(), 1);
    }

    void lineLayout()
    {
        SetSwitch(QStringLiteral("trace"), 2);
        LoadLogSettings();
        WriteLog(1, QStringLiteral("Main::start"), "%s %d", "3.6.3.6", 42);
        // The two overloads take level and tag in opposite order and have to produce the same
        // line.
        WriteLog(QStringLiteral("Main::start"), 2, "%s %d", "3.6.3.6", 42);
        // The raw bytes are kept as well, because LogLines takes off the line ends that are
        // checked below.
        const QByteArray bytes = ReadLog();
        const QRegularExpression form(QStringLiteral(
            "^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\]\\(P:(\\d+)\\) Main::start : 3\\.6\\.3\\.6 42$"));
        const QStringList lines = LogLines();
        QCOMPARE(lines.size(), 2);
        for (const QString& line : lines) {
            const auto m = form.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            // The number after "P:" has to be this process's id, not just some digits.
            QCOMPARE(m.captured(1).toLongLong(), QCoreApplication::applicationPid());
        }
        // Exactly one line end for each of the two lines, with nothing after the last.
        QCOMPARE(bytes.count("\r\n"), 2);
        QVERIFY(bytes.endsWith("\r\n"));
    }

    void prefix()
    {
        // The pattern is anchored at both ends, so the prefix holds just the time and the process
        // id, without a blank after them.
        QVERIFY(QRegularExpression(QStringLiteral("^\\[[-0-9]{10} [:0-9]{8}\\.\\d{3}\\]\\(P:\\d+\\)$"))
                    .match(LogLinePrefix())
                    .hasMatch());
    }

    void utf16ArgumentIsWrittenAsUtf8()
    {
        SetSwitch(QStringLiteral("trace"), 1);
        LoadLogSettings();
        const QString korean = QStringLiteral("안녕하세요");
        // The logger has to read %ls as UTF-16, as Qt's own formatting does, although wchar_t is
        // wider on some platforms. The pointer leads into the string, which must outlive the call.
        WriteLog(1, QStringLiteral("T::m"), "name=%ls", korean.utf16());
        QVERIFY(ReadLog().endsWith(QByteArray("T::m : name=") + korean.toUtf8() + "\r\n"));
    }

    void sizeBoundary_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        // The limit itself is still allowed; a single byte more makes the log start over.
        QTest::newRow("exactly the limit") << Logger::MaxFileSize << true;
        QTest::newRow("one byte more") << Logger::MaxFileSize + 1 << false;
        QTest::newRow("far more") << Logger::MaxFileSize * 2 << false;
    }
    void sizeBoundary()
    {
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        // The test creates the file itself, so the folder has to exist before the logger has had a
        // chance to make it.
        QVERIFY(!EnsurePrivateFolder(Logger::FolderName()).isEmpty());
        {
            // The inner scope closes the file before the logger opens it. Resizing gives it the
            // wanted size without writing any content.
            QFile f(Logger::FilePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(size));
        }
        SetSwitch(QStringLiteral("trace"), 1);
        Logger logger;
        logger.LoadSettings();
        Log(logger, 1, QStringLiteral("T::m"), "after");
        const QFileInfo info(Logger::FilePath());
        if (kept) {
            // Growth shows that the new line was appended to the old content.
            QVERIFY(info.size() > size);
        } else {
            // One line in all means that the old content is gone and only the new line is there.
            QCOMPARE(LogLines().size(), 1);
            QVERIFY(LogLines().first().endsWith(QStringLiteral("T::m : after")));
        }
    }

    void missingFolderIsCreatedPrivate()
    {
        const QString folder = PrivateFolderPath(Logger::FolderName());
        // The whole folder goes, so the logger has to create both folder and file for its first
        // line.
        QVERIFY(QDir(folder).removeRecursively());
        SetSwitch(QStringLiteral("trace"), 1);
        Logger logger;
        logger.LoadSettings();
        Log(logger, 1, QStringLiteral("T::m"), "first");
        QCOMPARE(LogLines().size(), 1);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // Removed while running: the next line makes it again.
        QVERIFY(QDir(folder).removeRecursively());
        // The same logger goes on without loading its settings again, so it can't rely on a folder
        // it found earlier.
        Log(logger, 1, QStringLiteral("T::m"), "again");
        QCOMPARE(LogLines().size(), 1);
    }

    void twoThreadsWriteWholeLines()
    {
        SetSwitch(QStringLiteral("trace"), 1);
        LoadLogSettings();
        // Two threads with 500 lines each have to give exactly 1000, so a lost or torn line
        // changes the count or breaks the pattern.
        const int perThread = 500;
        const QByteArray payload(300, 'p');
        // The lambda refers to local variables, so both threads have to end before this function
        // does.
        auto work = [&](char id) {
            for (int i = 0; i < perThread; ++i)
                WriteLog(1, QStringLiteral("Thread::%1").arg(id), "%d %s", i, payload.constData());
        };
        std::unique_ptr<QThread> a(QThread::create(work, 'a'));
        std::unique_ptr<QThread> b(QThread::create(work, 'b'));
        a->start();
        b->start();
        // The log is read only after both threads have ended; until then lines may still be
        // missing.
        QVERIFY(a->wait(30000));
        QVERIFY(b->wait(30000));
        const QStringList lines = LogLines();
        QCOMPARE(lines.size(), 2 * perThread);
        // The time takes 23 characters: 10 for the date, a blank and 12 for the time with
        // milliseconds. Exactly 300 letters must follow the number, so two mixed lines can't
        // match.
        const QRegularExpression whole(QStringLiteral("^\\[.{23}\\]\\(P:\\d+\\) Thread::[ab] : \\d+ p{300}$"));
        for (const QString& line : lines)
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line.left(80)));
    }

    void setTraceLevelTakesEffectAtOnce()
    {
        SetSwitch(QStringLiteral("trace"), 1);
        LoadLogSettings();
        WriteLog(2, QStringLiteral("T::m"), "hidden");
        QCOMPARE(LogLines().size(), 0);
        // Acts on the running log without loading the settings again, and the last check shows
        // that the new level is stored too.
        SetLogTraceLevel(2);
        WriteLog(2, QStringLiteral("T::m"), "shown");
        QCOMPARE(LogLines().size(), 1);
        QCOMPARE(OpenRegistryKey(Logger::SettingsKeyPath())->value(QStringLiteral("trace")).toInt(), 2);
    }

    void funcTraceBracketsScope()
    {
        SetSwitch(QStringLiteral("trace"), 1);
        LoadLogSettings();
        {
            // The object writes one line when it is made and one when it is destroyed. The inner
            // scope makes the second appear before the log is read.
            FuncTrace trace(QStringLiteral("Scope::run"));
            WriteLog(1, QStringLiteral("Scope::run"), "inside");
        }
        const QStringList lines = LogLines();
        QCOMPARE(lines.size(), 3);
        // The opening line carries 43 "<" and the closing one 43 ">", both under the tag given to
        // the object.
        QVERIFY(lines[0].endsWith(QStringLiteral(" Scope::run : ") + QString(43, QLatin1Char('<'))));
        QVERIFY(lines[1].endsWith(QStringLiteral(" Scope::run : inside")));
        QVERIFY(lines[2].endsWith(QStringLiteral(" Scope::run : ") + QString(43, QLatin1Char('>'))));
    }

    void registryKeepsKeyPathAsGroup()
    {
        OpenRegistryKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\Larkspin\\PALVEX"))
            ->setValue(QStringLiteral("mainHandle"), 77);
        // Reads the same file directly through QSettings, past the registry helper. The
        // backslashes of the key path appear there as slashes, which QSettings uses to separate
        // groups.
        QSettings raw(RegistryFilePath(), QSettings::IniFormat);
        QCOMPARE(raw.value(QStringLiteral("HKEY_CURRENT_USER/Software/Larkspin/PALVEX/mainHandle")).toInt(), 77);
    }
};

NORVANE_REGISTER_TEST(TestLogging);

#include "tst_logging.moc"
