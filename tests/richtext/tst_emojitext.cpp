/*
 * Runs the emoji and text-measuring helpers against a pinned font and two single-coloured
 * pictures. Qt Test calls initTestCase first; it fills font_ and the shared PixPool, and the later
 * slots build on both. The document slots compare plain text and image names, while the drawing
 * slots paint onto a white QImage and then search its pixels for pure colours. Expected sizes come
 * from Qt's own metrics and layout or from simple bounds, so few pixel counts are written out.
 */
#include "TestRegistry.h"

#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/TextMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtTest>

namespace {

// Smile and Star fit in one UTF-16 unit, while Grin and Beaming lie above 0xFFFF and take a
// surrogate pair (0x1F600 is D83D DE00). Both lengths are thus tested with and without a picture.
const quint32 Smile = 0x263A;    // in the set, 32 x 32, red
const quint32 Grin = 0x1F600;    // in the set, 18 x 18, green
const quint32 Beaming = 0x1F601; // not in the set
const quint32 Star = 0x2605;     // not in the set

// The result is one QChar long for Smile but two for Grin, so positions behind an emoji depend on
// which code was used.
QString text(quint32 code)
{
    return QString::fromUcs4(&code, 1);
}

// One flat colour, so scaling the picture has nothing to blend and the drawing tests can look for
// the exact value.
QPixmap swatch(const QColor& colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return pixmap;
}

// The names of the images of the document in order, and its text with images as U+FFFC.
QStringList imageNames(const QTextDocument& document)
{
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of one character format, so two equal images side by side may give a
        // single name. The rows below put different pictures next to each other.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

bool hasColour(const QImage& image, const QRect& area, QRgb colour)
{
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. The area
    // must lie within the image, since pixel() has no valid result outside.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

// An empty area gives true, as no pixel contradicts it; callers need an area that really has
// pixels.
bool onlyColour(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    return true;
}

} // namespace

class TestEmojiText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void replace_data();
    void replace();
    void replacedImagesHaveTheAskedSize();
    void scan_data();
    void scan();
    void textSize();
    void drawText();
    void drawTextWrapped();
    void documentTextRect();
    void cursorRect();
    void measureChars();
    void fontMetricsShortcuts();

private:
    // Set once in initTestCase and read by the slots that measure or draw.
    QFont font_;
};

void TestEmojiText::initTestCase()
{
    // Loading a fixed file keeps widths and wraps the same from one machine to the next. The id is
    // -1 if the file cannot be loaded; the check then ends initTestCase and Qt Test runs none of
    // the other slots.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    QVERIFY2(id >= 0, "the pinned font comes with fonts-dejavu-core");
    font_ = QFont(QFontDatabase::applicationFontFamilies(id).first());
    // A size in pixels does not depend on the screen's resolution, as one in points would.
    font_.setPixelSize(14);
    PixPool* pool = PixPool::GetInstance();
    QCOMPARE(PixPool::GetInstance(), pool);
    // Both pictures are larger than the 16 x 16 asked for later, so a result of that size shows
    // they were scaled.
    pool->SetEmoji(Smile, swatch(Qt::red, 32));
    pool->SetEmoji(Grin, swatch(Qt::green, 18));
}

void TestEmojiText::replace_data()
{
    // "placed" is the expected return value, "names" the images in document order, and "remaining"
    // the plain text, where an image reads as U+FFFC.
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("remaining");

    const QString object(QChar::ObjectReplacementCharacter);
    QTest::newRow("known and unknown") << "a" + text(Smile) + "b" + text(Star) << true << QStringList{text(Smile)}
                                       << "a" + object + "b" + text(Star);
    QTest::newRow("no emoji") << "plain text" << false << QStringList{} << "plain text";
    // The two pairs share the high surrogate D83D and differ in the low one, DE01 against DE00.
    // The walk has to pass over both units of the first pair and still find the second.
    QTest::newRow("pair after a pair without picture")
        << text(Beaming) + text(Grin) << true << QStringList{text(Grin)} << text(Beaming) + object;
    // The input has 2 + 1 + 2 + 1 = 6 units and the result 4, because a pair shrinks to one
    // U+FFFC. Positions behind a replaced pair shift, which the walk must allow for.
    QTest::newRow("pairs and others in a row")
        << text(Grin) + text(Smile) + text(Grin) + "." << true << QStringList{text(Grin), text(Smile), text(Grin)}
        << object + object + object + ".";
    // Both emoji behind the lone high surrogate have pictures, yet they stay as text and the
    // result is false.
    QTest::newRow("unpaired surrogate stops the walk")
        << "x" + QString(QChar(0xD800)) + "y" + text(Grin) + text(Smile) << false << QStringList{}
        << "x" + QString(QChar(0xD800)) + "y" + text(Grin) + text(Smile);
    QTest::newRow("across paragraphs") << text(Smile) + "\n" + text(Grin) << true
                                       << QStringList{text(Smile), text(Grin)} << object + "\n" + object;
    QTest::newRow("empty") << QString() << false << QStringList{} << QString();
}

void TestEmojiText::replace()
{
    QFETCH(QString, input);
    QTextDocument document;
    document.setPlainText(input);
    // QTEST compares with the named column of the current row.
    QTEST(ReplaceEmojiWithImages(&document, 16, 16), "placed");
    QTEST(imageNames(document), "names");
    QTEST(document.toPlainText(), "remaining");
    // A null document counts as nothing replaced.
    QVERIFY(!ReplaceEmojiWithImages(nullptr, 16, 16));
}

void TestEmojiText::replacedImagesHaveTheAskedSize()
{
    QTextDocument document;
    document.setPlainText(text(Smile) + text(Grin));
    QVERIFY(ReplaceEmojiWithImages(&document, 16, 16));
    // The scaled picture is stored as a document resource whose URL is the emoji itself, the same
    // string the image format has as its name. Under another key the lookup would give a null
    // pixmap of size 0 x 0.
    const QPixmap smile = document.resource(QTextDocument::ImageResource, QUrl(text(Smile))).value<QPixmap>();
    const QPixmap grin = document.resource(QTextDocument::ImageResource, QUrl(text(Grin))).value<QPixmap>();
    QCOMPARE(smile.size(), QSize(16, 16));
    QCOMPARE(grin.size(), QSize(16, 16));
    // One undo step brings the characters back.
    document.undo();
    QCOMPARE(document.toPlainText(), text(Smile) + text(Grin));
}

void TestEmojiText::scan_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("emoji");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("plain") << "plain\ntext" << false;
    QTest::newRow("picture in the set") << "a" + text(Smile) << true;
    // A surrogate pair counts as emoji even without a picture, whereas Star in the next row does
    // not. A true result is therefore no promise that ReplaceEmojiWithImages will place an image.
    QTest::newRow("outside the plane without picture") << "a" + text(Beaming) << true;
    QTest::newRow("symbol without picture") << text(Star) << false;
}

