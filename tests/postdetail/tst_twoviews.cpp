#include "PostDetailTests.h"

#include "feed/detail/FeedDetailView.h"

#include <QCursor>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// Two post views open at once: what one of them saw of the mouse is its own.
class TestTwoViews : public QObject
{
    Q_OBJECT
private slots:
    void init() { Service().reset(); }

    // Steps are a view (A or B) and p (press) or r (release) on its author's picture. A click is a
    // press and a release in the same view, whatever the other view saw in between.
    void authorClicks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("clicksA");
        QTest::addColumn<int>("clicksB");
        QTest::newRow("one view") << QStringList{"Ap", "Ar"} << 1 << 0;
        QTest::newRow("pressed in one, released in the other") << QStringList{"Ap", "Br"} << 0 << 0;
        QTest::newRow("both pressed, released in turn") << QStringList{"Ap", "Bp", "Br", "Ar"} << 1 << 1;
        QTest::newRow("clicked in turn") << QStringList{"Ap", "Ar", "Bp", "Br"} << 1 << 1;
    }
    void authorClicks()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, clicksA);
        QFETCH(int, clicksB);
        RecordingShell shell;
        FeedDetailView a(3103, nullptr);
        FeedDetailView b(3103, nullptr);
        QSignalSpy clickedA(&a, &FeedDetailView::sig_UserIconClicked);
        QSignalSpy clickedB(&b, &FeedDetailView::sig_UserIconClicked);
        int x = 0;
        for (FeedDetailView* view : {&a, &b}) {
            view->resize(600, 800);
            view->move(x, 0);
            x += 620;
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
        }
        QTRY_VERIFY_WITH_TIMEOUT(a.IsLoaded() && b.IsLoaded(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(a.GetAvatarRect().isValid() && b.GetAvatarRect().isValid(), kWaitMs);
        for (const QString& step : steps) {
            FeedDetailView* view = step.startsWith(QLatin1Char('A')) ? &a : &b;
            QWidget* base = view->GetBaseWidget();
            const QPoint at = view->GetAvatarRect().center();
            QCursor::setPos(base->mapToGlobal(at));
            if (step.endsWith(QLatin1Char('p')))
                QTest::mousePress(base, Qt::LeftButton, {}, at);
            else
                QTest::mouseRelease(base, Qt::LeftButton, {}, at);
        }
        QCOMPARE(clickedA.count(), clicksA);
        QCOMPARE(clickedB.count(), clicksB);
        QCOMPARE(shell.profiles.size(), clicksA + clicksB);
    }
};

QObject* NewTwoViewsTest()
{
    return new TestTwoViews;
}

#include "tst_twoviews.moc"
