#include "settings/AlertSettingCache.h"

#include <QtTest>

#include <thread>
#include <vector>

class AlertCacheTest : public QObject
{
    Q_OBJECT
private slots:
    void roomAlertFollowsTheLastWrite_data();
    void roomAlertFollowsTheLastWrite();
    void feedGroupRecordIsStoredAndReplaced();
    void idsDifferingInTheUpperHalfStaySeparate();
    void writersAndReadersOnSeveralThreads();
};

void AlertCacheTest::roomAlertFollowsTheLastWrite_data()
{
    // A room of its own per row: entries are never cleared.
    QTest::addColumn<quint64>("room");
    QTest::addColumn<QVector<bool>>("writes");
    QTest::addColumn<bool>("expected");
    QTest::newRow("never stored counts as on") << quint64(7001) << QVector<bool>{} << true;
    QTest::newRow("switched off") << quint64(7002) << QVector<bool>{false} << false;
    QTest::newRow("off, then on again") << quint64(7003) << QVector<bool>{false, true} << true;
    QTest::newRow("on, then off") << quint64(7004) << QVector<bool>{true, false} << false;
}

void AlertCacheTest::roomAlertFollowsTheLastWrite()
{
    QFETCH(quint64, room);
    QFETCH(QVector<bool>, writes);
    QFETCH(bool, expected);
    AlertSettingCache* cache = AlertSettingCache::GetInstance();
    for (bool on : writes)
        cache->SetRoomAlert(room, on);
    QCOMPARE(cache->IsRoomAlertOn(room), expected);
    QCOMPARE(AlertSettingCache::GetInstance(), cache);
}

void AlertCacheTest::feedGroupRecordIsStoredAndReplaced()
{
    AlertSettingCache* cache = AlertSettingCache::GetInstance();
    QVERIFY(!cache->FindFeedGroupAlert(500));
    const FeedGroupAlert first{500, 1, true, false};
    cache->SetFeedGroupAlert(500, first);
    QCOMPARE(cache->FindFeedGroupAlert(500).value(), first);
    const FeedGroupAlert second{500, 2, false, true};
    cache->SetFeedGroupAlert(500, second);
    QCOMPARE(cache->FindFeedGroupAlert(500).value(), second);
}

void AlertCacheTest::idsDifferingInTheUpperHalfStaySeparate()
{
    AlertSettingCache* cache = AlertSettingCache::GetInstance();
    const quint64 low = 0x00000000'0000abcdULL;
    const quint64 high = 0x00000001'0000abcdULL;
    cache->SetFeedGroupAlert(low, {low, 0, true, true});
    cache->SetFeedGroupAlert(high, {high, 0, false, false});
    QVERIFY(cache->FindFeedGroupAlert(low)->alertfeed);
    QVERIFY(!cache->FindFeedGroupAlert(high)->alertfeed);
    cache->SetRoomAlert(high, false);
    QVERIFY(cache->IsRoomAlertOn(low));
    QVERIFY(!cache->IsRoomAlertOn(high));
}

void AlertCacheTest::writersAndReadersOnSeveralThreads()
{
    AlertSettingCache* cache = AlertSettingCache::GetInstance();
    constexpr int Threads = 4;
    constexpr int Rounds = 2000;
    constexpr quint64 Shared = 900000; // written by every thread
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([cache, t] {
            const quint64 own = 910000 + t;
            for (int i = 0; i < Rounds; ++i) {
                cache->SetRoomAlert(own, i % 2 == 1);
                cache->SetFeedGroupAlert(own, {own, i, i % 2 == 0, true});
                cache->SetFeedGroupAlert(Shared, {Shared, t, true, true});
                cache->IsRoomAlertOn(Shared);
                if (const auto alert = cache->FindFeedGroupAlert(Shared))
                    Q_UNUSED(alert->alerttype);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < Threads; ++t) {
        const quint64 own = 910000 + t;
        QVERIFY(cache->IsRoomAlertOn(own)); // the last round wrote on
        QCOMPARE(cache->FindFeedGroupAlert(own).value(), (FeedGroupAlert{own, Rounds - 1, false, true}));
    }
    const auto shared = cache->FindFeedGroupAlert(Shared);
    QVERIFY(shared);
    QVERIFY(shared->alerttype >= 0 && shared->alerttype < Threads);
}

QTEST_GUILESS_MAIN(AlertCacheTest)
#include "tst_alertcache.moc"
