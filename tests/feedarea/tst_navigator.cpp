#include "feed/FeedNavigator.h"

#include <QtTest>

#include <memory>

// Which navigator the area's windows reach while feed areas come and go in any order.
class NavigatorTest : public QObject
{
    Q_OBJECT
private slots:
    // Two navigators, made first and second; the steps name the one that goes, and the last column
    // the one reached afterwards (0: the one that lived before them, if any).
    void lastLivingOneIsReached_data()
    {
        QTest::addColumn<QList<int>>("goes");
        QTest::addColumn<int>("reached");
        QTest::newRow("both live") << QList<int>{} << 2;
        QTest::newRow("the newer goes") << QList<int>{2} << 1;
        QTest::newRow("the older goes") << QList<int>{1} << 2;
        QTest::newRow("older, then newer") << QList<int>{1, 2} << 0;
        QTest::newRow("newer, then older") << QList<int>{2, 1} << 0;
    }
    void lastLivingOneIsReached()
    {
        QFETCH(QList<int>, goes);
        QFETCH(int, reached);
        const FeedNavigator* before = FeedNavigator::OfSession();
        std::unique_ptr<FeedNavigator> made[2] = {std::make_unique<FeedNavigator>(), std::make_unique<FeedNavigator>()};
        const FeedNavigator* first = made[0].get();
        const FeedNavigator* second = made[1].get();
        for (int which : goes)
            made[which - 1].reset();
        const FeedNavigator* expected = reached == 1 ? first : reached == 2 ? second : before;
        QCOMPARE(FeedNavigator::OfSession(), expected);
        for (auto& navigator : made)
            navigator.reset();
        QCOMPARE(FeedNavigator::OfSession(), before);
    }
};

QObject* NewNavigatorTest()
{
    return new NavigatorTest;
}

#include "tst_navigator.moc"
