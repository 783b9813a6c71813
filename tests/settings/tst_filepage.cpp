// The File page: choosing the download folder and emptying the picture caches.
#include "SettingsFixture.h"

#include "common/foundation/FileHold.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/UserConfig.h"
#include "settings/MainConfigDlg.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes exactly the given number of bytes, which the cache sizes below count on. The folder must
// exist, as QFile creates none. A failed open is recorded, but QVERIFY returns from this helper
// only.
void WriteFile(const QString& path, int bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

} // namespace

class FilePageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetStores(); }
    void cleanup() { ResetStores(); }

    void pickedFolder_data();
    void pickedFolder();
    void chooserStartsInTheStoredFolder();
    void clearingEmptiesOnlyThePictureCaches();
    void clearingKeepsPicturesWaitingToBeSent();

private:
    // A null dialog is handed on as it is, for the caller's QVERIFY to report.
    std::unique_ptr<MainConfigDlg> OpenFilePage(FakeShell** shell)
    {
        auto dialog = OpenDialog(shell);
        if (dialog)
            ShowTab(dialog.get(), 4);
        return dialog;
    }
    // One folder for the whole test object: the rows and tests that use it share its contents.
    QTemporaryDir temp_;
};

void FilePageTest::pickedFolder_data()
{
    QTest::addColumn<QString>("chosen"); // relative to a temporary folder; "-" for a cancelled chooser
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("warned");
    QTest::newRow("cancelled") << "-" << false << false;
    QTest::newRow("writable folder") << "downloads" << true << false;
    QTest::newRow("missing folder") << "gone" << false << true;
    QTest::newRow("a file") << "file.txt" << false << true;
}

void FilePageTest::pickedFolder()
{
    QFETCH(QString, chosen);
    QFETCH(bool, stored);
    QFETCH(bool, warned);
    // This runs again for each row in the same folder; mkpath also succeeds when the folder is
    // there.
    QVERIFY(QDir(temp_.path()).mkpath(QStringLiteral("downloads")));
    WriteFile(temp_.filePath(QStringLiteral("file.txt")), 1);
    // A cancelled chooser is played by an empty path. The name "gone" becomes a path in the
    // temporary folder that nothing creates.
    const QString path = chosen == QLatin1String("-") ? QString() : temp_.filePath(chosen);
    FakeShell* shell = nullptr;
    auto dialog = OpenFilePage(&shell);
    QVERIFY(dialog);
    // Set before the click, because ChooseFolder returns this field while the click is being
    // handled.
    shell->chosenFolder = path;
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("downPathButton_")), Qt::LeftButton);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("downPathEdit_"));
    // An absent key reads as an empty string here, the value expected whenever the choice is
    // refused or cancelled.
    QCOMPARE(UserKeyOnDisk(QStringLiteral("MainConfig/DownPathTarget")).toString(), stored ? path : QString());
    QCOMPARE(edit->text(), stored ? path : QString());
    QCOMPARE(shell->warnings.size(), warned ? 1 : 0);
    // The choice of asking at each download stays.
    QVERIFY(!UserKeyOnDisk(QStringLiteral("MainConfig/DownPathRouting")).isValid());
}

void FilePageTest::chooserStartsInTheStoredFolder()
{
    FakeShell* shell = nullptr;
    auto dialog = OpenFilePage(&shell);
    QVERIFY(dialog);
    auto* pick = dialog->findChild<QAbstractButton*>(QStringLiteral("downPathButton_"));
    QTest::mouseClick(pick, Qt::LeftButton);
    // Nothing is stored yet, so the chooser starts in the documents folder. The fake answers with
    // an empty path, and this first click therefore leaves the setting as it was.
    QCOMPARE(shell->calls.last(), QStringLiteral("choose from %0").arg(GetDocumentsDir()));
    shell->chosenFolder = temp_.path();
    QTest::mouseClick(pick, Qt::LeftButton);
    // The click before stored temp_ but itself still started from the old folder; only this one
    // can show the new start.
    QTest::mouseClick(pick, Qt::LeftButton);
    QCOMPARE(shell->calls.last(), QStringLiteral("choose from %0").arg(temp_.path()));
}

