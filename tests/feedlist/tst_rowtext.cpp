/*
 * Checks how a post's text becomes what a row shows. MakeFeedExcerpt shortens a text by lines and
 * by UTF-16 units and reports whether it cut anything, while BuildFeedRowDocument lays the text
 * out in a QTextDocument and returns the mentions and tags as ranges. The cases compare plain
 * text, ranges and character colours, so no widget is needed.
 */
#include "FeedListFixture.h"

#include "common/foundation/MarkupText.h"
#include "feed/list/FeedRowDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// A text of n units of 'a' with a surrogate pair (U+1F600) whose high half is unit number at (1-based).
QString WithPairAt(int units, int at)
{
    const QString pair = QString::fromUcs4(U"\U0001F600", 1);
    // For 102 units with the pair at 100 this gives 99 times 'a', the two units of the pair and
    // 102 - 100 - 1 = 1 time 'b'. The position must lie between 1 and units - 1, or a count turns
    // negative.
    return QString(at - 1, QLatin1Char('a')) + pair + QString(units - at - 1, QLatin1Char('b'));
}

QColor ColourAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    // A cursor reports the format of the character before it, so the cursor goes one past the
    // character whose colour is wanted.
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

} // namespace

// What a row shows of a post's text: the excerpt of a long or rich text and the laid-out runs.
class TestRowText : public QObject
{
    Q_OBJECT
private slots:
    void excerpt_data();
    void excerpt();
    void blankTextBuildsNothing();
    void shortenedEndsWithDots();
    void mentionKinds_data();
    void mentionKinds();
    void runsAreDocumentPositions();
};

void TestRowText::excerpt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << "one line" << 1 << "one line" << false;
    // The blank third line counts as one of the five kept lines.
    QTest::newRow("seven lines keep five") << "1\n2\n\n4\n5\n6\n7" << 1 << "1\n2\n\n4\n5" << true;
    QTest::newRow("five lines stay") << "1\n2\n3\n4\n5" << 1 << "1\n2\n3\n4\n5" << false;
    // One unit over the limit is enough to cut, and the excerpt itself gets no dots added.
    QTest::newRow("101 units keep 100") << QString(101, QLatin1Char('x')) << 1 << QString(100, QLatin1Char('x'))
                                        << true;
    QTest::newRow("100 units stay") << QString(100, QLatin1Char('x')) << 1 << QString(100, QLatin1Char('x')) << false;
    // The pair takes units 100 and 101: it goes whole.
    QTest::newRow("pair across the cut") << WithPairAt(102, 100) << 1 << QString(99, QLatin1Char('a')) << true;
    // The pair takes units 99 and 100 and another starts at 101: the first stays whole.
    const QString pair = QString::fromUcs4(U"\U0001F600", 1);
    // 98 + 2 + 2 = 102 units: the first pair ends exactly at the limit of 100 and the second is
    // dropped whole.
    QTest::newRow("pair before the cut") << QString(98, QLatin1Char('a')) + pair + pair << 1
                                         << QString(98, QLatin1Char('a')) + pair << true;
    // Type 2 is parsed as HTML before it is measured: the tags go and the script's content is not
    // shown. What remains is 11 units, so nothing counts as cut although the source is longer.
    QTest::newRow("rich text is read as html")
        << "<p>Hello <b>there</b></p><script>alert(1)</script>" << 2 << "Hello there" << false;
}

void TestRowText::excerpt()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, expected);
    QFETCH(bool, cut);
    QString excerpt;
    QCOMPARE(MakeFeedExcerpt(text, type, excerpt), cut);
    QCOMPARE(excerpt, expected);
}

void TestRowText::blankTextBuildsNothing()
{
    QTextDocument document;
    // One entry is put in beforehand, so the check below can tell a list left alone from one that
    // was cleared.
    QVector<TagRange> tags{TagRange()};
    QVERIFY(!BuildFeedRowDocument(&document, PostOf(1, QStringLiteral("  \n\t ")), tags));
    QVERIFY(document.isEmpty());
    QCOMPARE(tags.size(), 1); // untouched
}

void TestRowText::shortenedEndsWithDots()
{
    Feed feed = PostOf(1, QStringLiteral("The start of a long text"));
    // The post was already shortened before it got here, so the dots are added although this text
    // is far below the excerpt limits.
    feed.shortened = 1;
    QTextDocument document;
    QVector<TagRange> tags;
    QVERIFY(BuildFeedRowDocument(&document, feed, tags));
    QCOMPARE(document.toPlainText(), QStringLiteral("The start of a long text..."));
}

void TestRowText::mentionKinds_data()
{
    QTest::addColumn<QString>("tagusers");
    QTest::addColumn<int>("kind");
    // The mention in the text is the same in both rows; whether its user number is in tagusers
    // decides the kind.
    QTest::newRow("listed member is active") << "1003" << int(TagRange::KnownMention);
    QTest::newRow("unlisted member is grey") << "" << int(TagRange::OtherMention);
}

void TestRowText::mentionKinds()
{
    QFETCH(QString, tagusers);
    QFETCH(int, kind);
    feed_info entry;
    entry.feed = 7;
    entry.content = QStringLiteral("Ask @{1003,Arun Rao} now");
    entry.tagusers = tagusers;
    QTextDocument document;
    QVector<TagRange> tags;
    QVERIFY(BuildFeedRowDocument(&document, Feed(entry), tags));
    // The markup of the mention is replaced by the name inside it, so the range must be counted in
    // the shown text and not in the source.
    QCOMPARE(document.toPlainText(), QStringLiteral("Ask Arun Rao now"));
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags[0].kind, kind);
    QCOMPARE(tags[0].target, quint64(1003));
    QCOMPARE(ColourAt(&document, tags[0].start), TagCharFormat(kind == TagRange::KnownMention).foreground().color());
    // Without this check a document painted in one colour throughout could pass the comparison
    // above.
    QVERIFY(ColourAt(&document, 0) != ColourAt(&document, tags[0].start));
}

// The run ranges are positions of the laid-out document, whatever the emoji and links around them became.
void TestRowText::runsAreDocumentPositions()
{
    // The emoji takes two UTF-16 units in the source and may take another number of positions once
    // laid out, and the tag markup loses its braces, so a source offset would select the wrong
    // characters.
    Feed feed = PostOf(1, QStringLiteral("🎉 see #{3001} and https://example.test/x"));
    QTextDocument document;
    QVector<TagRange> tags;
    QVERIFY(BuildFeedRowDocument(&document, feed, tags));
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags[0].kind, int(TagRange::PostTag));
    QCOMPARE(tags[0].target, quint64(3001));
    // Selecting from start to end shows that end lies one past the last character of the tag.
    QTextCursor cursor(&document);
    cursor.setPosition(tags[0].start);
    cursor.setPosition(tags[0].end, QTextCursor::KeepAnchor);
    QCOMPARE(cursor.selectedText(), QStringLiteral("#3001"));
}

QObject* NewRowTextTest()
{
    return new TestRowText;
}

#include "tst_rowtext.moc"
