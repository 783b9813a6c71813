/*
 * Drives the message pane and the post pane without a search window around them and compares what
 * they list with the requests the loopback service recorded. A typical test adds hits under a word
 * of its own, makes a pane, resets the service, searches, and waits until the pane's API has no
 * request open. Hits outlive a reset, as paging shows by adding them before it, so a word shared
 * by two tests or data rows would spoil their counts.
 */
#include "SearchFixture.h"

#include "BoxAnswerer.h"

#include "common/foundation/UserConfig.h"
#include "directory/TeamComboBox.h"
#include "search/SearchRetFeedList.h"
#include "search/SearchRetFeedListItem.h"
#include "search/SearchRetFeedWidget.h"
#include "search/SearchRetMsgList.h"
#include "search/SearchRetMsgListItem.h"
#include "search/SearchRetMsgWidget.h"

#include <QtTest>

#include <memory>

namespace {

// A pane of either tab, filled with the demo team's entries and that team selected.
std::unique_ptr<SearchRetPane> MakePane(bool posts, int comboIndex = 0)
{
    std::unique_ptr<SearchRetPane> pane;
    if (posts) {
        auto* feed = new SearchRetFeedWidget;
        feed->SetTeamList(DemoTeamList(), DemoTeam);
        pane.reset(feed);
    } else {
        auto* messages = new SearchRetMsgWidget;
        messages->SetTeamList(DemoTeamList(), DemoTeam);
        pane.reset(messages);
    }
    // Chosen after SetTeamList, which fills the combo. For posts, index 0 is the whole team and
    // index 2 its second group; the message pane has the team's entry alone, so it takes just
    // index 0.
    pane->GetTeamCombo()->setCurrentIndex(comboIndex);
    return pane;
}

bool WaitIdle(SearchRetPane* pane)
{
    // False when a request is still open after kWaitMs. With no request open it returns at once,
    // so it belongs after the step that sends.
    return QTest::qWaitFor([pane] { return pane->GetApi().GetRequestCount() == 0; }, kWaitMs);
}

// The anchor of a search request: the path's third number.
quint64 Anchor(const RecordedRequest& request)
{
    // Counted from the end, so a prefix before the path does no harm:
    // "/feed/search/10/20/3005/notes" splits into seven parts, the first one empty, and the second
    // from the end is 3005. A slash inside the word would shift the count, so it has to arrive
    // percent-encoded. A part that is no number gives 0, the same as the anchor of a first page.
    const QList<QByteArray> parts = request.path.split('/');
    return parts.value(parts.size() - 2).toULongLong();
}

quint64 LastRowIndex(SearchRetPane* pane)
{
    // The list must hold at least one row. A row that is not a message item is taken for a post
    // without a further check, which holds for the two kinds of pane made here.
    QListWidget* list = pane->GetResultList();
    QListWidgetItem* last = list->item(list->count() - 1);
    if (auto* hit = dynamic_cast<SearchRetMsgListItem*>(last))
        return hit->msg;
    return static_cast<SearchRetFeedListItem*>(last)->feed;
}

} // namespace

class TestSearchPanes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FillDemoTeamPool(); }
    // QtTest calls this before each data row too, so a row starts with an empty request record.
    void init() { Service().reset(); }
    void requestCarriesTextAndTeam_data();
    void requestCarriesTextAndTeam();
    void paging_data();
    void paging();
    void emptyAndFailedResults_data();
    void emptyAndFailedResults();
    void shortWords_data();
    void shortWords();
    void paneGoesWhileItsClosedPreviewWaits();
    void lookUpNumber_data();
    void lookUpNumber();
    void lookUp_data();
    void lookUp();
    void teamEntries();
};

