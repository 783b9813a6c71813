/*
 * Checks how ProcessManager keeps its records in shared memory and which manager may hold a key.
 * Cases save, register and load records through managers in this process or in a child, and
 * StoreBytes reads the raw bytes through a separate IpcMemory on the same key. The cases share
 * that one store key, so those that expect an empty or absent store need the segments of earlier
 * cases to be gone. A manager works between Start and Stop; outside that span its calls are
 * expected to return false.
 */
#include "IpcTestSupport.h"

#include "common/foundation/IpcClient.h"
#include "common/foundation/IpcMemory.h"
#include "common/foundation/ProcessManager.h"

#include <QtTest>

namespace {
ProcessRecord Record(const QString& key, qint32 status, const QString& profile = QString(), quint32 news = 0)
{
    ProcessRecord r;
    r.key = key;
    r.status = status;
    r.profile = profile;
    r.news = news;
    return r;
}

// Goes around the manager to see the bytes as another process would. The result of Read is
// dropped, so callers judge by the bytes alone.
QByteArray StoreBytes()
{
    IpcMemory memory;
    memory.SetKey(ProcessManager::kStoreKey);
    QByteArray data;
    memory.Read(data);
    return data;
}

bool SameRecord(const ProcessRecord& a, const ProcessRecord& b)
{
    return a.key == b.key && a.status == b.status && a.profile == b.profile && a.news == b.news;
}
} // namespace

class TestProcessManager : public QObject
{
    Q_OBJECT

private slots:
    void nothingBeforeStart()
    {
        ProcessManager manager;
        QVector<ProcessRecord> records{Record("x", 1)};
        QVERIFY(!manager.Register(Record(UniqueName("early"), 1)));
        QVERIFY(!manager.SaveRecords(records));
        QVERIFY(!manager.LoadRecords(records));
        // A load refused before Start leaves the caller's vector alone, unlike the failed load in
        // loadFailsWithoutStore, which empties it.
        QCOMPARE(records.size(), 1);
        QVERIFY(!manager.SendCommand("x", 1));
        QVERIFY(StoreBytes().isEmpty());

        manager.Start();
        manager.Stop();
        QVERIFY(!manager.Register(Record(UniqueName("stopped"), 1)));
        QVERIFY(StoreBytes().isEmpty());
    }

    void storeHoldsIndentedJsonWithSortedKeys()
    {
        ProcessManager manager;
        manager.Start();
        // 4000000000 is above the qint32 maximum of 2147483647, so the text below also proves that
        // news is written unsigned, while status keeps its sign.
        QVERIFY(manager.SaveRecords({Record("a", -1, "p", 4000000000u)}));
        QCOMPARE(StoreBytes(), QByteArray("[\n"
                                          "    {\n"
                                          "        \"key\": \"a\",\n"
                                          "        \"news\": 4000000000,\n"
                                          "        \"profile\": \"p\",\n"
                                          "        \"status\": -1\n"
                                          "    }\n"
                                          "]\n"));
    }

    void recordRoundTripsThroughAnotherProcess()
    {
        ProcessManager manager;
        manager.Start();
        QVERIFY(manager.SaveRecords({})); // holds the segment while the children come and go
        const ProcessRecord first = Record(UniqueName("a"), 1, "first profile", 7);
        int code = 0;
        // The arguments are key, status, profile and news, in the order of Record's first two and
        // last two parameters.
        RunChild({"child-register", first.key, "1", first.profile, "7"}, &code);
        QCOMPARE(code, 0);

        QVector<ProcessRecord> records;
        QVERIFY(manager.LoadRecords(records));
        QCOMPARE(records.size(), 1);
        QVERIFY(SameRecord(records.at(0), first));

        // That instance has ended: another may take the key over, and its entry replaces the old one.
        RunChild({"child-register", first.key, "2", "second", "0"}, &code);
        QCOMPARE(code, 0);
        QVERIFY(manager.LoadRecords(records));
        QCOMPARE(records.size(), 1);
        QVERIFY(SameRecord(records.at(0), Record(first.key, 2, "second", 0)));
    }

    void keyServedByLiveInstanceIsRefused()
    {
        const QString key = UniqueName("live");
        ProcessManager owner;
        owner.Start();
        QVERIFY(owner.Register(Record(key, 1)));
        // Taken after the owner has registered, so the comparison below shows that the refused
        // attempt did not put status 9 in place of 1.
        const QByteArray before = StoreBytes();

        ProcessManager other;
        other.Start();
        QVERIFY(!other.Register(Record(key, 9)));
        QCOMPARE(StoreBytes(), before);

        // Being refused the key does not stop a manager from sending to whoever serves it; a key
        // without a server makes the send fail.
        QVERIFY(other.SendCommand(key, 4));
        QVERIFY(!other.SendCommand(UniqueName("nobody"), 4));
    }

    void registerAppendsOtherKeys()
    {
        ProcessManager manager;
        manager.Start();
        const QString a = UniqueName("a");
        const QString b = UniqueName("b");
        QVERIFY(manager.Register(Record(a, 1)));
        manager.Stop(); // frees the key's server; the record stays
        manager.Start();
        QVERIFY(manager.Register(Record(b, 2)));
        QVector<ProcessRecord> records;
        QVERIFY(manager.LoadRecords(records));
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).key, a);
        QCOMPARE(records.at(1).key, b);
    }

    // Each array element yields one record, even if it is no object or its fields have the wrong
    // type; anything but an array yields none. The load itself succeeds in all rows.
    void oddStoreContentLoads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("count");
        QTest::newRow("number for an object") << QByteArray("[5]") << 1;
        QTest::newRow("empty object") << QByteArray("[{}]") << 1;
        QTest::newRow("wrong types") << QByteArray(R"([{"status":"x","news":"y"}])") << 1;
        QTest::newRow("object at the top") << QByteArray(R"({"key":"a"})") << 0;
        QTest::newRow("not json") << QByteArray("garbage") << 0;
    }
    void oddStoreContentLoads()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, count);
        ProcessManager manager;
        manager.Start();
        IpcMemory memory;
        memory.SetKey(ProcessManager::kStoreKey);
        QVERIFY(memory.Write(json));
        // Starts with a stale entry, so a load that appended or left the vector alone would fail
        // the count or the comparison with a default record.
        QVector<ProcessRecord> records{Record("old", 3)};
        QVERIFY(manager.LoadRecords(records));
        QCOMPARE(records.size(), count);
        for (const ProcessRecord& r : records)
            QVERIFY(SameRecord(r, ProcessRecord()));
    }

    void loadFailsWithoutStore()
    {
        ProcessManager manager;
        manager.Start();
        QVector<ProcessRecord> records{Record("old", 3)};
        QVERIFY(!manager.LoadRecords(records));
        QVERIFY(records.isEmpty());
    }

    // False tells the caller that nothing was read, and the record keeps its values. The "[{}]"
    // row above still gives a record, with default fields.
    void fromJsonLeavesRecordOfEmptyObject()
    {
        ProcessRecord r = Record("kept", 5, "p", 6);
        QVERIFY(!ProcessRecordFromJson(r, QJsonObject()));
        QVERIFY(SameRecord(r, Record("kept", 5, "p", 6)));
    }
};

static IpcTestRegistration registration([] { return new TestProcessManager; });

#include "tst_processmanager.moc"
