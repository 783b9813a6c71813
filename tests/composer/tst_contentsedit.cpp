/*
 * Drives a ContentsEdit through loading, typing, pasting and exporting, then compares the text and
 * the TagRange list that come out. Stored text carries its runs as tokens, @{id,name} for a
 * mention and #{id} for a post tag. SetContents turns them into short visible runs such as Kim or
 * #7, and GetContents writes the tokens back while filling the list. Each test builds its own
 * editors, so the one thing that outlives a test is the clipboard, which the paste test
 * overwrites.
 */
#include "ComposerTests.h"

#include "common/widgets/ContentsEdit.h"
#include "common/widgets/ShapTagWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QVector<TagRange>)

namespace {

// Runs compared by what the stored text carries.
QString Describe(const QVector<TagRange>& tags)
{
    // One record reads kind:start-end:text:target, so 1:0-3:Kim:42 is kind 1, positions 0 to 3,
    // shown as Kim, with id 42.
    QStringList parts;
    for (const TagRange& t : tags)
        parts << QStringLiteral("%1:%2-%3:%4:%5").arg(t.kind).arg(t.start).arg(t.end).arg(t.text).arg(t.target);
    return parts.join(QLatin1Char(' '));
}

std::unique_ptr<ContentsEdit> Editor(int kinds = ContentsEdit::AllTagKinds)
{
    auto edit = std::make_unique<ContentsEdit>();
    // This has to be set before any text is loaded: with 0, SetContents leaves tokens as literal
    // text and makes no runs.
    edit->tagKinds_ = kinds;
    edit->resize(400, 200);
    edit->show();
    return edit;
}

int RunCount(ContentsEdit* edit)
{
    QVector<TagRange> tags;
    edit->GetContents(tags);
    return tags.size();
}

} // namespace

// The editor's stored text format: loading tokens as runs, keeping runs intact while editing,
// exporting them as tokens again.
class TestContentsEdit : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void exportedRecords_data();
    void exportedRecords();
    void loadingOddTokens_data();
    void loadingOddTokens();
    void tagModeOff();
    void blankAndWhitespace_data();
    void blankAndWhitespace();
    void richExport();
    void editingBreaksRuns_data();
    void editingBreaksRuns();
    void typingNextToRunNeverExtendsIt();
    void maxLengthCutsAPaste();
    void releaseTags();
    void reapplyKeepsRunsAfterFormatting();
    void emojiExportsAsCharacter();
    void clearStyle();
    void resourcesComeFromNowhereElse_data();
    void resourcesComeFromNowhereElse();
};

void TestContentsEdit::roundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "Hello world";
    QTest::newRow("mention") << "@{42,Kim} said hi";
    QTest::newRow("post tag") << "see #{1234} please";
    QTest::newRow("two runs in a row") << "@{42,Kim}#{7}";
    // Only the first comma separates id from name, so the name here is "Park, Mina".
    QTest::newRow("comma in name") << "@{5,Park, Mina} is here";
    // Both runs show the same text, so the export can tell them apart only by the id kept with
    // each run.
    QTest::newRow("same name twice") << "@{1,Lee} and @{2,Lee}";
    QTest::newRow("multi-line") << "first @{3,Ann}\nsecond #{9}\n\nthird";
    QTest::newRow("korean name") << "@{77,\uAE40\uBBFC\uC218} \uC548\uB155";
    QTest::newRow("emoji") << "nice \U0001F600 day";
}

void TestContentsEdit::roundTrip()
{
    QFETCH(QString, stored);
    auto edit = Editor();
    edit->SetContents(stored, {42});
    QVector<TagRange> tags;
    QCOMPARE(edit->GetContents(tags), stored);
    // Starts as true so that the final check proves GetRichContents wrote false, rather than left
    // the variable alone.
    bool isHtml = true;
    QCOMPARE(edit->GetRichContents(isHtml, tags), stored);
    QVERIFY(!isHtml);
}

