/*
 * Drives a NotifyWidget against the loopback service and judges it largely by the requests that
 * the service records. OpenPanel brings a new panel to a known state and clears the record; a case
 * then sends events or clicks, and PanelRequests turns what arrived into short names to compare.
 * Replies come asynchronously, so most results are polled for, and CompareAfterMarker adds a
 * request of its own to show that nothing else was sent. The service outlives the cases, so init
 * and cleanup save its notices and put them back.
 */
#include "NotificationTests.h"

#include "settings/FeedInformList.h"
#include "settings/FeedInformListItem.h"
#include "settings/FeedInformListItemDelegate.h"
#include "settings/NotifyWidget.h"

#include "BoxAnswerer.h"
#include "common/widgets/MsgBox.h"

#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// How far OpenPanel takes the panel: not shown at all, on the general tab, or on the watch tab.
// The events table carries it as a plain int.
enum class Shown
{
    Hidden,
    General,
    Watch
};

// The panel's calls as short names: "news", or the notice page's "watch/count/mode/anchor", or
// "delete watch/id read".
QStringList PanelRequests()
{
    // The capture is all that follows "feeds/": "/v1/inform/feeds/0/20/0/0" becomes "0/20/0/0",
    // where the leading 0 stands for the general list and 1 for the watch list.
    static const QRegularExpression feeds(QStringLiteral("^/v\\d+/inform/feeds/(.*)$"));
    QStringList out;
    for (const RecordedRequest& request : Service().service().requests()) {
        const QString path = QString::fromUtf8(request.path);
        if (path.contains(QStringLiteral("/news/")))
            out.append(QStringLiteral("news"));
        else if (const auto m = feeds.match(path); m.hasMatch())
            out.append(request.method == "DELETE"
                           ? QStringLiteral("delete %1 %2").arg(m.captured(1), QString::fromUtf8(request.query))
                           : m.captured(1));
        else if (path.contains(QStringLiteral("/inform/feed/reset/")))
            out.append(QStringLiteral("reset"));
    }
    // Requests may be recorded in another order than they were sent, so the names are sorted:
    // comparisons see how often each occurs, not when. Expected lists must be sorted as well, with
    // digits before letters. Paths that match no branch are left out.
    out.sort();
    return out;
}

// Looks the button up by object name, so a renamed button gives null here.
QPushButton* TabButton(NotifyWidget* panel, bool watch)
{
    return panel->findChild<QPushButton*>(watch ? QStringLiteral("tabButtonWatch_") : QStringLiteral("tabButtonFeed_"));
}

get_events_Ret::Event_Feed FeedEvent(int type, bool watch, int inform)
{
    get_events_Ret::Event_Feed event;
    event.type = type;
    event.watch = watch;
    event.inform = inform;
    return event;
}

// A noti of 0 means no single row but all of them, or just the read ones when read is 1;
// removedElsewhere_data has a row for both.
get_events_Ret::Event_Inform RemoveEvent(quint64 noti, int read)
{
    get_events_Ret::Event_Inform event;
    event.type = et_inform_removefeed;
    event.noti = noti;
    event.read = read;
    return event;
}

// What a case made the panel ask for, compared once a later request has come back: the news counts
// asked for when a post is read elsewhere (nothing of the lists). Whatever the case sent left before
// that request, so a "nothing more" row cannot pass before a request would have arrived. It may
// still be recorded after the marker's answer, over another connection, so the list is waited for.
void CompareAfterMarker(NotifyWidget* panel, QStringList expected)
{
    // Counts replies from here on, so a case calls this right after its event, without waiting in
    // between, or earlier replies would be missed.
    QSignalSpy news(panel, &NotifyWidget::sig_updateNews);
    panel->OnFeedRead(0);
    expected << QStringLiteral("news");
    expected.sort();
    // The marker's own reply is included: a case that expects a page and two news requests waits
    // for three replies, one that expects nothing waits for one.
    const int replies = expected.count(QStringLiteral("news"));
    QTRY_VERIFY_WITH_TIMEOUT(news.count() >= replies, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(PanelRequests(), expected, WaitMs);
}

} // namespace

