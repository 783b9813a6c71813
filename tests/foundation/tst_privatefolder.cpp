/*
 * Checks that private folders are made with mode 0700, that a wider folder is narrowed, and that
 * links and names leading out of the base are refused. The tests work on real folders under the
 * private base, so they set up their own state and allow for what an earlier run left there.
 * Refusal shows as an empty path.
 */
#include "TestRegistry.h"

#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
int Mode(const QString& path)
{
    struct stat st;
    // lstat looks at a link itself and does not follow it. On failure -1 is returned, which equals
    // no permission bits.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
} // namespace

class TestPrivateFolder : public QObject
{
    Q_OBJECT

private slots:
    void createsNestedFoldersPrivate()
    {
        const QString path = EnsurePrivateFolder(QStringLiteral("pf-test/a/b"));
        QCOMPARE(path, PrivateFolderPath(QStringLiteral("pf-test/a/b")));
        QVERIFY(QFileInfo(path).isDir());
        // The parent made on the way must be private as well, not just the last folder.
        QCOMPARE(Mode(PrivateFolderPath(QStringLiteral("pf-test"))), 0700);
        QCOMPARE(Mode(path), 0700);
    }

    void narrowsWideFolderOfOurs()
    {
        const QString path = PrivateFolderPath(QStringLiteral("pf-wide"));
        // The mode mkpath gives depends on the umask, so 0755 is set by hand to be sure there is
        // something to narrow.
        QDir().mkpath(path);
        ::chmod(QFile::encodeName(path).constData(), 0755);
        QCOMPARE(EnsurePrivateFolder(QStringLiteral("pf-wide")), path);
        QCOMPARE(Mode(path), 0700);
    }

    void refusesSymbolicLink()
    {
        const QString target = EnsurePrivateFolder(QStringLiteral("pf-target"));
        const QString link = PrivateFolderPath(QStringLiteral("pf-link"));
        // QFile::link does not overwrite, so a link left by an earlier run would make it fail.
        QFile::remove(link);
        QVERIFY(QFile::link(target, link));
        QVERIFY(EnsurePrivateFolder(QStringLiteral("pf-link")).isEmpty());
        // A link in the middle of the path is refused too, and nothing may be created in the
        // folder behind it.
        QVERIFY(EnsurePrivateFolder(QStringLiteral("pf-link/sub")).isEmpty());
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/sub")));
    }

    void refusesEscapingNames_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("parent") << QStringLiteral("..");
        // One step down and two up would end beside the base folder, not in it.
        QTest::newRow("inner parent") << QStringLiteral("a/../../b");
        QTest::newRow("dot") << QStringLiteral("./a");
        QTest::newRow("empty") << QString();
        QTest::newRow("double slash") << QStringLiteral("a//b");
        QTest::newRow("absolute") << QStringLiteral("/tmp");
    }
    void refusesEscapingNames()
    {
        QFETCH(QString, relative);
        QVERIFY(EnsurePrivateFolder(relative).isEmpty());
    }

    void baseIsRuntimeFolderWhenPrivate()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            QSKIP("no runtime folder in this environment");
        QCOMPARE(PrivateBaseDir(), QDir::cleanPath(QString::fromLocal8Bit(runtime)));
    }
};

NORVANE_REGISTER_TEST(TestPrivateFolder);

#include "tst_privatefolder.moc"