void TestContentsEdit::exportedRecords_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("records");
    // The id list given to SetContents is {42} in every row. A mention whose id is in it comes out
    // as kind 1, another mention as kind 2, and a post tag as kind 3.
    QTest::newRow("mention known") << "@{42,Kim} rest"
                                   << "1:0-3:Kim:42";
    QTest::newRow("mention other") << "@{43,Lee} rest"
                                   << "2:0-3:Lee:43";
    QTest::newRow("post tag") << "#{1234}"
                              << "3:0-5:#1234:1234";
    // The second record's start is its token's offset in the stored text.
    QTest::newRow("two runs") << "@{42,Kim} #{7}"
                              << "1:0-3:Kim:42 3:10-12:#7:7";
}

void TestContentsEdit::exportedRecords()
{
    QFETCH(QString, stored);
    QFETCH(QString, records);
    auto edit = Editor();
    edit->SetContents(stored, {42});
    QVector<TagRange> tags;
    edit->GetContents(tags);
    QCOMPARE(Describe(tags), records);
}

void TestContentsEdit::loadingOddTokens_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("runs");
    // The first closing brace ends the token, so the second one stays behind as ordinary text
    // after the run.
    QTest::newRow("brace ends the name") << "@{5,Kim}}x"
                                         << "Kim}x" << 1;
    // A token lacking its id or its name is no token: this row and the next two keep the
    // characters as they are and make no run.
    QTest::newRow("no digits") << "@{,Kim}"
                               << "@{,Kim}" << 0;
    QTest::newRow("empty name") << "@{5,}"
                                << "@{5,}" << 0;
    QTest::newRow("tag without digits") << "#{}"
                                        << "#{}" << 0;
}

void TestContentsEdit::loadingOddTokens()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(int, runs);
    auto edit = Editor();
    edit->SetContents(stored, {});
    QCOMPARE(edit->toPlainText(), shown);
    QCOMPARE(RunCount(edit.get()), runs);
}

void TestContentsEdit::tagModeOff()
{
    auto edit = Editor(0);
    edit->SetContents(QStringLiteral("@{42,Kim}"), {42});
    QCOMPARE(edit->toPlainText(), QStringLiteral("@{42,Kim}"));
    // The list starts with a marked entry because, with tags off, GetContents must leave the
    // caller's list alone, neither clearing nor filling it.
    QVector<TagRange> tags(1);
    tags[0].text = QStringLiteral("untouched");
    QCOMPARE(edit->GetContents(tags), QStringLiteral("@{42,Kim}"));
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags[0].text, QStringLiteral("untouched"));
}

void TestContentsEdit::blankAndWhitespace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("exported");
    // Text made of nothing but whitespace exports as empty, while the next row shows that
    // whitespace around real text is not trimmed.
    QTest::newRow("spaces and breaks") << "  \n \n  "
                                       << "";
    QTest::newRow("kept around text") << "  hi \n"
                                      << "  hi \n";
}

void TestContentsEdit::blankAndWhitespace()
{
    QFETCH(QString, text);
    QFETCH(QString, exported);
    auto edit = Editor();
    edit->SetContents(text, {});
    QVector<TagRange> tags;
    QCOMPARE(edit->GetContents(tags), exported);
}

void TestContentsEdit::richExport()
{
    auto edit = Editor();
    edit->SetContents(QStringLiteral("@{42,Kim} hello there\nnext line"), {42});
    bool isHtml = true;
    QVector<TagRange> tags;
    QCOMPARE(edit->GetRichContents(isHtml, tags), QStringLiteral("@{42,Kim} hello there\nnext line"));
    QVERIFY(!isHtml);

    // One bold character makes the whole export sanitised HTML with the tokens inside.
    QTextCursor cursor(edit->document());
    // Positions count the shown text "Kim hello there", not the stored tokens. 5 to 6 selects the
    // "e" of "hello", which lies outside the run at 0 to 3.
    cursor.setPosition(5);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    const QString html = edit->GetRichContents(isHtml, tags);
    QVERIFY(isHtml);
    QVERIFY2(html.contains(QStringLiteral("@{42,Kim}")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("font-weight")));
    // Non-breaking spaces may be written as the entity or as the character itself, so either form
    // is accepted.
    QVERIFY(html.contains(QStringLiteral("&nbsp;")) || html.contains(QChar(QChar::Nbsp)));
    QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    // This is the same list that was passed to the plain export above; one record is expected, not
    // one per call.
    QCOMPARE(tags.size(), 1);

    // Loaded back, the HTML gives the same text and the run.
    auto again = Editor();
    again->SetRichContents(html, {42});
    // simplified() folds line breaks and repeated spaces into single spaces, so the comparison
    // does not depend on how the HTML import splits the lines.
    QCOMPARE(again->toPlainText().simplified(), QStringLiteral("Kim hello there next line"));
    QCOMPARE(RunCount(again.get()), 1);
}

