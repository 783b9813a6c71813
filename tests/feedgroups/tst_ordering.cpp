/*
 * Drives the favourites ordering dialog, its list and the head bar that opens it, against a
 * service the tests can fill, make fail and inspect. The usual path is to open the dialog with
 * three fixed groups, move rows through the list's model, click Save, and compare the recorded PUT
 * requests with the order the list reports. The service is shared, so init() resets it before a
 * test runs. The head bar tests add a session around this and must stop it again. The drawing
 * tests paint into an image or grab the list and read single pixels.
 */
#include "BoxAnswerer.h"
#include "FeedGroupsFixture.h"

#include "app/HeadWidget.h"
#include "common/foundation/EditionConfig.h"
#include "common/widgets/PixPool.h"
#include "feed/groups/FeedGroupOrderingDlg.h"
#include "feed/groups/FeedGroupOrderingList.h"
#include "feed/groups/FeedGroupOrderingListItemDelegate.h"
#include "feed/groups/TestStyle.h"
#include "feed/list/MainFeedWidget.h"

#include <QJsonArray>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOption>
#include <QtTest>

namespace {

feedgroups_info Group(quint64 id, quint64 team, const QString& name)
{
    feedgroups_info info;
    info.feedgroup = id;
    info.team = team;
    info.groupname = name;
    info.star = true;
    return info;
}

// The order here is the order at opening, so the expected results below are permutations of 500,
// 501 and 502. The third group is in another team, which makes the saved order span teams.
const QVector<feedgroups_info> kFavorites{Group(500, DemoTeam, QStringLiteral("Announcements")),
                                          Group(501, DemoTeam, QStringLiteral("Desktop client")),
                                          Group(502, OtherTeam, QStringLiteral("Dispatch desk"))};

// A dialog filled with the three favourites, shown; deleted on close as the head bar makes it.
QPointer<FeedGroupOrderingDlg> OpenDialog()
{
    // Nothing owns the dialog but itself. The QPointer handed back turns null when the dialog is
    // destroyed, and the tests wait for that null as the sign that it closed.
    auto* dlg = new FeedGroupOrderingDlg(nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->SetFeedGroups(kFavorites);
    dlg->show();
    return dlg;
}

// The destination is counted before the row is taken out, as moveRow() expects: with three rows, 0
// to 2 puts the top row in the middle and 0 to 3 puts it at the bottom. A failing QVERIFY returns
// from this helper only; the calling test is marked failed but runs on.
void MoveRow(FeedGroupOrderingDlg* dlg, int from, int to)
{
    QAbstractItemModel* model = dlg->GroupList()->model();
    QVERIFY(model->moveRow(QModelIndex(), from, QModelIndex(), to));
}

// Reads the body of the latest PUT, so a repeated save hides the earlier one; tests that care
// about repeats count the requests themselves. The result is empty when nothing was sent.
QVector<quint64> SentOrder()
{
    const QList<RecordedRequest> puts = Requests("PUT", QStringLiteral("/feedgroups/star"));
    if (puts.isEmpty())
        return {};
    QVector<quint64> order;
    // JSON numbers come back as doubles, which hold whole numbers exactly up to 2^53, far above
    // the identifiers used here.
    for (const QJsonValue& id : BodyOf(puts.last()).value(QStringLiteral("feedgroups")).toArray())
        order.append(quint64(id.toDouble()));
    return order;
}

// The demo member's star on a group, as the service keeps it.
void SetServiceStar(quint64 group, bool star)
{
    // The state is reached by reference and shared with the service, so the lock is held over the
    // whole read, change and write back.
    QMutexLocker lock(&Service().service.stateMutex());
    QJsonObject& state = Service().service.state();
    QJsonArray members = state.value(QStringLiteral("feedgroup_members")).toArray();
    for (int i = 0; i < members.size(); ++i) {
        // Arrays and objects taken out of a QJsonObject are copies. A changed member has to be put
        // back into the array, and the array into the state, or the edit is lost.
        QJsonObject m = members.at(i).toObject();
        if (quint64(m.value(QStringLiteral("feedgroup")).toDouble()) == group &&
            quint64(m.value(QStringLiteral("user")).toDouble()) == Me) {
            m.insert(QStringLiteral("star"), star ? 1 : 0);
            // The saved position goes whichever way the star is set, so a group starred again does
            // not return to a place it held before.
            m.remove(QStringLiteral("starorder"));
            members.replace(i, m);
        }
    }
    state.insert(QStringLiteral("feedgroup_members"), members);
}

// Shows what the feed area holds at this moment, in its own order. A reload is answered later, so
// callers poll this instead of reading it once.
QVector<quint64> Favorites(MainFeedWidget* area)
{
    QVector<feedgroups_info> favorites;
    area->GetFavoriteFeedGroups(favorites);
    QVector<quint64> ids;
    for (const feedgroups_info& group : favorites)
        ids.append(group.feedgroup);
    return ids;
}

} // namespace

// QtTest runs the private slots as tests, in the order declared. Slots ending in _data only supply
// rows, and init() runs before each test and again before each of its rows.
class OrderingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void moveSendsNewOrder_data();
    void moveSendsNewOrder();
    void unchangedOrderSendsNothing();
    void serviceFailureKeepsDialog_data();
    void serviceFailureKeepsDialog();
    void refusedRequestClosesDialog();
    void listMovesRows();
    void headBarWithoutFavorites();
    void headBarKeepsOneWindowAndReloads();
    void dropIndicator_data();
    void dropIndicator();
    void coverFromPixmapPool_data();
    void coverFromPixmapPool();
    void picture();
};

