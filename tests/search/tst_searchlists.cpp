/*
 * Checks the two result lists, filled by hand with hits built here rather than by a search: how
 * the row delegate marks the search word, how rows follow the list's width, what a control click
 * does to the current row, and a saved picture of message rows. The marking test paints text into
 * an image and counts the coloured stretches in it. The demo team pool is filled before the first
 * test, and the caller of NewListTest owns the object it gets.
 */
#include "SearchFixture.h"

#include "common/widgets/DpiScale.h"
#include "search/SearchRetFeedList.h"
#include "search/SearchRetFeedListItem.h"
#include "search/SearchRetItemDelegate.h"
#include "search/SearchRetMsgList.h"
#include "search/SearchRetMsgListItem.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// How many separate runs of highlighted columns the painted text shows.
int HighlightRuns(const SearchRetItemDelegate* delegate, const QString& text)
{
    QImage image(400, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter's block ends before the pixels are read, so the painting is finished by
        // then.
        QPainter painter(&image);
        delegate->DrawHighlightedText(&painter, image.rect(), text);
    }
    int runs = 0;
    bool inRun = false;
    // A column is marked as soon as one of its pixels has the exact highlight colour. A run is
    // counted where a marked column follows an unmarked one: marked columns 10 to 30 and 50 to 70
    // give 2, however wide the stretches are.
    for (int x = 0; x < image.width(); ++x) {
        bool marked = false;
        for (int y = 0; y < image.height() && !marked; ++y)
            marked = image.pixelColor(x, y) == QColor(255, 222, 127);
        runs += marked && !inRun;
        inRun = marked;
    }
    return runs;
}

msg_search_info MessageHit(quint64 msg, const QString& content)
{
    msg_search_info hit;
    hit.room = 700;
    hit.msg = msg;
    hit.user = 1002;
    hit.team = DemoTeam;
    hit.content = content;
    hit.created = 1766300000;
    return hit;
}

} // namespace

class TestSearchLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FillDemoTeamPool(); }
    void highlight_data();
    void highlight();
    void rowsFollowTheWidth();
    void controlClickKeepsCurrentRow();
    void pictureOfRows();
};

void TestSearchLists::highlight_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("runs");
    QTest::newRow("every case") << "build"
                                << "Build is green, BUILD again" << 2;
    // The word may match in the middle of another: "rev" sits in "review" and in "preview", hence
    // two runs.
    QTest::newRow("inside a word") << "rev"
                                   << "Please review the preview" << 2;
    QTest::newRow("absent") << "build"
                            << "Nothing to see here" << 0;
    // An empty word is found at every position of a text, yet it must mark nothing.
    QTest::newRow("empty word") << ""
                                << "Build is green" << 0;
}

void TestSearchLists::highlight()
{
    QFETCH(QString, word);
    QFETCH(QString, text);
    QFETCH(int, runs);
    for (SearchRetListBase* list : {static_cast<SearchRetListBase*>(new SearchRetMsgList),
                                    static_cast<SearchRetListBase*>(new SearchRetFeedList)}) {
        list->SetSearchWord(word);
        QCOMPARE(list->GetSearchWord(), word);
        QCOMPARE(HighlightRuns(list->GetRowDelegate(), text), runs);
        delete list;
    }
}

void TestSearchLists::rowsFollowTheWidth()
{
    SearchRetMsgList list;
    for (int i = 1; i <= 3; ++i)
        list.insertItem(list.count(), new SearchRetMsgListItem(MessageHit(i, QStringLiteral("hit %1").arg(i))));
    // The second width is the smaller one, so rows have to shrink with the viewport as well as
    // grow; their height stays the same at both widths.
    for (int width : {320, 240}) {
        list.resize(width, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_COMPARE(list.visualItemRect(list.item(1)).width(), list.viewport()->width());
        QCOMPARE(list.visualItemRect(list.item(1)).height(), ScaleByDpi(97));
    }
}

void TestSearchLists::controlClickKeepsCurrentRow()
{
    SearchRetFeedList list;
    for (int i = 1; i <= 3; ++i) {
        feed_search_info hit;
        hit.feed = quint64(i);
        hit.team = DemoTeam;
        hit.user = 1003;
        list.insertItem(list.count(), new SearchRetFeedListItem(hit));
    }
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentRow(1);
    // Row 1 is already current here. Qt's usual handling of a control click switches a selected
    // row off, so the check on isSelected is what shows that this list keeps it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.visualItemRect(list.item(1)).center());
    QCOMPARE(list.currentRow(), 1);
    QVERIFY(list.item(1)->isSelected());

    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.visualItemRect(list.item(2)).center());
    QCOMPARE(list.currentRow(), 2);
}

void TestSearchLists::pictureOfRows()
{
    SearchRetMsgList messages;
    messages.SetSearchWord(QStringLiteral("build"));
    messages.insertItem(0,
                        new SearchRetMsgListItem(MessageHit(1, QStringLiteral("Build is green again, the build 👍"))));
    messages.insertItem(1, new SearchRetMsgListItem(MessageHit(2, QStringLiteral("A very long message about the build "
                                                                                 "that does not fit into one row"))));
    msg_search_info stranger = MessageHit(3, QStringLiteral("Who broke the build?"));
    stranger.user = 999999;
    messages.insertItem(2, new SearchRetMsgListItem(stranger));
    messages.setCurrentRow(0);
    // High enough for three rows of 97 scaled pixels, with 4 pixels to spare.
    messages.resize(300, 3 * ScaleByDpi(97) + 4);
    messages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&messages));
    QVERIFY(SavePicture(&messages, QStringLiteral("search-message-rows.png")));
}

QObject* NewListTest()
{
    return new TestSearchLists;
}

#include "tst_searchlists.moc"