void TestContentsEdit::editingBreaksRuns_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("typeInstead");
    // Position 2 falls inside "Kimberly", between "i" and "m". Delete leaves "Kiberly" and typing
    // gives "Kixmberly"; in both cases the name no longer matches its id, so the whole run must
    // dissolve.
    QTest::newRow("character deleted") << 2 << false;
    QTest::newRow("character typed inside") << 2 << true;
}

void TestContentsEdit::editingBreaksRuns()
{
    QFETCH(int, position);
    QFETCH(bool, typeInstead);
    auto edit = Editor();
    edit->SetContents(QStringLiteral("@{42,Kimberly} rest"), {42});
    QCOMPARE(RunCount(edit.get()), 1);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
    if (typeInstead)
        QTest::keyClick(edit.get(), Qt::Key_X);
    else
        QTest::keyClick(edit.get(), Qt::Key_Delete);
    QVector<TagRange> tags;
    const QString exported = edit->GetContents(tags);
    QVERIFY2(!exported.contains(QStringLiteral("@{")), qPrintable(exported));
    QCOMPARE(tags.size(), 0);
    // The remains are plain text in the editor's own format.
    QTextCursor probe(edit->document());
    // charFormat() describes the character before the cursor, so position 1 reads the first
    // letter.
    probe.setPosition(1);
    QCOMPARE(probe.charFormat().foreground().color(), QColor(Qt::black));
}

void TestContentsEdit::typingNextToRunNeverExtendsIt()
{
    auto edit = Editor();
    edit->SetContents(QStringLiteral("@{42,Kim}"), {42});
    // Text typed at a cursor normally takes the format of the character before it, here the run's
    // last letter. The test makes sure "son" ends up outside the token all the same.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit.get(), QStringLiteral("son"));
    QVector<TagRange> tags;
    QCOMPARE(edit->GetContents(tags), QStringLiteral("@{42,Kim}son"));
    QVERIFY(!edit->GetShapTagWidget()->isVisible());
}

void TestContentsEdit::maxLengthCutsAPaste()
{
    auto edit = Editor(0);
    edit->singleLine_ = true;
    edit->maxLength_ = 60;
    QTest::keyClicks(edit.get(), QString(50, QLatin1Char('a')));
    // The clipboard takes ownership in setMimeData, so the test must not delete this object. The
    // 50 typed letters leave room for 10 more, and the paste brings 12 characters, two of them
    // line breaks.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("bbbbb\nccccc\n"));
    QApplication::clipboard()->setMimeData(data);
    edit->paste();
    QCOMPARE(edit->toPlainText().toUcs4().size(), 60);
    QVERIFY(!edit->toPlainText().contains(QLatin1Char('\n')));
    // Code points, not UTF-16 units: an emoji counts once.
    edit->SetContents(QString(), {});
    // 59 letters leave room for one of the two emoji: 59 + 1 = 60 code points. Counted in UTF-16
    // units, a single emoji would already make 61.
    QTest::keyClicks(edit.get(), QString(59, QLatin1Char('a')));
    edit->insertPlainText(QStringLiteral("\U0001F600\U0001F600"));
    QCOMPARE(edit->toPlainText().toUcs4().size(), 60);
}

