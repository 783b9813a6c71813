/*
 * Checks which files a background clearing removes and which it spares. BusyPool holds the work
 * back, so the test can add a file between the request and the removal.
 */
#include "TestRegistry.h"

#include "BusyPool.h"
#include "common/foundation/FileHold.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Without a valid time the file keeps the time of writing. The flush comes first because data
// written later would change the modification time again.
bool WriteFile(const QString& path, const QDateTime& changed = QDateTime())
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("jpg") == 3 && file.flush() &&
           (!changed.isValid() || file.setFileTime(changed, QFileDevice::FileModificationTime));
}

} // namespace

class TestFileClearing : public QObject
{
    Q_OBJECT
private slots:
    // A sign-in clears the last sessions' pasted pictures that way: removing files waits for the
    // disk, and a picture pasted meanwhile, or one still held, stays.
    void earlierFilesGoFromThePool()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A minute back leaves no doubt that these files are older than the request.
        const QDateTime earlier = QDateTime::currentDateTimeUtc().addSecs(-60);
        const QString old = folder.filePath(QStringLiteral("earlier.jpg"));
        const QString held = folder.filePath(QStringLiteral("held.jpg"));
        const QString nested = folder.filePath(QStringLiteral("inner/earlier.jpg"));
        const QString pasted = folder.filePath(QStringLiteral("pasted.jpg"));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("inner"))));
        for (const QString& path : {old, held, nested})
            QVERIFY(WriteFile(path, earlier));
        const FileHold hold(held);

        BusyPool busy;
        RemoveEarlierUnheldFilesInBackground(folder.path());
        // Still there, so the call itself removed nothing.
        QVERIFY(QFile::exists(old));
        // Written after the request but before the work runs, so it must survive.
        QVERIFY(WriteFile(pasted));
        busy.Release();
        QThreadPool::globalInstance()->waitForDone();

        QVERIFY(!QFile::exists(old));
        QVERIFY(!QFile::exists(nested));
        // A subfolder emptied by the clearing goes as well.
        QVERIFY(!QDir(folder.filePath(QStringLiteral("inner"))).exists());
        QVERIFY(QFile::exists(held));
        QVERIFY(QFile::exists(pasted));
    }
};

NORVANE_REGISTER_TEST(TestFileClearing);
#include "tst_fileclearing.moc"
