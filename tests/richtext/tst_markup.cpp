/*
 * Tests how stored text with markup such as @{12,Kim} and #{34}, web addresses and id lists turn
 * into shown text, ranges, links and numbers. The markup conversions run on a QTextDocument and on
 * plain strings, and the two count differently: a document range ends behind its last character, a
 * plain one on it, so a leading Kim is 0 to 3 in one and 0 to 2 in the other. Ranges and links are
 * flattened into strings by describe and anchorsOf, so a table row can hold the whole expected
 * outcome as text.
 */
#include "TestRegistry.h"

#include "common/foundation/IdList.h"
#include "common/foundation/LinkText.h"
#include "common/foundation/MarkupText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

// "kind:start:end:text:target" per range, joined by ";".
QString describe(const QVector<TagRange>& ranges)
{
    QStringList parts;
    for (const TagRange& r : ranges)
        parts << QStringLiteral("%1:%2:%3:%4:%5").arg(r.kind).arg(r.start).arg(r.end).arg(r.text).arg(r.target);
    // No ranges give an empty string, which is what the rows without a conversion expect.
    return parts.join(QLatin1Char(';'));
}

// "shown text=>target" of every link run of the document.
QStringList anchorsOf(const QTextDocument& document)
{
    QStringList anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of one character format, so a link whose text mixed formats would be
        // listed once per format.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor())
                anchors << fragment.text() + QStringLiteral("=>") + fragment.charFormat().anchorHref();
        }
    }
    return anchors;
}

// The centre of the character at position in document coordinates.
QPoint pointAt(QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
    // QTextLayout counts from the start of its own block, while position counts from the start of
    // the document.
    const int relative = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(relative);
    // cursorToX gives the left edge of a character, so the mean of this edge and the next one lies
    // inside the glyph and not on the border to a neighbour.
    const qreal x = (line.cursorToX(relative) + line.cursorToX(relative + 1)) / 2;
    return QPointF(blockRect.x() + x, blockRect.y() + line.y() + line.height() / 2).toPoint();
}

} // namespace

// QtTest runs the private slots in the order declared and calls a slot ending in _data first to
// fill the table for the slot of the same name. The class has Q_OBJECT inside a source file, so
// the moc include at the end has to stay.
class TestMarkup : public QObject
{
    Q_OBJECT
private slots:
    void documentMentions_data();
    void documentMentions();
    void documentHashTagsKeepRangesAndMentions();
    void plainText_data();
    void plainText();
    void plainConversionsLeaveResultWithoutMarkup();
    void tagFormats();
    void idLists();
    void linkify_data();
    void linkify();
    void insertTextWithLinks();
    void linkUnderPoint();
};

void TestMarkup::documentMentions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVector<quint64>>("ids");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("ranges");

    // The id list decides the kind: 12 is in it, so the mention is kind 1, and in the next row,
    // where it is missing, kind 2. Kim covers 0 to 3, the five characters of " and " follow, and
    // #34 covers 8 to 11.
    QTest::newRow("known member and tag") << "@{12,Kim} and #{34}" << QVector<quint64>{12} << "Kim and #34"
                                          << "1:0:3:Kim:12;3:8:11:#34:34";
    QTest::newRow("unknown member") << "@{12,Kim} and #{34}" << QVector<quint64>{5} << "Kim and #34"
                                    << "2:0:3:Kim:12;3:8:11:#34:34";
    QTest::newRow("empty parts are text") << "@{12,} #{} @{x,Kim}" << QVector<quint64>{} << "@{12,} #{} @{x,Kim}"
                                          << "";
    // The name runs to the closing brace, and the pair @{ inside it is dropped, so a@{b is shown
    // as ab.
    QTest::newRow("pair inside a name") << "@{9,a@{b}" << QVector<quint64>{} << "ab"
                                        << "2:0:2:ab:9";
    QTest::newRow("comma inside a name") << "@{42,Kim, Lee} hi" << QVector<quint64>{42} << "Kim, Lee hi"
                                         << "1:0:8:Kim, Lee:42";
    // The first closing brace ends the name, so m} stays behind it as ordinary text.
    QTest::newRow("brace ends a name") << "@{3,Ki}m}" << QVector<quint64>{} << "Kim}"
                                       << "2:0:2:Ki:3";
    // The search goes on behind the converted tag, so the mention around it stays text.
    QTest::newRow("tie goes to the tag") << "@{5,#{7}}" << QVector<quint64>{} << "@{5,#7}"
                                         << "3:4:6:#7:7";
    // Positions count through the whole document: a is 0, the paragraph break 1 and B 2.
    QTest::newRow("second paragraph") << "a\n@{1,B}" << QVector<quint64>{1} << "a\nB"
                                      << "1:2:3:B:1";
    // The number exceeds the largest quint64, 18446744073709551615. The mention is still
    // converted, but its target becomes 0.
    QTest::newRow("identifier too long") << "@{99999999999999999999,X}" << QVector<quint64>{} << "X"
                                         << "2:0:1:X:0";
}