void TestSearchPanes::requestCarriesTextAndTeam_data()
{
    QTest::addColumn<bool>("posts");
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<bool>("roomsLeft");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("query");
    // In the path, 10 is the demo team and the 0 at the end the anchor of a first page. The
    // setting for left rooms changes the query alone, and so does a chosen group: the path stays
    // that of the whole team.
    QTest::newRow("messages, active rooms")
        << false << 0 << false << QByteArray("/message/search/10/20/0/") << QByteArray("type=active");
    QTest::newRow("messages, rooms left too")
        << false << 0 << true << QByteArray("/message/search/10/20/0/") << QByteArray("type=all");
    QTest::newRow("posts of the team") << true << 0 << false << QByteArray("/feed/search/10/20/0/") << QByteArray();
    QTest::newRow("posts of a group") << true << 2 << false << QByteArray("/feed/search/10/20/0/")
                                      << QByteArray("group=501");
}

void TestSearchPanes::requestCarriesTextAndTeam()
{
    QFETCH(bool, posts);
    QFETCH(int, comboIndex);
    QFETCH(bool, roomsLeft);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, query);
    GetUserConfig()->SetShowExitRoom(roomsLeft);
    auto pane = MakePane(posts, comboIndex);
    // Drops whatever making the pane may have sent, so the single request expected below is the
    // search.
    Service().reset();

    const QString word = QStringLiteral("notes & build");
    pane->Search(word);
    QVERIFY(WaitIdle(pane.get()));
    // Put back before the comparisons below, since a failing one returns from the test and would
    // leave the shared setting changed for the next row.
    GetUserConfig()->SetShowExitRoom(false);

    const QList<RecordedRequest> sent = SearchRequests();
    QCOMPARE(sent.size(), 1);
    // The word holds spaces and an ampersand on purpose: it has to arrive as notes%20%26%20build.
    QVERIFY2(sent[0].path.endsWith(path + QUrl::toPercentEncoding(word)), sent[0].path);
    QCOMPARE(sent[0].query, query);
}

void TestSearchPanes::paging_data()
{
    QTest::addColumn<bool>("posts");
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("requests");
    for (bool posts : {false, true}) {
        const char* kind = posts ? "posts" : "messages";
        QTest::addRow("%s: two pages", kind) << posts << 25 << 2;
        // A full page does not tell whether it was the last one: 20 hits fill the first page, so a
        // second request has to come back empty to end the search. 25 hits take two requests as
        // well, for 20 and 5, while 7 come back short at once and need no second.
        QTest::addRow("%s: exactly one full page", kind) << posts << 20 << 2;
        QTest::addRow("%s: one short page", kind) << posts << 7 << 1;
    }
}

void TestSearchPanes::paging()
{
    QFETCH(bool, posts);
    QFETCH(int, hits);
    QFETCH(int, requests);
    const QString word = QStringLiteral("paging%1%2").arg(posts ? "post" : "msg").arg(hits);
    posts ? AddPosts(word, hits) : AddMessages(word, hits);
    auto pane = MakePane(posts);
    SearchRetListBase* list = pane->GetResultList();
    Service().reset();

    pane->Search(word);
    QVERIFY(WaitIdle(pane.get()));
    QCOMPARE(list->count(), qMin(hits, SearchRetPane::PageSize));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->GetSearchWord(), word);
    const quint64 lastOfFirstPage = LastRowIndex(pane.get());

    // The end of the list asks for the rest until a page comes back short; then nothing more.
    for (int i = 0; i < 3; ++i) {
        // Two requests need one of these three calls, a single request none of them. The calls
        // left over check that a list at its end sends nothing more.
        pane->OnListScrollEnd();
        QVERIFY(WaitIdle(pane.get()));
    }
    const QList<RecordedRequest> sent = SearchRequests();
    QCOMPARE(sent.size(), requests);
    QCOMPARE(Anchor(sent[0]), quint64(0));
    if (requests > 1)
        QCOMPARE(Anchor(sent[1]), lastOfFirstPage);
    QCOMPARE(list->count(), hits);
    QVERIFY(list->IsSearchEnd());
    // Rows added by a later page must not move the member's place in the list.
    QCOMPARE(list->currentRow(), 0);
}