void TestEmojiText::scan()
{
    QFETCH(QString, input);
    QTEST(ScanTextForEmoji(input), "emoji");
}

void TestEmojiText::textSize()
{
    QSize plain;
    QVERIFY(!EmojiTextSize(font_, QStringLiteral("ab"), 30, 30, &plain));
    // Without emoji the asked picture size of 30 has no influence: the height is the font's.
    QCOMPARE(plain.height(), QFontMetrics(font_).height());
    QSize withEmoji;
    QVERIFY(EmojiTextSize(font_, text(Smile) + text(Grin), 30, 30, &withEmoji));
    // Two pictures of 30 make at least 60; the bound leaves room for spacing.
    QVERIFY(withEmoji.width() >= 60);
    QVERIFY(withEmoji.height() >= 30);
}

void TestEmojiText::drawText()
{
    QImage image(240, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QSize size;
    const QRect line(10, 5, 220, 20);
    // Blue text on white keeps the blue channel at 255 even at smoothed edges, so the pure red and
    // green searched for below can come from the pictures alone.
    QVERIFY(DrawEmojiText(&painter, line, font_, Qt::blue, "Hi " + text(Smile) + " there " + text(Grin), 16, 16, &size,
                          false));
    QVERIFY(size.width() <= line.width());
    QSize unwrapped;
    // Columns 10 to 49 and rows 35 to 54, below the first text's rows 5 to 24. Whatever is found
    // from column 50 on in these rows was drawn by the second call.
    const QRect narrow(10, 35, 40, 20);
    QVERIFY(!DrawEmojiText(&painter, narrow, font_, Qt::black, QStringLiteral("a long line of text"), 16, 16,
                           &unwrapped, true));
    QVERIFY(unwrapped.width() > narrow.width());
    QVERIFY(!DrawEmojiText(nullptr, line, font_, Qt::blue, text(Smile), 16, 16));
    // Painting must be finished before the image is saved and its pixels are read.
    painter.end();
    image.save(QStringLiteral("emoji-text.png"));

    QVERIFY(hasColour(image, line, qRgb(255, 0, 0)));
    QVERIFY(hasColour(image, line, qRgb(0, 255, 0)));
    // Single line: drawn past the rectangle's right edge, since it is not clipped.
    QVERIFY(!onlyColour(image, QRect(narrow.right() + 1, narrow.top(), 100, narrow.height()), qRgb(255, 255, 255)));
}

void TestEmojiText::drawTextWrapped()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The rectangle ends at row 28, so the last check covers the 80 - 28 - 1 = 51 rows from 29 to
    // 79.
    const QRect rect(5, 5, 110, 24);
    DrawEmojiTextWrapped(&painter, rect, font_, Qt::black,
                         text(Smile) + QStringLiteral(" first line and then more words that wrap"), 16, 16);
    painter.end();
    image.save(QStringLiteral("emoji-wrapped.png"));
    QVERIFY(hasColour(image, rect, qRgb(255, 0, 0)));
    // Later lines lie below the rectangle and are clipped away.
    QVERIFY(onlyColour(image, QRect(0, rect.bottom() + 1, image.width(), image.height() - rect.bottom() - 1),
                       qRgb(255, 255, 255)));
}