void TestMarkup::documentMentions()
{
    QFETCH(QString, stored);
    QFETCH(QVector<quint64>, ids);
    QTextDocument document;
    document.setPlainText(stored);
    QVector<TagRange> ranges{TagRange()}; // emptied first
    ConvertMentionMarkup(&document, ids, ranges);
    QTEST(document.toPlainText(), "shown");
    QTEST(describe(ranges), "ranges");
    for (const TagRange& range : ranges)
        QVERIFY(range.rects.isEmpty());
    // One undo step restores the stored text.
    if (document.isUndoAvailable()) {
        // setPlainText resets the undo history, so a step available here comes from the
        // conversion. All replacements have to form one edit block, or a single undo would bring
        // back just part of the stored text.
        document.undo();
        QCOMPARE(document.toPlainText(), stored);
    }
}

void TestMarkup::documentHashTagsKeepRangesAndMentions()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("@{1,A} #{2} #{3}"));
    TagRange earlier;
    earlier.kind = TagRange::KnownMention;
    // Unlike ConvertMentionMarkup, the tag conversion appends to the ranges it is given. The
    // default range put in first must come out unchanged, with start and end still -1.
    QVector<TagRange> ranges{earlier};
    ConvertHashTagMarkup(&document, ranges);
    QCOMPARE(document.toPlainText(), QStringLiteral("@{1,A} #2 #3"));
    // Positions refer to the finished text: #{3} starts at 12 in the stored text, but #{2} before
    // it loses its two braces, so #3 starts at 10.
    QCOMPARE(describe(ranges), QStringLiteral("1:-1:-1::0;3:7:9:#2:2;3:10:12:#3:3"));
}

void TestMarkup::plainText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("withMentions");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("ranges");

    QTest::newRow("mention and tag") << "@{12,Kim} and #{34}" << true << true << "Kim and #34"
                                     << "1:0:2:Kim:12;3:8:10:#34:34";
    // Mentions are listed before tags even when they stand behind them. Lee would start at 5
    // behind the stored #{7}; the tag loses two characters, so the range moves to 3 to 5.
    QTest::newRow("tag moves a later mention") << "#{7} @{5,Lee}" << true << true << "#7 Lee"
                                               << "2:3:5:Lee:5;3:0:1:#7:7";
    // Each tag shortens the text by two, so Z moves from 10 to 6.
    QTest::newRow("two tags move it twice") << "#{1}#{22} @{3,Z}" << true << true << "#1#22 Z"
                                            << "2:6:6:Z:3;3:0:1:#1:1;3:2:4:#22:22";
    QTest::newRow("mentions kept as stored") << "@{1,A} #{2}" << false << true << "@{1,A} #2"
                                             << "3:7:8:#2:2";
    // Without markup the return value is false, yet the text is still copied to the result.
    QTest::newRow("no markup") << "plain words" << true << false << "plain words"
                               << "";
}

