/*
 * Exercises the attachment list, filled with files from a temporary folder or with records built
 * in memory, and the progress overlay laid over a tile. No service takes part: upload progress is
 * reported by calling ImageAttachList::UploadProgress directly, and the cancel flag it writes is
 * read back as the overlay's answer. Each test builds its own list or overlay, so the tests share
 * no state.
 */
#include "ComposerTests.h"

#include "BoxAnswerer.h"
#include "ComposerFiles.h"

#include "feed/composer/AttachFilesTransferWidget.h"
#include "feed/composer/ImageAttachList.h"
#include "feed/composer/ImageAttachListItem.h"
#include "feed/composer/ImageAttachListItemDelegate.h"

#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// QTemporaryDir deletes its folder when it is destroyed, so the tests declare it before the list
// that refers to the files.
QString MakeFile(const QTemporaryDir& dir, const QString& name, int size = 10)
{
    return MakeTestFile(dir.path(), name, size);
}

} // namespace

// The attachment list and the progress overlay of a tile being sent.
class TestAttachments : public QObject
{
    Q_OBJECT
private slots:
    void duplicatesAreListedOnce();
    void localAndCloudWithTheSameName();
    void typesByExtension_data();
    void typesByExtension();
    void neededHeight();
    void removeButtonOnlyWhileIdle();
    void progress_data();
    void progress();
    void cancelReachesTheUpload();
};

void TestAttachments::duplicatesAreListedOnce()
{
    QTemporaryDir dir;
    const QString a = MakeFile(dir, QStringLiteral("a.txt"));
    const QString b = MakeFile(dir, QStringLiteral("b.txt"));
    ImageAttachList list;
    BoxAnswerer boxes;
    // One path comes three times and missing.txt is never created: two rows remain, and a single
    // box covers both repeats.
    list.AddFiles({a, b, a, a, dir.filePath(QStringLiteral("missing.txt"))});
    QCOMPARE(list.count(), 2);
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("The same file already exists.")});
    QVector<file_info> cloud{CloudFile(QStringLiteral("f1"), QStringLiteral("c.txt")),
                             CloudFile(QStringLiteral("f1"), QStringLiteral("c.txt"))};
    // Both records have the id f1, so the count rises only from 2 to 3, and the collected boxes go
    // from one to two.
    list.AddCloudFiles(cloud);
    QCOMPARE(list.count(), 3);
    QTRY_COMPARE(boxes.texts.size(), 2);
}

void TestAttachments::localAndCloudWithTheSameName()
{
    QTemporaryDir dir;
    ImageAttachList list;
    list.AddFile(MakeFile(dir, QStringLiteral("same.txt")), nullptr);
    QVector<file_info> cloud{CloudFile(QStringLiteral("f9"), QStringLiteral("same.txt"))};
    // An equal name does not make a local and a stored file duplicates: each keeps its row and its
    // own count.
    list.AddCloudFiles(cloud);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.GetLocalFileCount(), 1);
    QCOMPARE(list.GetCloudFileCount(), 1);
    QCOMPARE(list.GetTypedItems().size(), 2);
}

void TestAttachments::typesByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("no extension") << "README" << 1;
    QTest::newRow("unknown") << "data.xyz" << 1;
    // The test files hold nothing but 'x' bytes, so the type has to come from the name, and the
    // extension matches in upper case too.
    QTest::newRow("image") << "photo.JPG" << 2;
    QTest::newRow("video") << "clip.mp4" << 3;
}

void TestAttachments::typesByExtension()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QTemporaryDir dir;
    ImageAttachList list;
    list.AddFile(MakeFile(dir, name), nullptr);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.Tile(0)->type_, type);
    // The .JPG file holds no picture data, so its thumbnail is left out of the check.
    if (type != 2)
        QVERIFY(!list.Tile(0)->thumbnail_.isNull());
}

void TestAttachments::neededHeight()
{
    QTemporaryDir dir;
    ImageAttachList list;
    list.setViewMode(QListView::IconMode);
    // Without a frame and scroll bars the viewport is as wide as the list, 170, which is the width
    // the row count below starts from.
    list.setFrameShape(QFrame::NoFrame);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.resize(170, 400);
    list.show();
    QCOMPARE(list.AdjustHeight(), 0);
    for (int i = 0; i < 5; ++i)
        list.AddFile(MakeFile(dir, QStringLiteral("f%1.txt").arg(i)), nullptr);
    QCOMPARE(list.viewport()->width(), 170);
    // (170 - scroll bar - 1) / 74 = 2 tiles a row: three rows of 110 + 1.
    QCOMPARE(list.AdjustHeight(), 333);
}

