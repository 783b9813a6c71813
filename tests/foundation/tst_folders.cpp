/*
 * Checks the folder helpers against the real file system: the private cache folders, the user's
 * folders, the start folder of dialogs, sizes, write access and the program's own path. Tests that
 * need files build them in temporary folders, which go away at the end of the test. The cache test
 * looks at the folders that the getters return, and creates none itself.
 */
#include "TestRegistry.h"

#include "common/foundation/FolderHelpers.h"
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The content does not matter; the number of bytes is what the size test adds up.
void Write(const QString& path, int bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
}
} // namespace

class TestFolders : public QObject
{
    Q_OBJECT

private slots:
    void cacheFoldersArePrivate()
    {
        const QString root = GetCacheRootDir();
        QCOMPARE(root, PrivateFolderPath(QStringLiteral("PALVEX")));
        const QStringList folders = {GetClipCacheDir(), GetFileCacheDir(), GetIconCacheDir(), GetImageCacheDir(),
                                     GetThumbCacheDir()};
        // Matched to the list above by index, so both have to keep the same order.
        const QStringList endings = {QStringLiteral("/clip"), QStringLiteral("/file"), QStringLiteral("/icon"),
                                     QStringLiteral("/image"), QStringLiteral("/thumb")};
        for (int i = 0; i < folders.size(); ++i) {
            QCOMPARE(folders[i], root + endings[i]);
            struct stat st;
            // lstat does not follow links, so a link to a folder in this place would fail the
            // check that follows.
            QCOMPARE(::lstat(QFile::encodeName(folders[i]).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            // The mask leaves the permission bits alone; 0700 gives access to the owner and to
            // nobody else.
            QCOMPARE(int(st.st_mode & 0777), 0700);
        }
    }

    void userFolders()
    {
        for (const QString& folder : {GetDocumentsDir(), GetDownloadsDir(), GetPicturesDir(), GetVideosDir()}) {
            QVERIFY(folder.startsWith(QDir::homePath()));
            // Callers can rely on adding the slash themselves.
            QVERIFY(!folder.endsWith(QLatin1Char('/')));
        }
    }

    void dialogStartFolder_data()
    {
        QTest::addColumn<QString>("folder"); // relative to a temporary folder; "" for none
        QTest::addColumn<bool>("kept");
        QTest::newRow("an existing folder") << "docs" << true;
        QTest::newRow("a missing folder") << "Documents" << false;
        QTest::newRow("a file") << "notes.txt" << false;
        QTest::newRow("none") << "" << false;
    }

    void dialogStartFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("docs")));
        Write(dir.filePath(QStringLiteral("notes.txt")), 1);
        // The empty row has to stay an empty path. Joined with the temporary folder it would name
        // that folder, which exists and would be kept.
        const QString path = folder.isEmpty() ? QString() : dir.filePath(folder);
        // Only an existing folder is kept; a missing one, a file and an empty path all lead to the
        // home folder.
        QCOMPARE(DialogStartFolder(path), kept ? path : QDir::homePath());
    }

    void slashes()
    {
        QString a = QStringLiteral("/x");
        AppendSlashIfMissing(a);
        QCOMPARE(a, QStringLiteral("/x/"));
        // A second call changes nothing, so callers need not check first.
        AppendSlashIfMissing(a);
        QCOMPARE(a, QStringLiteral("/x/"));
    }

    void parentFolders()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + QStringLiteral("/a/b/c.txt");
        // Both missing levels, a and a/b, are made in one call, but the file itself is not.
        EnsureParentDirExists(file);
        QVERIFY(QFileInfo(dir.path() + QStringLiteral("/a/b")).isDir());
        QVERIFY(!QFileInfo::exists(file));
    }

    void directorySize()
    {
        QTemporaryDir dir;
        Write(dir.path() + QStringLiteral("/one"), 10);
        Write(dir.path() + QStringLiteral("/.hidden"), 5);
        QDir(dir.path()).mkpath(QStringLiteral("sub/deeper"));
        Write(dir.path() + QStringLiteral("/sub/deeper/two"), 100);
        QTemporaryDir outside;
        Write(outside.path() + QStringLiteral("/big"), 1000);
        // Links to a folder and to a file of 1000 bytes outside: following either one would show
        // in the sum.
        QVERIFY(QFile::link(outside.path(), dir.path() + QStringLiteral("/link")));
        QVERIFY(QFile::link(outside.path() + QStringLiteral("/big"), dir.path() + QStringLiteral("/filelink")));
        // 10 + 5 + 100 = 115: hidden files and nested folders count, links do not.
        QCOMPARE(DirectorySize(dir.path()), qint64(115));
        // The size is zero for a path that is a plain file, is missing or is itself a link, even
        // one to a folder with content.
        QCOMPARE(DirectorySize(dir.path() + QStringLiteral("/one")), qint64(0));
        QCOMPARE(DirectorySize(dir.path() + QStringLiteral("/missing")), qint64(0));
        QCOMPARE(DirectorySize(dir.path() + QStringLiteral("/link")), qint64(0));
    }

    void writableFolders()
    {
        QTemporaryDir dir;
        QVERIFY(IsDirectoryWritable(dir.path()));
        // The check must leave nothing behind. Hidden entries are listed too, so a leftover with a
        // leading dot would be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 0);
        QVERIFY(!IsDirectoryWritable(dir.path() + QStringLiteral("/missing")));
        // Root may write whatever the permission bits say, so the check on a read-only folder
        // makes sense for other users only.
        if (::geteuid() != 0) {
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(!IsDirectoryWritable(dir.path()));
            // The owner's write permission comes back before the temporary folder is cleaned up.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    void modulePath()
    {
        const QString path = GetModulePath();
        QVERIFY(QFileInfo(path).isExecutable());
        QCOMPARE(GetModuleDir() + QLatin1Char('/') + GetModuleFileNameOnly(), path);
        // Tied to the name of the test program: renaming the executable means changing this line.
        QCOMPARE(GetModuleFileNameOnly(), QStringLiteral("tst_foundation"));
    }
};

NORVANE_REGISTER_TEST(TestFolders);

#include "tst_folders.moc"