void TestContentsEdit::releaseTags()
{
    auto edit = Editor();
    edit->SetContents(QStringLiteral("no runs here"), {});
    QVERIFY(!edit->ReleaseTags(false));
    QCOMPARE(edit->toPlainText(), QStringLiteral("no runs here"));
    edit->SetContents(QStringLiteral("@{1,Ann} #{5}"), {});
    // The result tells whether there were runs to release. The first call turns both into plain
    // text and drops their ids, so the later calls return false with either argument.
    QVERIFY(edit->ReleaseTags(false));
    QVERIFY(!edit->ReleaseTags(true));
    QVERIFY(!edit->ReleaseTags(false));
    QVector<TagRange> tags;
    QCOMPARE(edit->GetContents(tags), QStringLiteral("Ann #5"));
}

void TestContentsEdit::reapplyKeepsRunsAfterFormatting()
{
    auto edit = Editor();
    edit->SetContents(QStringLiteral("x @{42,Kim} y"), {42});
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    QTextCharFormat red;
    red.setForeground(QBrush(Qt::red));
    all.mergeCharFormat(red);
    // Both ends lie outside the text on purpose: the call has to cope with a range that starts
    // before the document and ends after it.
    edit->ReapplyTagFormat(-10, all.selectionEnd() + 10);
    QTextCursor probe(edit->document());
    // The shown text is "x Kim y", and the character before position 3 is the "K". The merge above
    // turned it red, so the blue proves the run's own colour was put back.
    probe.setPosition(3);
    QCOMPARE(probe.charFormat().foreground().color(), QColor(0, 168, 255));
    QCOMPARE(RunCount(edit.get()), 1);
}

void TestContentsEdit::emojiExportsAsCharacter()
{
    auto edit = Editor();
    edit->SetContents(QStringLiteral("a"), {});
    edit->moveCursor(QTextCursor::End);
    edit->OnInsertEmoji(0x1f600);
    // An inserted emoji sits in the document as an inline object, which plain text shows as one
    // replacement character. Both exports must turn it back into the real character.
    QCOMPARE(edit->toPlainText(), QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter));
    QVector<TagRange> tags;
    QCOMPARE(edit->GetContents(tags), QStringLiteral("a\U0001F600"));
    bool isHtml = true;
    QCOMPARE(edit->GetRichContents(isHtml, tags), QStringLiteral("a\U0001F600"));
    QVERIFY(!isHtml);
}

void TestContentsEdit::clearStyle()
{
    auto edit = Editor();
    edit->SetContents(QStringLiteral("@{42,Kim} \U0001F600 end"), {42});
    edit->OnClearStyle();
    QVector<TagRange> tags;
    // The mention keeps its name but loses its id. The emoji vanishes while the spaces on either
    // side of it stay, hence the two in a row.
    QCOMPARE(edit->GetContents(tags), QStringLiteral("Kim  end"));
    QCOMPARE(tags.size(), 0);
}

void TestContentsEdit::resourcesComeFromNowhereElse_data()
{
    QTest::addColumn<bool>("localFile"); // else one of the program's own pictures
    QTest::newRow("a file of this computer") << true;
    QTest::newRow("a picture of the program") << false;
}

// What is typed or pasted may name a picture; the editor reads none, it shows an empty square.
void TestContentsEdit::resourcesComeFromNowhereElse()
{
    QFETCH(bool, localFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("secret.png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    // An opaque 8 by 8 picture differs from the expected transparent 1 by 1 square in both size
    // and alpha, so a file that was really read cannot pass.
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));
    const QUrl name = localFile ? QUrl::fromLocalFile(path) : QUrl(QStringLiteral("qrc:/Norvane/image/btn_feed.png"));
    ContentsEdit edit;
    // Asking the document directly runs the same lookup as laying out an image would, without
    // inserting one.
    const QVariant loaded = edit.document()->resource(QTextDocument::ImageResource, name);
    const QImage image = loaded.value<QImage>();
    QCOMPARE(image.size(), QSize(1, 1));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// The object has no parent, so it belongs to the caller.
QObject* NewContentsEditTest()
{
    return new TestContentsEdit;
}

#include "tst_contentsedit.moc"
