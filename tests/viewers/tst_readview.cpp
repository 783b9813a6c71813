/*
 * Drives the message read view against a test service holding numbered messages, and checks which
 * pages it loads around a chosen message, which heading and button rows it adds, and when its two
 * paging buttons come and go. A test opens a view at a hit, then polls the model until the
 * expected message is there, because pages arrive through the event loop. The helpers read the
 * model by row kind and the list by pixel. The service is shared between tests, so a test that
 * sets a fault or shortens the timeouts has to put them back.
 */
#include "ViewerFixture.h"

#include "Norvaneapi.h"
#include "chat/MsgListModel.h"
#include "chat/MsgListView.h"
#include "chat/MsgReadView.h"
#include "common/widgets/MsgButton.h"

#include <QtTest>

namespace {

// Ids start at 1 and seven messages share a day: 1 to 7 get day 0, 8 to 14 day 1, 15 to 21 day 2.
// The heading counts in the tests rest on this division.
QVector<TestMessage> Messages(int count)
{
    QVector<TestMessage> list;
    for (int i = 1; i <= count; ++i)
        list.append({quint64(i), (i - 1) / 7, QString()});
    return list;
}

RoomInfo TestRoomInfo()
{
    RoomInfo room;
    room.team = TestTeam;
    room.room = TestRoom;
    room.name = QStringLiteral("Desktop client");
    room.users = {Me, Colleague};
    return room;
}

// The comparison adds 1 for a match and 0 otherwise. The entry is dereferenced unchecked, so every
// row, headings and button rows included, must have one.
int CountKind(MsgListModel* model, int kind)
{
    int n = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        n += model->GetMsg(model->index(row))->type == kind;
    return n;
}

int KindAt(MsgListModel* model, int row)
{
    const msg_info* m = model->GetMsg(model->index(row));
    return m ? m->type : 0;
}

// Probes every 5 pixels down a column 20 pixels from the left and passes over headings and button
// rows. The result 0 means no message was found, and cannot be mistaken for one because ids start
// at 1.
quint64 TopMessage(MsgListView* list)
{
    for (int y = 1; y < list->viewport()->height(); y += 5) {
        const msg_info* m = list->GetModel()->GetMsg(list->indexAt(QPoint(20, y)));
        if (m && (m->type == MsgText || m->type == MsgFile))
            return m->msg;
    }
    return 0;
}

} // namespace

class ReadViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MsgReadView> Open(int count, quint64 hit)
    {
        Fixture().SetMessages(Messages(count));
        auto view = std::make_unique<MsgReadView>();
        view->resize(420, 520);
        view->SetRoomMessage(TestRoomInfo(), hit);
        view->SetSearchKeyword(QStringLiteral("age 1"));
        view->ApplyScrollStyle();
        // Emptied after the set-up calls and just before showing, so the tests count only the
        // requests made from show() on.
        Fixture().service.clearRequests();
        view->show();
        return view;
    }

