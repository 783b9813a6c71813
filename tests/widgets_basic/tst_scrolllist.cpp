/*
 * Tests when ScrollListWidget reports that scrolling has come to rest, and what it reports.
 * ListFixture joins a list with a short settle delay to two spies: sig_scrollStop carries the
 * first and last visible rows, and sig_scrollEnd tells that the bottom is reached. Showing a list
 * already causes a report, so tests of later scrolling call Settle() first to start with empty
 * spies. Reports come after a delay, so tests wait for a signal and, where a surplus one matters,
 * a little longer.
 */
#include "TestRegistry.h"
#include "WidgetFixtures.h"

#include "common/widgets/ScrollListWidget.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Milliseconds of rest before a report. Other waits derive from it: SettleMs / 4 keeps scrolling
// alive, 2 * SettleMs leaves time for an unwanted second report.
constexpr int SettleMs = 60;

// A list with its own timer, to show that its events still arrive.
class TimedList : public ScrollListWidget
{
public:
    int ownTicks = 0;
    // Stays 0 until a test starts a timer; startTimer() does not hand out 0 as an id, so nothing
    // is counted before that.
    int ownTimer = 0;

protected:
    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() == ownTimer)
            ++ownTicks;
        // Passed on whatever the id, because the view's own timers arrive here too and would stop
        // working otherwise.
        ScrollListWidget::timerEvent(e);
    }
};

struct ListFixture
{
    // Declared before the spies, which connect to it: members are built in this order and
    // destroyed in reverse.
    TimedList list;
    QSignalSpy stops{&list, &ScrollListWidget::sig_scrollStop};
    QSignalSpy ends{&list, &ScrollListWidget::sig_scrollEnd};

    explicit ListFixture(int rows)
    {
        list.SetSettleDelay(SettleMs);
        list.resize(200, 100);
        for (int i = 0; i < rows; ++i)
            list.addItem(QStringLiteral("Row %1").arg(i));
    }
    // Waits for the report of the shown list, then forgets it.
    bool Settle()
    {
        const bool shown = ShowAndWait(&list) && stops.wait(2000);
        stops.clear();
        ends.clear();
        return shown;
    }
    // Index 0 is the first visible row and 1 the last. An invalid index reads as -1.
    int Row(int signal, int index) const { return stops.at(signal).at(index).value<QModelIndex>().row(); }
};

} // namespace

class TestScrollList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyList();
    void shortList();
    void continuousScrollingReportsOnce();
    void bottomAndBackUp_data();
    void bottomAndBackUp();
    void restartTwiceReportsOnce();
    void ownTimersKeepWorking();
    void iconModeLastRow();
};

void TestScrollList::initTestCase()
{
    if (IsGalleryChild())
        QSKIP("gallery run");
}

void TestScrollList::emptyList()
{
    ListFixture f(0);
    QVERIFY(ShowAndWait(&f.list));
    QVERIFY(f.ends.wait(2000));
    // An empty list still reports once, with both indexes invalid, and counts as being at its end.
    QCOMPARE(f.stops.count(), 1);
    QVERIFY(!f.stops.first().at(0).value<QModelIndex>().isValid());
    QVERIFY(!f.stops.first().at(1).value<QModelIndex>().isValid());
}

void TestScrollList::shortList()
{
    ListFixture f(2);
    QVERIFY(ShowAndWait(&f.list));
    QVERIFY(f.ends.wait(2000));
    QCOMPARE(f.stops.count(), 1);
    QCOMPARE(f.Row(0, 0), 0);
    // Two rows do not reach the bottom of the 100-pixel list, so there is no last row to name, yet
    // the end is reported.
    QVERIFY(!f.stops.first().at(1).value<QModelIndex>().isValid());
}