// A panel of its own per case, against the demo member's notices: eleven general ones (four of
// them read) and three of watched posts.
class PanelTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstShowLoadsTheGeneralListOnly();
    void events_data();
    void events();
    void hiddenPanelDefersToTheNextShow();
    void removedElsewhere_data();
    void removedElsewhere();
    void closeButtonDeletesOneRow();
    void menuDeletesReadRows();
    void menuOffersMarkUnreadOnlyForReadWatchRows();
    void rowsInViewAreReportedOnceAfterResize();

private:
    // A new panel showing the given tab, its loads answered, the service's record cleared.
    void OpenPanel(Shown shown);

    std::unique_ptr<NotifyWidget> panel_;
    // The service's notices as they were before the case.
    QJsonValue notices_;
};

void PanelTest::init()
{
    notices_ = Service().service().state().value(QStringLiteral("notices"));
}

void PanelTest::cleanup()
{
    // The panel goes first, so none is left to act on the notices while they are put back.
    panel_.reset();
    Service().setState(QStringLiteral("notices"), notices_);
}

void PanelTest::OpenPanel(Shown shown)
{
    // Must come before the panel is made: even one that is not shown asks for the news counts, and
    // that request is part of the expected list.
    Service().service().clearRequests();
    panel_ = std::make_unique<NotifyWidget>();
    QStringList expected{QStringLiteral("news")};
    if (shown != Shown::Hidden) {
        panel_->show();
        QTRY_VERIFY_WITH_TIMEOUT(panel_->GetList(false)->count() > 0, WaitMs);
        expected << QStringLiteral("0/20/0/0") << QStringLiteral("news");
    }
    // The watch tab is reached through the general one, so both pages load: "0/20/0/0", "1/20/0/0"
    // and three times "news", one from the start and one after each page.
    if (shown == Shown::Watch) {
        QTest::mouseClick(TabButton(panel_.get(), true), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(panel_->GetList(true)->count() > 0, WaitMs);
        expected << QStringLiteral("1/20/0/0") << QStringLiteral("news");
    }
    expected.sort();
    // Each page is followed by a news request; once that has come in nothing more is on its way.
    QTRY_COMPARE_WITH_TIMEOUT(PanelRequests(), expected, WaitMs);
    // From here a case sees just the requests it causes itself.
    Service().service().clearRequests();
}

void PanelTest::firstShowLoadsTheGeneralListOnly()
{
    OpenPanel(Shown::General);
    QCOMPARE(panel_->GetList(false)->count(), 11);
    QCOMPARE(panel_->GetList(true)->count(), 0);
    // Notice 8005 is a read one, so read rows are not sorted below the unread ones.
    QCOMPARE(panel_->GetList(false)->ItemAt(0)->noti, quint64(8005));
    // The watch list loads the first time its tab shows.
    QTest::mouseClick(TabButton(panel_.get(), true), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(panel_->GetList(true)->count(), 3, WaitMs);
    // Opening the tab costs one page and its news request; the general list is not loaded again.
    QTRY_COMPARE_WITH_TIMEOUT(PanelRequests(), QStringList({"1/20/0/0", "news"}), WaitMs);
    QCOMPARE(panel_->GetInformFeedCount(), 0);
}

// The expected column leaves out the marker's news request, which CompareAfterMarker adds.
void PanelTest::events_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("watch");
    QTest::addColumn<int>("inform");
    QTest::addColumn<QStringList>("expected");
    const int general = int(Shown::General);
    const int watching = int(Shown::Watch);
    const int hidden = int(Shown::Hidden);
    // The general list holds fewer than 20 rows, so "newer rows" reloads the first page.
    const QStringList page{"0/20/0/0", "news"};
    const QStringList news{"news"};
    const QStringList none;
    QTest::newRow("6 new post") << general << 6 << false << 0 << page;
    QTest::newRow("6 new post on a watched post, watch tab hidden") << general << 6 << true << 0 << news;
    QTest::newRow("9 tag in a post") << general << 9 << false << 0 << page;
    QTest::newRow("10 tag in a reply") << general << 10 << false << 0 << page;
    // A reply needs a flag to matter: inform reloads the general list, watch concerns the watch
    // list, and with neither nothing is asked for.
    QTest::newRow("7 reply, neither watched nor informed") << general << 7 << false << 0 << none;
    QTest::newRow("7 reply, informed") << general << 7 << false << 1 << page;
    QTest::newRow("7 reply, watched") << general << 7 << true << 0 << news;
    QTest::newRow("7 reply, watched, watch tab shown")
        << watching << 7 << true << 0 << QStringList({"1/20/0/0", "news"});
    QTest::newRow("8 like, not informed") << general << 8 << false << 0 << none;
    QTest::newRow("8 like, informed") << general << 8 << false << 1 << page;
    // The general page brings one news request with it; the watch list, whose tab is hidden, adds
    // the second in place of a page.
    for (int type = 11; type <= 15; ++type)
        QTest::addRow("%d removal or change: both lists", type)
            << general << type << false << 0 << QStringList({"0/20/0/0", "news", "news"});
    // This type goes to the watch list even when the event's watch flag is false.
    QTest::newRow("16 watch, not watched: watch list") << general << 16 << false << 0 << news;
    QTest::newRow("16 watch, watch tab shown") << watching << 16 << true << 0 << QStringList({"1/20/0/0", "news"});
    for (int type = 17; type <= 20; ++type)
        QTest::addRow("%d feed-group change", type) << general << type << false << 0 << page;
    QTest::newRow("21 read elsewhere: both lists")
        << general << 21 << false << 0 << QStringList({"0/20/0/0", "news", "news"});
    QTest::newRow("1 chat message: not the panel's") << general << 1 << false << 0 << none;
    // A hidden panel still keeps its counts current but puts off the page, as
    // hiddenPanelDefersToTheNextShow follows up.
    QTest::newRow("hidden: 6 asks only for news") << hidden << 6 << false << 0 << news;
    QTest::newRow("hidden: 17 asks only for news") << hidden << 17 << false << 0 << news;
}

void PanelTest::events()
{
    QFETCH(int, shown);
    QFETCH(int, type);
    QFETCH(bool, watch);
    QFETCH(int, inform);
    QFETCH(QStringList, expected);
    OpenPanel(Shown(shown));
    // The event's class is chosen by its type, so a new row whose type belongs to another class
    // needs a branch of its own. The chat message row takes the last branch, and the panel is
    // expected to ignore it.
    if (type >= et_feedgroup_join && type <= et_feedgroup_config) {
        get_events_Ret::Event_FeedGroup event;
        event.type = type;
        panel_->OnEventNotify(&event);
    } else if (type == et_inform_readfeed) {
        get_events_Ret::Event_Inform event;
        event.type = type;
        panel_->OnEventNotify(&event);
    } else {
        const get_events_Ret::Event_Feed event = FeedEvent(type, watch, inform);
        panel_->OnEventNotify(&event);
    }
    CompareAfterMarker(panel_.get(), expected);
}

void PanelTest::hiddenPanelDefersToTheNextShow()
{
    OpenPanel(Shown::General);
    panel_->hide();
    // A full reload, then a newer-rows request: the last one wins, and with fewer than 20 rows it
    // is the first page again, once.
    get_events_Ret::Event_Inform read;
    read.type = et_inform_readfeed;
    panel_->OnEventNotify(&read);
    const get_events_Ret::Event_Feed post = FeedEvent(et_feed_feed, false, 0);
    panel_->OnEventNotify(&post);
    // The read event concerns both lists and gives two news requests, the post gives one. All
    // three must be in before the record is cleared, or a late one would be counted with those of
    // the next show.
    QTRY_COMPARE_WITH_TIMEOUT(PanelRequests(), QStringList({"news", "news", "news"}), WaitMs);
    Service().service().clearRequests();
    panel_->show();
    QTRY_COMPARE_WITH_TIMEOUT(PanelRequests(), QStringList({"0/20/0/0", "news"}), WaitMs);
}

// The events are made up and the service keeps its notices, so a reload brings back all 11 rows.
// Read rows are taken out locally instead: 11 - 1 = 10 for one of them, 11 - 4 = 7 for all four.
void PanelTest::removedElsewhere_data()
{
    QTest::addColumn<quint64>("noti");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("an unread row: reloaded") << quint64(8001) << 0 << 11 << QStringList({"0/20/0/0", "news"});
    QTest::newRow("a read row: not reloaded") << quint64(8005) << 0 << 10 << QStringList();
    QTest::newRow("a row the list does not hold: reloaded")
        << quint64(12345) << 0 << 11 << QStringList({"0/20/0/0", "news"});
    QTest::newRow("every read row: not reloaded") << quint64(0) << 1 << 7 << QStringList();
    QTest::newRow("every row: reloaded") << quint64(0) << 0 << 11 << QStringList({"0/20/0/0", "news"});
}

void PanelTest::removedElsewhere()
{
    QFETCH(quint64, noti);
    QFETCH(int, read);
    QFETCH(int, rowsLeft);
    QFETCH(QStringList, expected);
    OpenPanel(Shown::General);
    const get_events_Ret::Event_Inform event = RemoveEvent(noti, read);
    panel_->OnEventNotify(&event);
    CompareAfterMarker(panel_.get(), expected);
    // Polled, since a request is recorded before its rows reach the list.
    QTRY_COMPARE_WITH_TIMEOUT(panel_->GetList(false)->count(), rowsLeft, WaitMs);
}

void PanelTest::closeButtonDeletesOneRow()
{
    OpenPanel(Shown::General);
    FeedInformList* list = panel_->GetList(false);
    FeedInformListItem* item = list->FindItem(8003);
    QVERIFY(item);
    // The button is no widget but an area of the row, so its place is worked out from the row's
    // rectangle and the click goes to the list's viewport.
    const QRect button = FeedInformListItemDelegate::DeleteButtonRect(list->visualItemRect(item));
    // QTest::mouseClick sends events without moving the pointer, so the pointer is put there too,
    // for code that reads its position.
    QCursor::setPos(list->viewport()->mapToGlobal(button.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 10, WaitMs);
    QVERIFY(!list->FindItem(8003));
    QVERIFY(PanelRequests().contains(QStringLiteral("delete 0/8003 read=0")));
}

void PanelTest::menuDeletesReadRows()
{
    OpenPanel(Shown::General);
    FeedInformList* list = panel_->GetList(false);
    // The answer has to be arranged first, because the modal box holds up the menu call until it
    // is closed.
    WhenModalShows<MsgBox>([](MsgBox* box) { box->done(QMessageBox::Yes); });
    list->OnMenuDeleteRead();
    // The service drops the four read rows; the list, short of a page, is reloaded.
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 7, WaitMs);
    // "0/0 read=1" deletes in the general list, for no single id, the read rows: 11 - 4 = 7. The
    // reload that follows accounts for the page and the news request.
    QTRY_COMPARE_WITH_TIMEOUT(PanelRequests(), QStringList({"0/20/0/0", "delete 0/0 read=1", "news"}), WaitMs);
    // Status 2 is the read state, so none of the seven rows may have it.
    for (int row = 0; row < list->count(); ++row)
        QVERIFY(list->ItemAt(row)->status != 2);

    // Answering No sends nothing.
    Service().service().clearRequests();
    WhenModalShows<MsgBox>([](MsgBox* box) { box->done(QMessageBox::No); });
    list->OnMenuDeleteAll();
    QCOMPARE(list->count(), 7);
    QCOMPARE(PanelRequests(), QStringList());

    WhenModalShows<MsgBox>([](MsgBox* box) { box->done(QMessageBox::Yes); });
    list->OnMenuDeleteAll();
    QTRY_VERIFY_WITH_TIMEOUT(list->IsEmptyState(), WaitMs);
    QCOMPARE(list->count(), 0);
}

void PanelTest::menuOffersMarkUnreadOnlyForReadWatchRows()
{
    OpenPanel(Shown::Watch);
    FeedInformList* watch = panel_->GetList(true);
    // Both items are used across the tab switches below, so nothing in between may rebuild the
    // watch list.
    FeedInformListItem* read = watch->FindItem(7999);
    FeedInformListItem* unread = watch->FindItem(7998);
    QVERIFY(read && unread);
    QCOMPARE(read->status, 2);
    // The caller owns the menu that BuildContextMenu returns, hence the unique_ptr. The row is
    // picked by a point at its centre.
    const auto menuAt = [](FeedInformList* list, FeedInformListItem* item) {
        return std::unique_ptr<QMenu>(list->BuildContextMenu(list->visualItemRect(item).center()));
    };
    // Marks disabled entries with " (off)", so one comparison covers the wording, the order and
    // the enabled state.
    const auto texts = [](const QMenu* menu) {
        QStringList out;
        for (const QAction* action : menu->actions())
            out.append(action->text() + (action->isEnabled() ? "" : " (off)"));
        return out;
    };
    QCOMPARE(texts(menuAt(watch, read).get()), QStringList({"ChangeUnread", "DeleteRead", "DeleteAll"}));
    QCOMPARE(texts(menuAt(watch, unread).get()), QStringList({"ChangeUnread (off)", "DeleteRead", "DeleteAll"}));
    // Between rows, no menu.
    QVERIFY(!watch->BuildContextMenu(QPoint(5, watch->viewport()->height() - 2)));

    FeedInformList* general = panel_->GetList(false);
    QTest::mouseClick(TabButton(panel_.get(), false), Qt::LeftButton);
    QTRY_VERIFY(general->count() > 0);
    std::unique_ptr<QMenu> generalMenu(general->BuildContextMenu(general->visualItemRect(general->item(0)).center()));
    // The general list offers no ChangeUnread at all, not even a disabled one.
    QCOMPARE(texts(generalMenu.get()), QStringList({"DeleteRead", "DeleteAll"}));

    // Marking unread asks the service; a failed request puts the read look back.
    QTest::mouseClick(TabButton(panel_.get(), true), Qt::LeftButton);
    Service().service().clearRequests();
    // Built for its effect on the list and dropped at once: OnMenuChangeUnread takes no row, so
    // the row comes from the menu built before it.
    menuAt(watch, read);
    ServiceFault refused;
    refused.status = 404;
    // The fault is used up by the first request, so the second attempt below gets through.
    refused.times = 1;
    Service().service().setFault(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/inform/feed/reset/\\d+"), refused);
    watch->OnMenuChangeUnread();
    // The row looks unread as soon as the call returns, before the service has answered; the 404
    // then takes it back to 2.
    QCOMPARE(read->status, 0);
    QTRY_COMPARE_WITH_TIMEOUT(read->status, 2, WaitMs);
    menuAt(watch, read);
    watch->OnMenuChangeUnread();
    QCOMPARE(read->status, 0);
    // The refused request is recorded as well, so the two attempts count as two.
    QTRY_VERIFY_WITH_TIMEOUT(PanelRequests().count(QStringLiteral("reset")) == 2, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(PanelRequests().contains(QStringLiteral("news")), WaitMs);
    // Checked again after the news request, to show that the accepted change stays and is not
    // taken back like the first one.
    QCOMPARE(read->status, 0);
}

void PanelTest::rowsInViewAreReportedOnceAfterResize()
{
    OpenPanel(Shown::General);
    FeedInformList* list = panel_->GetList(false);
    QSignalSpy seen(list, &FeedInformList::sig_ScrollVisibleUser);
    // The first report belongs to the load, so it is waited for and cleared before the resizing
    // starts.
    QTRY_COMPARE_WITH_TIMEOUT(seen.count(), 1, WaitMs); // the repaint after the page
    seen.clear();
    // Five sizes, 310 to 350, are set without returning to the event loop, and together they have
    // to give a single report.
    for (int width = 310; width <= 350; width += 10)
        panel_->resize(width, 450);
    QTRY_COMPARE_WITH_TIMEOUT(seen.count(), 1, WaitMs);
    // The signal's first argument is the index of the topmost row in view, which is row 0 in a
    // list that has not been scrolled.
    const QModelIndex first = seen.first().at(0).value<QModelIndex>();
    QCOMPARE(first.row(), 0);
    // Not scrolled to the end: no older page is asked for.
    QVERIFY(!PanelRequests().contains(QStringLiteral("0/20/1/7991")));
}

// Lets main create the test without seeing the class, which is defined in this source file; the
// caller owns the object.
QObject* NewPanelTest()
{
    return new PanelTest;
}

#include "tst_panel.moc"
