#include "StorageLogicTests.h"

#include "chat/RoomListDlg.h"
#include "chat/RoomListModel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

RoomInfo Room(quint64 team, quint64 room, int newcount = 0, quint64 created = 0, int state = 1, int type = 2)
{
    RoomInfo r;
    r.team = team;
    r.room = room;
    r.newcount = newcount;
    r.created = created;
    r.state = state;
    r.roomtype = type;
    return r;
}

QVector<quint64> Order(const RoomListModel& model)
{
    QVector<quint64> rooms;
    for (const RoomInfo& r : model.GetRooms())
        rooms << r.room;
    return rooms;
}

} // namespace

class TestRoomListModel : public QObject
{
    Q_OBJECT
private slots:
    void addKeepsOneRowPerRoom();
    void sortOrders_data();
    void sortOrders();
    void removeTeamRooms();
    void mergeCopiesMaskedFields();
    void mergeOfUnlistedRoom();
    void displayText();
};

void TestRoomListModel::addKeepsOneRowPerRoom()
{
    RoomListModel model;
    model.AddRoom(Room(10, 700));
    RoomInfo changed = Room(10, 700);
    changed.name = QStringLiteral("other");
    model.AddRoom(changed);
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(model.GetRooms().first().name.isEmpty());
    QCOMPARE(model.IndexOfRoom(700).row(), 0);
    QVERIFY(!model.IndexOfRoom(701).isValid());
    QVERIFY(!model.RoomAt(QModelIndex()));
}

void TestRoomListModel::sortOrders_data()
{
    QTest::addColumn<bool>("stateOrder");
    QTest::addColumn<QVector<quint64>>("expected");
    // 1: unread, old; 2: read, newest; 3: exited one-to-one, newer; 4: active group, oldest.
    QTest::newRow("unread, then time") << false << QVector<quint64>{1, 2, 3, 4};
    QTest::newRow("state, type, then time") << true << QVector<quint64>{2, 1, 4, 3};
}

void TestRoomListModel::sortOrders()
{
    QFETCH(bool, stateOrder);
    QFETCH(QVector<quint64>, expected);
    RoomListModel model;
    model.SetStateOrder(stateOrder);
    model.AddRoom(Room(10, 4, 0, 10, 1, 2));
    model.AddRoom(Room(10, 3, 0, 300, 0, 1));
    model.AddRoom(Room(10, 2, 0, 400, 1, 1));
    model.AddRoom(Room(10, 1, 5, 100, 1, 1));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SortRooms();
    QCOMPARE(Order(model), expected);
    QCOMPARE(changed.count(), 1);
}

void TestRoomListModel::removeTeamRooms()
{
    RoomListModel model;
    for (quint64 room = 1; room <= 6; ++room)
        model.AddRoom(Room(room <= 2 || room == 4 ? 10 : 11, room));
    model.RemoveTeamRooms(10);
    QCOMPARE(Order(model), (QVector<quint64>{3, 5, 6}));
    RoomInfo one = Room(11, 9, 0, 0, 1, 1);
    one.users = {1001, 1002};
    model.AddRoom(one);
    QVERIFY(model.FindRoomWithUser(11, 1002, 1));
    QVERIFY(!model.FindRoomWithUser(11, 1002, 2));
    QVERIFY(!model.FindRoomWithUser(10, 1002, 1));
}

void TestRoomListModel::mergeCopiesMaskedFields()
{
    RoomListDlg list;
    RoomInfo stored = Room(10, 700, 3, 100, 1, 2);
    stored.user = 1002;
    stored.len = 40;
    list.GetRoomListModel()->AddRoom(stored);

    RoomInfo update = Room(99, 700, 0, 200, 0, 1);
    update.name = QStringLiteral("renamed");
    update.user = 1003;
    update.len = 1;
    update.content = QStringLiteral("hi");
    update.users = {1001};
    update.updateMask = UpdateAll;
    QSignalSpy changed(list.GetRoomListModel(), &QAbstractItemModel::dataChanged);
    list.UpdateRoomInfo(update);
    const RoomInfo merged = list.GetRoomListModel()->GetRooms().first();
    QCOMPARE(merged.created, quint64(200));
    QCOMPARE(merged.newcount, 0);
    QCOMPARE(merged.name, QStringLiteral("renamed"));
    QCOMPARE(merged.state, 0);
    QCOMPARE(merged.content, QStringLiteral("hi"));
    QCOMPARE(merged.users, (QVector<quint64>{1001}));
    // Fields no bit covers stay as they were.
    QCOMPARE(merged.team, quint64(10));
    QCOMPARE(merged.roomtype, 2);
    QCOMPARE(merged.user, quint64(1002));
    QCOMPARE(merged.len, 40);
    QCOMPARE(update.updateMask, 0);
    QCOMPARE(changed.count(), 1);

    // A record without bits changes nothing but still repaints.
    RoomInfo nothing = Room(10, 700);
    list.UpdateRoomInfo(nothing);
    QCOMPARE(list.GetRoomListModel()->GetRooms().first().name, QStringLiteral("renamed"));
    QCOMPARE(changed.count(), 2);
}

void TestRoomListModel::mergeOfUnlistedRoom()
{
    RoomListDlg list;
    RoomInfo update = Room(10, 800);
    update.updateMask = UpdateName;
    list.UpdateRoomInfo(update);
    QCOMPARE(update.updateMask, int(UpdateName));
    QCOMPARE(list.GetRoomListModel()->rowCount(), 0);
}

void TestRoomListModel::displayText()
{
    RoomListModel model;
    RoomInfo file = Room(10, 700);
    file.msgtype = 2;
    file.content = QStringLiteral("ignored");
    file.file.name = QStringLiteral("plan.pdf");
    model.AddRoom(file);
    const QStringList lines = model.data(model.index(0)).toString().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(1), QStringLiteral("plan.pdf"));
    QVERIFY(!model.data(model.index(0), Qt::DecorationRole).isValid());
}

QObject* NewRoomListModelTest()
{
    return new TestRoomListModel;
}

#include "tst_roomlistmodel.moc"