void OrderingTest::init()
{
    Service().reset();
    FillPool({DemoTeam, OtherTeam});
}

void OrderingTest::moveSendsNewOrder_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QVector<quint64>>("sent");
    QTest::newRow("bottom row to the top") << 2 << 0 << QVector<quint64>{502, 500, 501};
    // Destination 3 is one past the last row, which is how moveRow() names the bottom: 500, 501,
    // 502 becomes 501, 502, 500.
    QTest::newRow("top row to the bottom") << 0 << 3 << QVector<quint64>{501, 502, 500};
    QTest::newRow("middle row up") << 1 << 0 << QVector<quint64>{501, 500, 502};
}

// The identifiers go out top row first as the only member of the body; success closes the dialog.
void OrderingTest::moveSendsNewOrder()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QVector<quint64>, sent);
    QPointer<FeedGroupOrderingDlg> dlg = OpenDialog();
    MoveRow(dlg, from, to);
    // Checking the list before saving separates a wrong move from a wrong request.
    QCOMPARE(dlg->GroupList()->FeedGroupOrder(), sent);
    dlg->SaveButton()->click();
    // Deletion on close happens through the event loop, so the pointer does not turn null inside
    // click(). The wait keeps the loop running until it does.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kWaitMs);
    QCOMPARE(SentOrder(), sent);
    const QList<RecordedRequest> puts = Requests("PUT", QStringLiteral("/feedgroups/star"));
    QCOMPARE(puts.size(), 1);
    QCOMPARE(BodyOf(puts.first()).keys(), QStringList{QStringLiteral("feedgroups")});
}

void OrderingTest::unchangedOrderSendsNothing()
{
    QPointer<FeedGroupOrderingDlg> dlg = OpenDialog();
    // The first move gives 501, 500, 502 and the second takes 500 from row 1 back to row 0.
    MoveRow(dlg, 0, 2); // moved away and back: the same order as at opening
    MoveRow(dlg, 1, 0);
    QCOMPARE(dlg->GroupList()->FeedGroupOrder(), (QVector<quint64>{500, 501, 502}));
    dlg->SaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kWaitMs);
    // Save compares the final order with the one at opening; having moved rows is not enough to
    // cause a request.
    QVERIFY(Requests("PUT", QStringLiteral("/feedgroups/star")).isEmpty());
}

void OrderingTest::serviceFailureKeepsDialog_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("server error") << 500;
    QTest::newRow("refused") << 403;
    QTest::newRow("not found") << 404;
}

// The member is told, the dialog keeps the new order, and Save works once the service answers again.
void OrderingTest::serviceFailureKeepsDialog()
{
    QFETCH(int, status);
    QPointer<FeedGroupOrderingDlg> dlg = OpenDialog();
    MoveRow(dlg, 2, 0);
    // The prepared answer serves one PUT. The second Save below succeeds without it being
    // withdrawn.
    Service().answer(ServiceRole::Edge, "PUT", status, R"({"error":"nope"})");
    SeenBox box;
    // The answer to the box must be arranged before the click that raises it.
    AnswerNextBox(box, QMessageBox::Ok);
    dlg->SaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(box.seen, kWaitMs);
    QCOMPARE(box.title, QStringLiteral("Notice"));
    QCOMPARE(box.text, QStringLiteral("unkown error. try again."));
    QVERIFY(!dlg.isNull());
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->GroupList()->FeedGroupOrder(), (QVector<quint64>{502, 500, 501}));

    dlg->SaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kWaitMs);
    // The failed attempt is recorded too, so one failure and one success make two.
    QCOMPARE(Requests("PUT", QStringLiteral("/feedgroups/star")).size(), 2);
}