void TestSearchPanes::emptyAndFailedResults_data()
{
    QTest::addColumn<bool>("posts");
    QTest::newRow("messages") << false;
    QTest::newRow("posts") << true;
}

void TestSearchPanes::emptyAndFailedResults()
{
    QFETCH(bool, posts);
    const QString word = QStringLiteral("retry%1").arg(posts ? "post" : "msg");
    posts ? AddPosts(word, 3) : AddMessages(word, 3);
    auto pane = MakePane(posts);
    SearchRetListBase* list = pane->GetResultList();

    pane->Search(QStringLiteral("nowhere-to-be-found"));
    QVERIFY(WaitIdle(pane.get()));
    // IsNoResult tells a search that found nothing from the other ways a list can be empty: below,
    // it stays false after a failed search.
    QVERIFY(pane->IsNoResult());
    QCOMPARE(list->count(), 0);

    // A failed search tells the member, shows no result text and can be sent again.
    {
        BoxAnswerer boxes;
        Service().answer(ServiceRole::Edge, "GET", 500, R"({"error":"internal"})");
        pane->Search(word);
        QVERIFY(WaitIdle(pane.get()));
        // Polled, because the box may come up after the request count has dropped to zero.
        QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("unknown error.")});
    }
    QCOMPARE(list->count(), 0);
    QVERIFY(!pane->IsNoResult());
    pane->Search(word);
    QVERIFY(WaitIdle(pane.get()));
    QCOMPARE(list->count(), 3);
}

void TestSearchPanes::shortWords_data()
{
    emptyAndFailedResults_data();
}

void TestSearchPanes::shortWords()
{
    QFETCH(bool, posts);
    const QString word = QStringLiteral("short%1").arg(posts ? "post" : "msg");
    posts ? AddPosts(word, 2) : AddMessages(word, 2);
    auto pane = MakePane(posts);
    pane->Search(word);
    QVERIFY(WaitIdle(pane.get()));
    QCOMPARE(pane->GetResultList()->count(), 2);
    Service().reset();

    {
        // A single character is refused and changes nothing: the two hits stay. An empty word,
        // further down, removes the rows without counting as a search that found nothing. Neither
        // of them sends a request.
        BoxAnswerer boxes;
        pane->Search(QStringLiteral("x"));
        QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("One character searches are not supported.")});
    }
    QCOMPARE(pane->GetResultList()->count(), 2);

    pane->Search(QString());
    QCOMPARE(pane->GetResultList()->count(), 0);
    QVERIFY(!pane->IsNoResult());
    QVERIFY(SearchRequests().isEmpty());
}

// A closed preview is deleted later; the pane may go first, and the preview's end must not reach it
// while it is half destroyed (the sanitizers see that call).
void TestSearchPanes::paneGoesWhileItsClosedPreviewWaits()
{
    const QString word = QStringLiteral("closedpost");
    AddPosts(word, 2);
    auto pane = MakePane(true);
    pane->Search(word);
    QVERIFY(WaitIdle(pane.get()));
    pane->GetResultList()->setCurrentRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(
        !pane->GetViewWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty(), kWaitMs);
    // The pointer turns null when the preview is destroyed, and both checks around pane.reset()
    // rest on that.
    QPointer<QWidget> preview =
        pane->GetViewWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).last();
    // The empty search closes the preview, but its deletion waits for the event loop, which does
    // not run before the pane is destroyed. So the preview is still alive at that point and has to
    // go together with the pane.
    pane->Search(QString());
    QVERIFY(preview);
    pane.reset();
    QVERIFY(!preview);
}

void TestSearchPanes::lookUpNumber_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<qint64>("number");
    // A hash followed by digits gives the number, and -1 says that the word is no look-up. Zero is
    // a look-up like the others, so callers must not take it for "none". 99999999999 is above the
    // largest int, 2147483647, and gives -1 rather than a cut-off number.
    QTest::newRow("post number") << "#3002" << qint64(3002);
    QTest::newRow("zero") << "#0" << qint64(0);
    QTest::newRow("zeros") << "#000" << qint64(0);
    QTest::newRow("letters") << "#abc" << qint64(-1);
    QTest::newRow("minus") << "#-5" << qint64(-1);
    QTest::newRow("too large for an int") << "#99999999999" << qint64(-1);
    QTest::newRow("no hash") << "3002" << qint64(-1);
}