void TestMarkup::plainText()
{
    QFETCH(QString, stored);
    QFETCH(bool, withMentions);
    // The preset text must be gone afterwards: this function replaces its result, while
    // MentionMarkupToText appends to it.
    QString shown = QStringLiteral("overwritten");
    QVector<TagRange> ranges;
    QTEST(MarkupToPlainText(stored, {12}, shown, ranges, withMentions), "converted");
    QTEST(shown, "shown");
    QTEST(describe(ranges), "ranges");

    QString quick;
    QCOMPARE(MarkupToPlainText(stored, &quick), stored != QLatin1String("plain words"));
    // The short overload has no switch for mentions, so its text is comparable only in rows that
    // convert them.
    if (withMentions)
        QCOMPARE(quick, shown);
}

void TestMarkup::plainConversionsLeaveResultWithoutMarkup()
{
    QString result = QStringLiteral("keep");
    QVector<TagRange> ranges;
    // Each conversion ignores the other's markup, reports false when it finds none of its own, and
    // then leaves both result and ranges as they were.
    QVERIFY(!MentionMarkupToText(QStringLiteral("no mention #{1}"), {}, result, ranges));
    QVERIFY(!HashTagMarkupToText(QStringLiteral("no tag @{1,A}"), result, ranges));
    QCOMPARE(result, QStringLiteral("keep"));
    QVERIFY(ranges.isEmpty());

    // A found mention is appended behind what result held, and counted from there.
    QVERIFY(MentionMarkupToText(QStringLiteral("@{4,Kim}!"), {4}, result, ranges));
    QCOMPARE(result, QStringLiteral("keepKim!"));
    QCOMPARE(describe(ranges), QStringLiteral("1:4:6:Kim:4"));
}

void TestMarkup::tagFormats()
{
    const QTextCharFormat active = TagCharFormat(true);
    const QTextCharFormat inactive = TagCharFormat(false);
    QCOMPARE(active.foreground().color(), QColor(0, 168, 255));
    QCOMPARE(inactive.foreground().color(), QColor(150, 150, 150));
    // A brush keeps its colour whatever its style, so the colour checks above would not notice a
    // brush that paints nothing.
    QCOMPARE(active.foreground().style(), Qt::SolidPattern);
    QCOMPARE(active.fontWeight(), 75);
    QCOMPARE(inactive.fontWeight(), 75);
}

void TestMarkup::idLists()
{
    QVector<quint64> ids{7};
    // Ids are appended behind the 7 already there. Empty parts are skipped, while a part that is
    // no number, such as x, is kept as 0.
    ParseIdList(QStringLiteral("|12||34|x"), QStringLiteral("|"), ids);
    QCOMPARE(ids, (QVector<quint64>{7, 12, 34, 0}));
    QCOMPARE(ParseIdList(QStringLiteral("18446744073709551615|1"), QStringLiteral("|")),
             (QVector<quint64>{18446744073709551615ULL, 1}));

    QString joined;
    JoinIdList({12, 34}, QStringLiteral("|"), joined);
    QCOMPARE(joined, QStringLiteral("12|34"));
    // The separator goes in front of the first id only when the target already holds text.
    joined = QStringLiteral("5");
    JoinIdList({12, 34}, QStringLiteral("|"), joined);
    QCOMPARE(joined, QStringLiteral("5|12|34"));
    QCOMPARE(JoinIdList({}, QStringLiteral("|")), QString());

    QVector<quint64> list{1, 2, 2, 3};
    // Every occurrence of a listed id goes, so both 2s are removed.
    RemoveMatchingIds(list, {2});
    QCOMPARE(list, (QVector<quint64>{1, 3}));
    RemoveMatchingIds(list, {});
    QCOMPARE(list, (QVector<quint64>{1, 3}));
}