// Nothing could be sent (signed out): the member is told and the dialog closes unsaved.
void OrderingTest::refusedRequestClosesDialog()
{
    QPointer<FeedGroupOrderingDlg> dlg = OpenDialog();
    MoveRow(dlg, 2, 0);
    // The token is emptied after the dialog is open, so only the sending fails. No PUT reaches the
    // service, unlike the failures above, where the service answers with an error and the dialog
    // stays.
    Norvaneapi::SetAccessToken(QString());
    BoxAnswerer boxes;
    dlg->SaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kWaitMs);
    // Comparing the whole list of texts also proves that the member saw exactly one box.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("unkown error. try again.")});
    QVERIFY(Requests("PUT", QStringLiteral("/feedgroups/star")).isEmpty());
}

// The list moves rows inside itself only; a move never copies a row.
void OrderingTest::listMovesRows()
{
    FeedGroupOrderingList list;
    for (const feedgroups_info& group : kFavorites)
        list.AddFeedGroup(group);
    QCOMPARE(list.dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(list.defaultDropAction(), Qt::TargetMoveAction);
    // An item view receives drops on its viewport, so that is where acceptDrops() is asked.
    QVERIFY(list.dragEnabled() && list.viewport()->acceptDrops() && list.showDropIndicator());
    // Moving row 2 to 1 swaps the last two groups. The count staying at 3 shows that nothing was
    // copied.
    QVERIFY(list.model()->moveRow(QModelIndex(), 2, QModelIndex(), 1));
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.FeedGroupOrder(), (QVector<quint64>{500, 502, 501}));
}

// Outside a session nothing opens; with a feed area and no favourites the member is told so.
void OrderingTest::headBarWithoutFavorites()
{
    HeadWidget* head = HeadWidget::GetInstance();
    {
        // The block ends this answerer's life before a single box is expected below, so the two do
        // not compete for it.
        BoxAnswerer boxes;
        head->ShowFeedGroupOrdering();
        // A box raised later from the event loop would be missed by an immediate check, so it gets
        // 50 ms to appear.
        QTest::qWait(50);
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(!head->GetFeedGroupOrderingDlg());
    }
    QVERIFY(head->Start());
    SeenBox box;
    AnswerNextBox(box, QMessageBox::Ok);
    head->ShowFeedGroupOrdering();
    // No wait is needed: the box is raised and answered before ShowFeedGroupOrdering() returns.
    QVERIFY(box.seen);
    QCOMPARE(box.title, GetEditionConfig()->GetProductName());
    QCOMPARE(box.text, QStringLiteral("There is no Favorite List."));
    QVERIFY(!head->GetFeedGroupOrderingDlg());
    head->Stop();
}

// During a session the bar opens one window with the feed area's favourites; a saved order makes the
// feed area ask for the favourites again and list them in that order.
void OrderingTest::headBarKeepsOneWindowAndReloads()
{
    SetServiceStar(500, true);
    SetServiceStar(501, true);
    HeadWidget* head = HeadWidget::GetInstance();
    QVERIFY(head->Start());
    MainFeedWidget* area = head->GetMainFeedWidget();
    area->OnReloadFeedGroupList();
    // The dialog is filled from the favourites the feed area already holds, so they must have
    // arrived before it is opened.
    QTRY_COMPARE_WITH_TIMEOUT(Favorites(area), (QVector<quint64>{500, 501}), kWaitMs);

    head->ShowFeedGroupOrdering();
    QPointer<FeedGroupOrderingDlg> dlg = head->GetFeedGroupOrderingDlg();
    QVERIFY(dlg && dlg->isVisible());
    QCOMPARE(dlg->parentWidget(), head);
    QCOMPARE(dlg->GroupList()->FeedGroupOrder(), (QVector<quint64>{500, 501}));
    // A second call while the window is open must bring back the same dialog, with no second child
    // under the head bar.
    head->ShowFeedGroupOrdering();
    QCOMPARE(head->GetFeedGroupOrderingDlg(), dlg.data());
    QCOMPARE(head->findChildren<FeedGroupOrderingDlg*>().size(), 1);

    MoveRow(dlg, 1, 0);
    // Forgets the requests made while starting and loading, so the GET counted below can only be
    // the reload that follows the save.
    Service().service.clearRequests();
    dlg->SaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kWaitMs);
    QVERIFY(!head->GetFeedGroupOrderingDlg());
    QTRY_COMPARE_WITH_TIMEOUT(Favorites(area), (QVector<quint64>{501, 500}), kWaitMs);
    // Counted after the new order has shown up, when the reload has been answered; one save causes
    // one reload.
    QCOMPARE(Requests("GET", QStringLiteral("/feedgroups/star")).size(), 1);

    // The window goes with the session's other windows.
    head->ShowFeedGroupOrdering();
    QPointer<FeedGroupOrderingDlg> again = head->GetFeedGroupOrderingDlg();
    QVERIFY(again && again != dlg);
    head->CloseChildWindows();
    QTRY_VERIFY_WITH_TIMEOUT(again.isNull(), kWaitMs);
    head->Stop();
    // Closing the session's windows forgot the member's own record; the other tests read it.
    head->RequestMyUser();
    QTRY_VERIFY_WITH_TIMEOUT(!head->GetMyName().isEmpty(), kWaitMs);
    SetServiceStar(501, false);
}