private slots:
    void firstLoad_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint64>("hit");
        QTest::addColumn<bool>("past");
        QTest::addColumn<bool>("recent");
        QTest::newRow("the room's first message") << 5 << quint64(1) << false << false;
        // The newer page starts with the hit itself: 1 to 10 on one side, 11 to 20 on the other.
        // Both pages are full, so both buttons appear although nothing lies beyond them.
        QTest::newRow("exactly 10 older, 10 newer") << 20 << quint64(11) << true << true;
        // Here the pages are 1 to 9 and 10 to 15. Each falls short of 10, so neither button is
        // made.
        QTest::newRow("9 older, 6 newer") << 15 << quint64(10) << false << false;
    }
    void firstLoad()
    {
        QFETCH(int, count);
        QFETCH(quint64, hit);
        QFETCH(bool, past);
        QFETCH(bool, recent);
        auto view = Open(count, hit);
        MsgListModel* model = view->GetListView()->GetModel();
        // The hit must be found before GetLastMsg() is dereferenced, since the model may still be
        // empty on the first polls. The last id is hit + 9, or count if that is smaller: 20 for
        // hit 11, but 15 for hit 10 of 15.
        QTRY_VERIFY_WITH_TIMEOUT(Fixture().Requests("/messages/800/") == 2 && model->FindMsgIndex(hit).isValid() &&
                                     model->GetLastMsg()->msg == quint64(std::min<int>(count, int(hit) + 9)),
                                 WaitMs);
        QCOMPARE((view->GetPastButton() != nullptr), past);
        QCOMPARE((view->GetRecentButton() != nullptr), recent);
        QCOMPARE(KindAt(model, 0) == RowWidget, past);
        QCOMPARE(KindAt(model, model->rowCount() - 1) == RowWidget, recent);
        if (hit == 1) {
            QCOMPARE(KindAt(model, 0), int(RowDate));
            QCOMPARE(model->GetMsg(model->index(1))->msg, quint64(1));
        }
        if (past)
            QCOMPARE(view->GetPastButton()->text(), MsgReadView::tr("MoreView past"));
        if (past)
            QVERIFY(view->GetPastButton()->bottomLineOnly);
        if (recent)
            QVERIFY(!view->GetRecentButton()->bottomLineOnly);
        // Showing again loads nothing more.
        view->hide();
        view->show();
        // Gives a repeated request time to reach the service; without the wait the count would be
        // compared too early to catch one.
        QTest::qWait(50);
        QCOMPARE(Fixture().Requests("/messages/800/"), 2);
    }

    void threeDaysGiveThreeHeadings()
    {
        auto view = Open(20, 11);
        MsgListModel* model = view->GetListView()->GetModel();
        QTRY_VERIFY_WITH_TIMEOUT(
            Fixture().Requests("/messages/800/") == 2 && model->GetLastMsg() && model->GetLastMsg()->msg == 20, WaitMs);
        QCOMPARE(CountKind(model, RowDate), 3);
        for (int row = 0; row < model->rowCount(); ++row) {
            const msg_info* m = model->GetMsg(model->index(row));
            if (m->type == MsgText && (m->msg == 1 || m->msg == 8 || m->msg == 15))
                QCOMPARE(KindAt(model, row - 1), int(RowDate));
        }
        SavePicture(view.get(), QStringLiteral("readview"));
    }

    void pastPagesKeepTheReadingPlace()
    {
        auto view = Open(40, 30);
        MsgListModel* model = view->GetListView()->GetModel();
        QTRY_VERIFY_WITH_TIMEOUT(
            Fixture().Requests("/messages/800/") == 2 && model->GetLastMsg() && model->GetLastMsg()->msg == 39, WaitMs);
        QVERIFY(view->GetPastButton());
        view->GetListView()->scrollToTop();
        QCoreApplication::processEvents();
        const quint64 top = TopMessage(view->GetListView());

        view->GetPastButton()->click();
        // The model held 20 to 39 before the click, so a page of 15 brings in 5 to 19.
        QTRY_VERIFY_WITH_TIMEOUT(model->GetFirstMsg()->msg == 5, WaitMs);
        QVERIFY(view->GetPastButton()); // a full page of 15 keeps the row
        QCOMPARE(KindAt(model, 0), int(RowWidget));
        QCoreApplication::processEvents();
        // Rows inserted above would push the visible ones down unless the scroll position moves
        // with them.
        QCOMPARE(TopMessage(view->GetListView()), top);
        // Messages 5 to 39 cover days 0 to 5, hence six headings. The pages join inside day 2,
        // between 19 and 20, so that day must not get a second heading.
        QCOMPARE(CountKind(model, RowDate), 6);

        view->GetPastButton()->click();
        // Only 1 to 4 are left, fewer than a full page, so the past button goes and a date heading
        // becomes the first row.
        QTRY_VERIFY_WITH_TIMEOUT(model->GetFirstMsg()->msg == 1, WaitMs);
        QVERIFY(!view->GetPastButton());
        QCOMPARE(KindAt(model, 0), int(RowDate));
        QCOMPARE(CountKind(model, RowWidget), 1); // the recent row stays
    }

    void timedOutPageCanBeAskedAgain()
    {
        auto view = Open(30, 20);
        MsgListModel* model = view->GetListView()->GetModel();
        QTRY_VERIFY_WITH_TIMEOUT(
            Fixture().Requests("/messages/800/") == 2 && model->GetLastMsg() && model->GetLastMsg()->msg == 29, WaitMs);
        const int rows = model->rowCount();
        // A held request gets no answer, so the page can only end through the shortened timeout.
        ServiceFault hold;
        hold.hold = true;
        Fixture().service.setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/messages/800/.*"), hold);
        Norvaneapi::SetRequestTimeouts(300, 300);
        view->GetPastButton()->click();
        view->GetPastButton()->click(); // a second click while the page is in flight asks nothing more
        QVERIFY(view->IsPagePending());
        QTRY_VERIFY_WITH_TIMEOUT(!view->IsPagePending(), WaitMs);
        // Faults are cleared before the held request is released, and the timeouts go back to
        // 10000, so that the next click gets a normal answer.
        Fixture().service.clearFaults();
        Fixture().service.releaseHeld();
        Norvaneapi::SetRequestTimeouts(10000, 10000);
        QCOMPARE(model->rowCount(), rows);
        QVERIFY(view->GetPastButton());
        QCOMPARE(model->GetFirstMsg()->msg, quint64(10));

        view->GetPastButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(model->GetFirstMsg()->msg == 1, WaitMs);
    }
};

QObject* NewReadViewTest()
{
    return new ReadViewTest;
}

#include "tst_readview.moc"