void TestAttachments::removeButtonOnlyWhileIdle()
{
    QTemporaryDir dir;
    ImageAttachList list;
    list.setViewMode(QListView::IconMode);
    list.resize(300, 200);
    list.show();
    list.AddFile(MakeFile(dir, QStringLiteral("one.txt")), nullptr);
    // Lays the tile out now instead of on a later event, before its button's rectangle is asked
    // for.
    list.doItemsLayout();
    const auto* delegate = static_cast<ImageAttachListItemDelegate*>(list.itemDelegate());
    const QPoint onRemove = delegate->RemoveButtonRect(&list, list.model()->index(0, 0)).center();
    QSignalSpy adjusted(&list, &ImageAttachList::sig_NeedToAdjust);
    list.busy_ = true;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onRemove);
    QCOMPARE(list.count(), 1);
    list.busy_ = false;
    // A press and a release at different points are no click.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, onRemove);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, onRemove + QPoint(3, 0));
    QCOMPARE(list.count(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onRemove);
    QCOMPARE(list.count(), 0);
    QVERIFY(adjusted.count() >= 1);
}

void TestAttachments::progress_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("quarters"); // fill width in quarters of the track
    QTest::addColumn<bool>("barShown");
    QTest::newRow("nothing yet") << qint64(0) << qint64(100) << 0 << true;
    QTest::newRow("50 of 200") << qint64(50) << qint64(200) << 1 << true;
    // 3221225472 of 6442450944 bytes: both exceed 2147483647, the largest signed 32-bit value, and
    // the fill must still be half the track, 2 quarters.
    QTest::newRow("beyond 2 GB") << qint64(3) * 1024 * 1024 * 1024 << qint64(6) * 1024 * 1024 * 1024 << 2 << true;
    QTest::newRow("done") << qint64(200) << qint64(200) << 4 << false;
}

void TestAttachments::progress()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(int, quarters);
    QFETCH(bool, barShown);
    AttachFilesTransferWidget overlay;
    overlay.SetMode(1);
    overlay.resize(200, 55);
    overlay.show();
    QCOMPARE(overlay.FillWidth(), 0);
    // Starts as true so that the check below proves the call wrote false.
    bool cancel = true;
    ImageAttachList::UploadProgress(&overlay, QStringLiteral("f"), done, total, &cancel);
    QVERIFY(!cancel);
    QCOMPARE(overlay.GetProgressBar()->isVisible(), barShown);
    QCOMPARE(overlay.FillWidth(), overlay.GetProgressBar()->width() * quarters / 4);
    // A total of 0 draws only the track.
    overlay.SetProgress(5, 0);
    QCOMPARE(overlay.FillWidth(), 0);
}

void TestAttachments::cancelReachesTheUpload()
{
    QTemporaryDir dir;
    ImageAttachList list;
    list.AddFile(MakeFile(dir, QStringLiteral("big.bin")), nullptr);
    // setItemWidget() hands the overlay over to the list, so nothing here deletes it.
    auto* overlay = new AttachFilesTransferWidget(&list);
    list.setItemWidget(list.item(0), overlay);
    // The state set on the tiles is what the next report passes back: false lets the upload go on,
    // true asks it to stop.
    list.SetItemsState(false);
    bool cancel = true;
    ImageAttachList::UploadProgress(overlay, QString(), 10, 100, &cancel);
    QVERIFY(!cancel);
    list.SetItemsState(true);
    ImageAttachList::UploadProgress(overlay, QString(), 20, 100, &cancel);
    QVERIFY(cancel);
    // Reports without counts, or without an overlay, change nothing.
    cancel = false;
    // The tiles are still marked for cancelling from above, so a report with counts would set the
    // flag to true. That it stays false shows it was not written.
    ImageAttachList::UploadProgress(overlay, QString(), 0, 0, &cancel);
    ImageAttachList::UploadProgress(nullptr, QString(), 1, 2, &cancel);
    QVERIFY(!cancel);
}

// The caller owns the returned object.
QObject* NewAttachmentsTest()
{
    return new TestAttachments;
}

#include "tst_attachments.moc"
