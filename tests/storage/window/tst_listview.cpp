#include "StorageWindowFixture.h"

#include "common/widgets/DpiScale.h"
#include "storage/StorageFileListView.h"
#include "storage/StorageFileModel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QVector<file_info> Files(int count, int from = 0)
{
    QVector<file_info> files;
    for (int i = from; i < from + count; ++i) {
        file_info f;
        f.id = QStringLiteral("f%1").arg(i);
        f.owner = 1001;
        f.type = 1;
        f.name = f.id + QStringLiteral(".txt");
        files.append(f);
    }
    return files;
}

} // namespace

// The page sizes and the scroll-stop signals of the file list, on a view of known size.
class TestListView : public QObject
{
    Q_OBJECT
private slots:
    void nextPage_data();
    void nextPage();
    void fittingListOnlyStops();
};

void TestListView::nextPage_data()
{
    QTest::addColumn<bool>("icons");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("count");
    // The grid: 4 cards a row, exactly 3 rows high, so 4 rows count as on screen.
    QTest::newRow("grid page ends on a full row") << true << 6 << 100 << 100 << 6 << 30;
    QTest::newRow("grid page capped") << true << 8 << 100 << 20 << 8 << 20;
    QTest::newRow("first page always asks") << true << 0 << 0 << 100 << 0 << 32;
    QTest::newRow("everything loaded") << true << 40 << 40 << 100 << 0 << 0;
    // The list: 570 / 60 + 1 = 10 rows count as on screen, one item a row.
    QTest::newRow("list page") << false << 10 << 100 << 100 << 10 << 20;
    QTest::newRow("last rows") << false << 10 << 11 << 100 << 10 << 20;
}

void TestListView::nextPage()
{
    QFETCH(bool, icons);
    QFETCH(int, loaded);
    QFETCH(int, total);
    QFETCH(int, maximum);
    QFETCH(int, offset);
    QFETCH(int, count);
    StorageFileModel model;
    QVector<file_info> page = Files(loaded);
    model.AppendFiles(0, page, total);
    StorageFileListView view;
    view.setFrameShape(QFrame::NoFrame);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setModel(&model);
    view.SetViewMode(icons ? QListView::IconMode : QListView::ListMode);
    // The viewport: 4 grid columns (with the grid's side margins) and 3 grid rows.
    const int side = icons ? 20 : 0;
    view.resize(4 * ScaleByDpi(190) + 10 + side, 3 * ScaleByDpi(190));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.GetItemsPerRow(), icons ? 4 : 1);
    qint64 gotOffset = 0;
    int gotCount = 0;
    view.GetNextPageRequest(maximum, gotOffset, gotCount);
    QCOMPARE(gotCount, count);
    if (count > 0)
        QCOMPARE(gotOffset, qint64(offset));
}

void TestListView::fittingListOnlyStops()
{
    StorageFileModel model;
    QVector<file_info> page = Files(3);
    model.AppendFiles(0, page, 3);
    StorageFileListView view;
    view.setModel(&model);
    view.SetViewMode(QListView::ListMode);
    view.SetDisplayState(StorageFileListView::Rows);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy stops(&view, &StorageFileListView::sig_scrollStop);
    QSignalSpy ends(&view, &StorageFileListView::sig_scrollEnd);
    QSignalSpy tops(&view, &StorageFileListView::sig_scrollTop);
    view.StartScrollStopTimer();
    view.StartScrollStopTimer(); // a running timer is not started twice
    QVERIFY(stops.wait(WaitMs));
    QCOMPARE(stops.count(), 1);
    QCOMPARE(ends.count(), 0);
    QCOMPARE(tops.count(), 0);
    // Nothing on screen to probe: the caller's values stay.
    StorageFileModel empty;
    view.setModel(&empty);
    int first = 0;
    int count = 0;
    view.GetVisibleRange(first, count);
    QCOMPARE(first, 0);
    QCOMPARE(count, 0);
}

QObject* NewListViewTest()
{
    return new TestListView;
}

#include "tst_listview.moc"