void TestScrollList::continuousScrollingReportsOnce()
{
    ListFixture f(200);
    QVERIFY(f.Settle());
    QScrollBar* bar = f.list.verticalScrollBar();
    // Steps closer together than the settle delay, for five times its length.
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    // A step about every 15 ms for 300 ms. Each must start the 60 ms delay afresh, so no report
    // may come in between.
    while (clock.elapsed() < 5 * SettleMs) {
        bar->setValue(bar->value() + 1);
        ++steps;
        QTest::qWait(SettleMs / 4);
        QCOMPARE(f.stops.count(), 0);
    }
    // Guards against a slow machine on which the loop made too few steps to prove anything.
    QVERIFY(steps > 4);
    QVERIFY(f.stops.wait(2000));
    QTest::qWait(2 * SettleMs);
    QCOMPARE(f.stops.count(), 1);
    QCOMPARE(f.ends.count(), 0);
    // Scrolled per item, the bar's value is the number of the top row.
    QCOMPARE(f.Row(0, 0), bar->value());
    QVERIFY(f.Row(0, 1) > f.Row(0, 0));
}

void TestScrollList::bottomAndBackUp_data()
{
    QTest::addColumn<bool>("perPixel");
    QTest::newRow("per item") << false;
    QTest::newRow("per pixel") << true;
}

void TestScrollList::bottomAndBackUp()
{
    QFETCH(bool, perPixel);
    ListFixture f(50);
    if (perPixel)
        f.list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QVERIFY(f.Settle());
    QScrollBar* bar = f.list.verticalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(f.ends.wait(2000));
    QCOMPARE(f.stops.count(), 1);
    // Scrolled per item, the last row may end above the bottom line: no last row then.
    QCOMPARE(f.Row(0, 1), perPixel ? 49 : f.list.indexAt(QPoint(1, f.list.viewport()->height() - 2)).row());
    // One step up leaves the bottom: a second stop is due, but no second end.
    bar->setValue(bar->value() - 1);
    QVERIFY(f.stops.wait(2000));
    QTest::qWait(2 * SettleMs);
    QCOMPARE(f.stops.count(), 2);
    QCOMPARE(f.ends.count(), 1);
}

void TestScrollList::restartTwiceReportsOnce()
{
    ListFixture f(50);
    QVERIFY(f.Settle());
    f.list.RestartScrollTimer();
    // The second call must replace the pending delay, not add another, or two reports would
    // follow.
    f.list.RestartScrollTimer();
    QVERIFY(f.stops.wait(2000));
    QTest::qWait(2 * SettleMs);
    QCOMPARE(f.stops.count(), 1);
    QCOMPARE(f.Row(0, 0), 0);
}

void TestScrollList::ownTimersKeepWorking()
{
    ListFixture f(50);
    QVERIFY(f.Settle());
    f.list.ownTimer = f.list.startTimer(5);
    f.list.RestartScrollTimer();
    QVERIFY(f.stops.wait(2000));
    // The 5 ms timer has to keep ticking beside the settle delay, and the report above has to
    // arrive in spite of its ticks.
    QTRY_VERIFY_WITH_TIMEOUT(f.list.ownTicks > 3, 2000);
    f.list.killTimer(f.list.ownTimer);
}

void TestScrollList::iconModeLastRow()
{
    ListFixture f(0);
    f.list.setViewMode(QListView::IconMode);
    f.list.setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("Icon %1").arg(i), &f.list);
        item->setSizeHint(QSize(60, 30));
    }
    // Three icons of 60 fit into 200 and two rows of 30 into 60, so all five are visible and the
    // last is number 4.
    f.list.resize(200, 60);
    QVERIFY(ShowAndWait(&f.list));
    QVERIFY(f.stops.wait(2000));
    const QModelIndex last = f.stops.last().at(1).value<QModelIndex>();
    // Three per row: the second row holds icons 3 and 4 and ends short of the right edge.
    QVERIFY(last.isValid());
    QCOMPARE(last.row(), 4);
}

NORVANE_REGISTER_TEST(TestScrollList);
#include "tst_scrolllist.moc"