void TestEmojiText::documentTextRect()
{
    QTextDocument document;
    document.setDefaultFont(font_);
    document.setPlainText(QStringLiteral("short\na much longer line\nmid"));
    const QRect rect = DocumentTextRect(&document);
    QCOMPARE(rect.topLeft(), QPoint(0, 0));
    // The width is that of the longest line, here block 1, without the document margin, while the
    // height is that of the whole document with its margins. The line exists because the document
    // has been laid out by then.
    QCOMPARE(rect.width(), qRound(document.findBlockByNumber(1).layout()->lineAt(0).naturalTextWidth()));
    QCOMPARE(rect.height(), qRound(document.size().height()));
    QCOMPARE(DocumentTextRect(nullptr), QRect());
}

void TestEmojiText::cursorRect()
{
    QTextDocument document;
    document.setDefaultFont(font_);
    // Without a margin the first character sits at (0, 0), so the expected values need no offset.
    document.setDocumentMargin(0);
    document.setPlainText(QStringLiteral("abc\ndef"));
    QTextCursor cursor(&document);
    const QRect first = CursorRectInDocument(&document, cursor);
    QCOMPARE(first.topLeft(), QPoint(0, 0));
    QCOMPARE(first.height(), QFontMetrics(font_).height());
    QCOMPARE(first.width(), 1);
    cursor.setPosition(2);
    QCOMPARE(CursorRectInDocument(&document, cursor).left(), QFontMetrics(font_).horizontalAdvance("ab"));
    cursor.setPosition(3); // behind the block's last character
    QCOMPARE(CursorRectInDocument(&document, cursor).topLeft(),
             QPoint(QFontMetrics(font_).horizontalAdvance("abc"), 0));
    // "abc" takes positions 0 to 2, the block separator follows 3, and the second block begins at
    // 4, so 5 lies between "d" and "e".
    cursor.setPosition(5);
    const QRect second = CursorRectInDocument(&document, cursor);
    QVERIFY(second.top() >= first.bottom());
    // A null cursor gives an empty rectangle instead of a caret one pixel wide.
    QCOMPARE(CursorRectInDocument(&document, QTextCursor()), QRect());
}