void FilePageTest::clearingEmptiesOnlyThePictureCaches()
{
    // The three cached files make 1024 + 512 + 512 = 2048 bytes, the 2 KB on the button. One lies
    // in a subfolder and one has a hidden name, so both kinds must be counted. Had the 4096 bytes
    // of the kept file been added, the button would say 6 KB.
    WriteFile(GetThumbCacheDir() + QStringLiteral("/a"), 1024);
    QVERIFY(QDir(GetImageCacheDir()).mkpath(QStringLiteral("sub")));
    WriteFile(GetImageCacheDir() + QStringLiteral("/sub/b"), 512);
    WriteFile(GetClipCacheDir() + QStringLiteral("/.c"), 512);
    const QString kept = GetFileCacheDir() + QStringLiteral("/kept");
    WriteFile(kept, 4096);
    WriteFile(GetIconCacheDir() + QStringLiteral("/icon"), 10);
    FakeShell* shell = nullptr;
    auto dialog = OpenFilePage(&shell);
    QVERIFY(dialog);
    auto* clear = dialog->findChild<QAbstractButton*>(QStringLiteral("cacheClearButton_"));
    QCOMPARE(clear->text(), QStringLiteral("clear cache (2 KB)"));
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(clear->text(), QStringLiteral("clear cache (0 bytes)"));
    QVERIFY(QFile::exists(kept));
    QVERIFY(QFile::exists(GetIconCacheDir() + QStringLiteral("/icon")));
    // The cache folder itself must outlive its contents.
    QVERIFY(QFileInfo(GetThumbCacheDir()).isDir());
    QVERIFY(!QApplication::overrideCursor());
}

// A picture pasted into a post or a chat stays in the clip folder until it is sent: clearing takes
// every other file, the folders left empty and symbolic links (never what they point to).
void FilePageTest::clearingKeepsPicturesWaitingToBeSent()
{
    const QString waiting = GetClipCacheDir() + QStringLiteral("/pasted.jpg");
    WriteFile(waiting, 512);
    WriteFile(GetClipCacheDir() + QStringLiteral("/sent.jpg"), 512);
    QVERIFY(QDir(GetImageCacheDir()).mkpath(QStringLiteral("sub/deeper")));
    WriteFile(GetImageCacheDir() + QStringLiteral("/sub/deeper/b"), 100);
    const QString outside = temp_.filePath(QStringLiteral("outside"));
    WriteFile(outside, 100);
    // The link lies inside a cache and its target outside: the first has to go and the second has
    // to stay.
    QVERIFY(QFile::link(outside, GetThumbCacheDir() + QStringLiteral("/link")));
    // Held before the button is clicked, and until the assignment further down.
    FileHold hold(waiting);
    QVERIFY(hold.IsHeld());
    FakeShell* shell = nullptr;
    auto dialog = OpenFilePage(&shell);
    QVERIFY(dialog);
    auto* clear = dialog->findChild<QAbstractButton*>(QStringLiteral("cacheClearButton_"));
    QTest::mouseClick(clear, Qt::LeftButton);
    // Of all the files only pasted.jpg is left, and its 512 bytes are still shown as clearable.
    QCOMPARE(clear->text(), QStringLiteral("clear cache (512 bytes)"));
    QVERIFY(QFile::exists(waiting));
    QVERIFY(!QFile::exists(GetClipCacheDir() + QStringLiteral("/sent.jpg")));
    QVERIFY(!QFileInfo::exists(GetImageCacheDir() + QStringLiteral("/sub")));
    // isSymLink looks at the link itself, so it would notice one left behind even if the target
    // were gone.
    QVERIFY(!QFileInfo(GetThumbCacheDir() + QStringLiteral("/link")).isSymLink());
    QVERIFY(QFile::exists(outside));
    // Assigning an empty hold gives up the old one; the same click now takes the picture as well.
    hold = FileHold();
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(clear->text(), QStringLiteral("clear cache (0 bytes)"));
    QVERIFY(!QFile::exists(waiting));
}

// The caller owns the object; main puts it in a unique_ptr.
QObject* NewFilePageTest()
{
    return new FilePageTest;
}

#include "tst_filepage.moc"