void OrderingTest::dropIndicator_data()
{
    // One point must be painted and the other must keep the white background.
    QTest::addColumn<QRect>("indicator");
    QTest::addColumn<QPoint>("blue");
    QTest::addColumn<QPoint>("white");
    // A rectangle of height 0 stands for a gap between rows: the line runs at y 20, and y 30 stays
    // white.
    QTest::newRow("between two rows: a line") << QRect(10, 20, 80, 0) << QPoint(50, 20) << QPoint(50, 30);
    // The first point lies on the left edge at x 10 and the second inside the box, so the row is
    // outlined and not filled.
    QTest::newRow("over a row: a box") << QRect(10, 20, 80, 30) << QPoint(10, 35) << QPoint(50, 35);
}

void OrderingTest::dropIndicator()
{
    QFETCH(QRect, indicator);
    QFETCH(QPoint, blue);
    QFETCH(QPoint, white);
    QImage image(100, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOption option;
    option.rect = indicator;
    TestStyle style;
    style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter);
    painter.end();
    const QColor drawn = image.pixelColor(blue);
    // A range allows for different shades of blue. White fails it, because its red part is 255.
    QVERIFY2(drawn.blue() > 200 && drawn.red() < 120, qPrintable(drawn.name()));
    QCOMPARE(image.pixelColor(white), QColor(Qt::white));
}

void OrderingTest::coverFromPixmapPool_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("cover in the pool") << true;
    QTest::newRow("cover not in the pool: the default") << false;
}

// The row's circle shows the pool's picture of the group's thumbnail, never a download of it.
void OrderingTest::coverFromPixmapPool()
{
    QFETCH(bool, cached);
    feedgroups_info group = Group(600, DemoTeam, QStringLiteral("Covered"));
    group.thumbnail.host = QStringLiteral("thumbs.example");
    // The uncached row uses another path, so a red cover left in the pool by the first row cannot
    // be found for it.
    group.thumbnail.path = cached ? QStringLiteral("/cover-red.png") : QStringLiteral("/cover-missing.png");
    group.thumbnail.width = 64;
    group.thumbnail.height = 64;
    if (cached) {
        QPixmap red(64, 64);
        red.fill(Qt::red);
        // The pool files pictures by URL. This one is built from the group's own host, path and
        // size; under any other key the row would show the default picture.
        PixPool::GetInstance()->AddPixmap(
            PixPool::MakeThumbUrl(group.thumbnail.host, group.thumbnail.path, 64, 64, 720), red, false, true);
    }
    FeedGroupOrderingList list;
    list.resize(320, 200);
    list.AddFeedGroup(group);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QRect row = list.visualItemRect(list.item(0));
    QCOMPARE(row.height(), 40);
    // visualItemRect() answers in viewport coordinates, so the viewport is grabbed and not the
    // list with its frame.
    const QImage image = list.viewport()->grab().toImage();
    const QColor centre = image.pixelColor(FeedGroupOrderingListItemDelegate::GetCoverRect(row).center());
    // One comparison serves both rows: with a cached cover the centre must be red, without one it
    // must not be.
    QCOMPARE(centre == QColor(Qt::red), cached);
    QVERIFY(Requests("GET", QStringLiteral("cover")).isEmpty());
}

void OrderingTest::picture()
{
    QPointer<FeedGroupOrderingDlg> dlg = OpenDialog();
    feedgroups_info wide = Group(503, OtherTeam, QStringLiteral("A group with a long name that does not fit"));
    dlg->GroupList()->AddFeedGroup(wide);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    dlg->GroupList()->setCurrentRow(1);
    QVERIFY(SavePicture(dlg, QStringLiteral("feedgroup-ordering.png")));
    dlg->close();
}

// The class is defined in this source file, so other code gets the test through this function. The
// object has no parent and belongs to the caller.
QObject* NewOrderingTest()
{
    return new OrderingTest;
}

#include "tst_ordering.moc"