void TestEmojiText::measureChars()
{
    QTextDocument document;
    document.setDefaultFont(font_);
    document.setTextWidth(120);
    document.setPlainText(QStringLiteral("Kim and Lee wrote: the quick brown fox jumps over the lazy dog again"));
    // Asking for the size also completes the layout, without which lineAt() further down would
    // have no lines to return.
    QVERIFY(document.documentLayout()->documentSize().height() > 2 * QFontMetrics(font_).height());

    QTextCursor at(&document);
    QVector<QRect> rects;
    MeasureDocumentChars(&document, 0, 3, &rects);
    QCOMPARE(rects.size(), 1);
    at.setPosition(0);
    const QRect start = CursorRectInDocument(&document, at);
    at.setPosition(3);
    const QRect end = CursorRectInDocument(&document, at);
    // The end position is exclusive: 0 to 3 covers "Kim". The right edge is one pixel left of the
    // caret at 3, since a QRect includes its corner points.
    QCOMPARE(rects.first(), QRect(QPoint(start.left(), start.top()), QPoint(end.left() - 1, start.bottom())));

    // A run over the first wrap: one rectangle per line.
    const QTextLine firstLine = document.begin().layout()->lineAt(0);
    // The position of the second line's first character. The block starts at 0, so its own offsets
    // equal document positions, and the run below takes three characters on either side.
    const int wrap = firstLine.textStart() + firstLine.textLength();
    rects.clear();
    MeasureDocumentChars(&document, wrap - 3, wrap + 3, &rects);
    QCOMPARE(rects.size(), 2);
    QVERIFY(rects.at(1).top() > rects.at(0).top());
    QCOMPARE(rects.at(1).left(), start.left()); // the next line begins at the left edge

    // Past the end: only the lines that were completed.
    rects.clear();
    MeasureDocumentChars(&document, wrap - 3, document.characterCount() + 10, &rects);
    QVERIFY(!rects.isEmpty());
    // The run starts on the first line and its end is not reached, so the last line adds nothing:
    // five lines would give four rectangles.
    QCOMPARE(rects.size(), document.begin().layout()->lineCount() - 1);

    rects.clear();
    // Empty, reversed and negative ranges and a null document must add no rectangle.
    MeasureDocumentChars(&document, 5, 5, &rects);
    MeasureDocumentChars(&document, 5, 2, &rects);
    MeasureDocumentChars(&document, -1, 2, &rects);
    MeasureDocumentChars(nullptr, 0, 2, &rects);
    QVERIFY(rects.isEmpty());
}

void TestEmojiText::fontMetricsShortcuts()
{
    const QRect box(0, 0, 100, 50);
    QCOMPARE(TextRectWithFont(font_, box, Qt::AlignCenter, QStringLiteral("abc")),
             QFontMetrics(font_).boundingRect(box, Qt::AlignCenter, QStringLiteral("abc")));
    // Builds the font that 11 and true stand for in the calls below: the application font at 11
    // points in bold.
    QFont bold = QApplication::font();
    bold.setPointSize(11);
    bold.setWeight(QFont::Bold);
    QCOMPARE(TextRect(11, true, box, Qt::AlignLeft, QStringLiteral("abc")),
             QFontMetrics(bold).boundingRect(box, Qt::AlignLeft, QStringLiteral("abc")));
    const QString elided = ElideTextWithFont(font_, QStringLiteral("a rather long text to cut"), Qt::ElideRight, 60);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    // The limit of 60 includes the ellipsis, U+2026.
    QVERIFY(QFontMetrics(font_).horizontalAdvance(elided) <= 60);
    QCOMPARE(ElideText(11, true, QStringLiteral("a rather long text to cut"), Qt::ElideLeft, 60),
             QFontMetrics(bold).elidedText(QStringLiteral("a rather long text to cut"), Qt::ElideLeft, 60));
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file itself.
NORVANE_REGISTER_TEST(TestEmojiText);
#include "tst_emojitext.moc"