void TestMarkup::linkify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("anchors");

    QTest::newRow("http") << "see http://a.com/x now" << QStringList{"http://a.com/x=>http://a.com/x"};
    QTest::newRow("hangul joins the link") << QString::fromUtf8("https://a.com/\xED\x95\x9C\xEA\xB8\x80 next")
                                           << QStringList{QString::fromUtf8("https://a.com/\xED\x95\x9C\xEA\xB8\x80=>"
                                                                            "https://a.com/\xED\x95\x9C\xEA\xB8\x80")};
    QTest::newRow("query and caret") << "https://a.b/?q=1&r=^2 x"
                                     << QStringList{"https://a.b/?q=1&r=^2=>https://a.b/?q=1&r=^2"};
    // The text is taken literally: &amp; is not decoded, so it appears unchanged in the target
    // too.
    QTest::newRow("an entity stays as typed")
        << "https://a.b/?q=1&amp;r=2" << QStringList{"https://a.b/?q=1&amp;r=2=>https://a.b/?q=1&amp;r=2"};
    QTest::newRow("two links") << "http://a.io and http://b.io"
                               << QStringList{"http://a.io=>http://a.io", "http://b.io=>http://b.io"};
    QTest::newRow("capital scheme") << "HTTP://A.COM Https://b.com" << QStringList{};
    QTest::newRow("other schemes stay text") << "ftp://x.org file:///etc/passwd javascript:alert(1)" << QStringList{};
    QTest::newRow("www needs a scheme here") << "www.a.com" << QStringList{};
}

void TestMarkup::linkify()
{
    QFETCH(QString, text);
    QTextDocument document;
    document.setPlainText(text);
    LinkifyUrls(&document);
    QTEST(anchorsOf(document), "anchors");
    // Linking may change character formats only, never the characters themselves.
    QCOMPARE(document.toPlainText(), text);
}

void TestMarkup::insertTextWithLinks()
{
    const QString korean = QString::fromUtf8("\xED\x95\x9C");
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.setCharFormat(bold);
    QVERIFY(
        InsertTextWithLinks(QStringLiteral("go www.x.com/") + korean + QStringLiteral(" or http://y.io now"), cursor));
    QCOMPARE(anchorsOf(document), (QStringList{QStringLiteral("www.x.com/") + korean + "=>www.x.com/" + korean,
                                               QStringLiteral("http://y.io=>http://y.io")}));
    QCOMPARE(document.toPlainText(), QStringLiteral("go www.x.com/") + korean + QStringLiteral(" or http://y.io now"));
    // The text around the links keeps the cursor's format and is no link.
    QTextCursor probe(&document);
    // A cursor reports the format of the character before it. Position 16 therefore reads the o of
    // "or" at 15, between the links, and the last one reads the o of "now".
    for (int position : {1, 16, document.characterCount() - 2}) {
        probe.setPosition(position);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(!probe.charFormat().isAnchor());
    }

    QTextDocument plain;
    QTextCursor plainCursor(&plain);
    plainCursor.setCharFormat(bold);
    // False means that no link was made; the text is inserted all the same.
    QVERIFY(!InsertTextWithLinks(QStringLiteral("ftp://x.org only"), plainCursor));
    QCOMPARE(plain.toPlainText(), QStringLiteral("ftp://x.org only"));
    QVERIFY(anchorsOf(plain).isEmpty());
}

void TestMarkup::linkUnderPoint()
{
    QTextDocument document;
    document.setHtml(QStringLiteral("<p>word <a href=\"http://x.com/?a=1&amp;b=2\">link</a> tail</p>"));
    document.setTextWidth(400);
    QString link = QStringLiteral("unchanged");
    // "word " fills 0 to 4, so position 6 is the i of "link". The HTML parser has already decoded
    // &amp;, which is why the copied target has a plain &.
    QVERIFY(CopyFragmentHtml(&document, pointAt(document, 6), &link));
    QCOMPARE(link, QStringLiteral("http://x.com/?a=1&b=2"));

    link = QStringLiteral("unchanged");
    // Plain text, a point outside the text and a null document all give false and must leave the
    // caller's string alone.
    QVERIFY(!CopyFragmentHtml(&document, pointAt(document, 1), &link));
    QVERIFY(!CopyFragmentHtml(&document, QPoint(1000, 1000), &link));
    QVERIFY(!CopyFragmentHtml(nullptr, QPoint(), &link));
    QCOMPARE(link, QStringLiteral("unchanged"));
}

NORVANE_REGISTER_TEST(TestMarkup);
#include "tst_markup.moc"