void TestSearchPanes::lookUpNumber()
{
    QFETCH(QString, word);
    QFETCH(qint64, number);
    QCOMPARE(SearchRetFeedWidget::LookUpNumber(word), number);
}

void TestSearchPanes::lookUp_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("message");
    QTest::newRow("found") << "#3002" << 0 << 1 << QString();
    // Number 0 is answered without asking the service, hence no request; 424242 has to be asked
    // for first. A status of 0 in this table leaves the service's own answer in place.
    QTest::newRow("number 0") << "#00" << 0 << 0 << "This feed doesn't exist.";
    QTest::newRow("no such post") << "#424242" << 0 << 1 << "This feed doesn't exist.";
    QTest::newRow("not a joined group") << "#3002" << 403 << 1 << "This feed isn't from group feeds you joined.";
}

void TestSearchPanes::lookUp()
{
    QFETCH(QString, word);
    QFETCH(int, status);
    QFETCH(int, requests);
    QFETCH(QString, message);
    auto pane = MakePane(true);
    auto* posts = static_cast<SearchRetFeedWidget*>(pane.get());
    Service().reset();
    if (status)
        Service().answer(ServiceRole::Edge, "GET", status, R"({"error":"forbidden"})");

    posts->Search(word);
    QVERIFY(WaitIdle(posts));
    QCOMPARE(SearchRequests().size(), requests);
    SearchRetFeedList* list = posts->GetList();
    if (message.isEmpty()) {
        QVERIFY(SearchRequests()[0].path.endsWith("/feed/summary/3002/0"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->GetSearchWord(), QStringLiteral("#3002"));
        // A looked-up post is the whole result, so the list counts as ended and reaching its end
        // sends no request.
        QVERIFY(list->IsSearchEnd());
        auto* hit = static_cast<SearchRetFeedListItem*>(list->item(0));
        QCOMPARE(hit->feed, quint64(3002));
        QCOMPARE(hit->groupname, QStringLiteral("Desktop client"));
        posts->OnListScrollEnd();
        QCOMPARE(SearchRequests().size(), requests);
    } else {
        QVERIFY(posts->IsNoResult());
        QCOMPARE(posts->GetResultMessage(), message);
        QCOMPARE(list->count(), 0);
    }
}

void TestSearchPanes::teamEntries()
{
    SearchRetMsgWidget messages;
    messages.SetTeamList({}, 0);
    QCOMPARE(messages.GetTeamCombo()->count(), 0);
    messages.SetTeamList(DemoTeamList(), 0);
    // The message pane takes the team's entry and leaves out the two feed groups: three entries
    // in, one in the combo.
    QCOMPARE(messages.GetTeamCombo()->count(), 1);
    QCOMPARE(messages.GetTeamCombo()->currentIndex(), 0);

    SearchRetFeedWidget posts;
    QVector<feedgroups_info> list = DemoTeamList();
    feedgroups_info other;
    other.team = 11;
    other.groupname = QStringLiteral("Harbour Logistics");
    list.prepend(other);
    posts.SetTeamList(list, DemoTeam);
    // The post pane keeps the groups: one entry of team 11 put in front and three of the demo team
    // make 4. The demo team's own entry has moved to index 1 and is the one selected.
    QCOMPARE(posts.GetTeamCombo()->count(), 4);
    QCOMPARE(posts.GetTeamCombo()->currentIndex(), 1);
    // Without a window around it, a change of team searches an empty word: the pane is cleared.
    QVERIFY(!posts.IsNoResult());
}

QObject* NewPaneTest()
{
    return new TestSearchPanes;
}

#include "tst_searchpanes.moc"
