/*
 * Paints with the drawing helpers on small transparent canvases and checks the pixels, often
 * through PaintedArea, which gives the box around everything painted. ThreeColourSource supplies a
 * picture whose red, green and blue parts show which slice landed where. Badge and TextBadge draw
 * with the two count badge functions at the same spot, so their results can be compared as whole
 * images. Text widths are measured with the fonts at hand instead of being written as numbers.
 * Many painters live in an inner block, so that painting has ended before the canvas is read.
 */
#include "DrawingFixtures.h"
#include "TestRegistry.h"

#include "common/widgets/CountBadge.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

namespace {

// A source of 21 columns: 10 red, 1 green, 10 blue.
QPixmap ThreeColourSource(int height)
{
    QImage image(21, height, QImage::Format_ARGB32);
    for (int x = 0; x < 21; ++x) {
        const QColor colour = x < 10 ? QColor(Qt::red) : x == 10 ? QColor(Qt::green) : QColor(Qt::blue);
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, colour);
    }
    return QPixmap::fromImage(image);
}

// Draws one count badge on a fresh canvas. It starts at (5, 5) instead of the corner, so paint
// that strays to the left or above would show in the painted area instead of being clipped away.
QImage Badge(int count, int pointSize = 7, int cap = 9)
{
    QImage canvas = TransparentCanvas(80, 40);
    QPainter painter(&canvas);
    DrawCountBadge(&painter, pointSize, QPoint(5, 5), count, cap);
    return canvas;
}

// Uses the same canvas size, position, point size and cap as the defaults of Badge, without which
// the two images could not be compared for equality.
QImage TextBadge(const QString& text)
{
    QImage canvas = TransparentCanvas(80, 40);
    QPainter painter(&canvas);
    DrawCountBadgeInRect(&painter, 7, QPoint(5, 5), text, 9);
    return canvas;
}

// The width a badge should have: its text in 7 point bold plus 12 pixels. The point size has to
// stay equal to the one Badge and TextBadge draw with. The widthText is the text the width is
// taken from, which for a single digit is not the text drawn.
int BadgeWidthFor(const QString& widthText, const QFont& base)
{
    QFont font = base;
    font.setPointSize(7);
    font.setWeight(QFont::Bold);
    return QFontMetrics(font).horizontalAdvance(widthText) + 12;
}

// The font a new painter on such a canvas starts with. Measuring with it keeps the expected widths
// in step with what the badge functions find on their painter.
QFont CanvasFont()
{
    QImage canvas = TransparentCanvas(1, 1);
    QPainter painter(&canvas);
    return painter.font();
}

} // namespace

class TestPainters : public QObject
{
    Q_OBJECT
private slots:
    void slicedPixmapColumns();
    void slicedPixmapStretchesShortSource();
    void slicedPixmapDrawsNothing_data();
    void slicedPixmapDrawsNothing();
    void countBadgeNothingBelowOne();
    void countBadgeWidths();
    void countBadgeOverNinetyNine();
    void countBadgeScaled();
    void countBadgeInRect();
    void smallNumberBadge();
    void presenceIcon_data();
    void presenceIcon();
    void roundedBox();
    void textInRectMarginAndElide();
    void textInRectNothing();
    void videoMark();
    void nullPainter();
};

void TestPainters::slicedPixmapColumns()
{
    QImage canvas = TransparentCanvas(50, 10);
    {
        QPainter painter(&canvas);
        // The ends keep their 10 columns each and the single middle column is stretched over the
        // 20 that remain, so columns 0 to 9 are red, 10 to 29 green and 30 to 39 blue. The target
        // begins at 5 to show that its own position is used.
        DrawSlicedPixmap(&painter, QRect(5, 0, 40, 10), ThreeColourSource(10), 10, 1, 10);
    }
    QCOMPARE(PaintedArea(canvas), QRect(5, 0, 40, 10));
    for (int x = 0; x < 40; ++x) {
        const QColor expected = x < 10 ? QColor(Qt::red) : x < 30 ? QColor(Qt::green) : QColor(Qt::blue);
        QCOMPARE(canvas.pixelColor(5 + x, 5), expected);
    }
}

void TestPainters::slicedPixmapStretchesShortSource()
{
    QImage canvas = TransparentCanvas(30, 20);
    {
        QPainter painter(&canvas);
        DrawSlicedPixmap(&painter, QRect(0, 0, 30, 20), ThreeColourSource(5), 10, 1, 10);
    }
    QCOMPARE(PaintedArea(canvas), QRect(0, 0, 30, 20));
    // The source is only 5 rows high, so green in row 19 shows that the slices are stretched down
    // the whole target.
    QCOMPARE(canvas.pixelColor(15, 19), QColor(Qt::green));
}

void TestPainters::slicedPixmapDrawsNothing_data()
{
    QTest::addColumn<QRect>("target");
    QTest::addColumn<bool>("nullImage");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("middle");
    QTest::addColumn<int>("right");
    // Each row spoils one argument and leaves the others usable, so a failing row names the
    // argument that was let through.
    QTest::newRow("empty target") << QRect(0, 0, 0, 0) << false << 10 << 1 << 10;
    QTest::newRow("null image") << QRect(0, 0, 30, 10) << true << 10 << 1 << 10;
    QTest::newRow("left 0") << QRect(0, 0, 30, 10) << false << 0 << 1 << 10;
    QTest::newRow("middle 0") << QRect(0, 0, 30, 10) << false << 10 << 0 << 10;
    QTest::newRow("right 0") << QRect(0, 0, 30, 10) << false << 10 << 1 << 0;
}

void TestPainters::slicedPixmapDrawsNothing()
{
    QFETCH(QRect, target);
    QFETCH(bool, nullImage);
    QFETCH(int, left);
    QFETCH(int, middle);
    QFETCH(int, right);
    QImage canvas = TransparentCanvas(40, 20);
    {
        QPainter painter(&canvas);
        DrawSlicedPixmap(&painter, target, nullImage ? QPixmap() : ThreeColourSource(10), left, middle, right);
    }
    QVERIFY(PaintedArea(canvas).isNull());
}

void TestPainters::countBadgeNothingBelowOne()
{
    QVERIFY(PaintedArea(Badge(0)).isNull());
    QVERIFY(PaintedArea(Badge(-3)).isNull());
}

void TestPainters::countBadgeWidths()
{
    const QFont font = CanvasFont();
    const QRect seven = PaintedArea(Badge(7));
    const QRect nine = PaintedArea(Badge(9));
    QCOMPARE(seven.topLeft(), QPoint(5, 5));
    // A single digit gets the width of the letter N, so 7 and 9 have badges of one size although
    // the digits may differ in width. From two digits on, the width follows the text itself, as 42
    // shows below.
    QCOMPARE(seven.size(), QSize(BadgeWidthFor(QStringLiteral("N"), font), 18));
    QCOMPARE(nine.size(), seven.size());
    QCOMPARE(PaintedArea(Badge(42)).width(), BadgeWidthFor(QStringLiteral("42"), font));
    // The white digit sits inside the badge.
    QCOMPARE(Badge(7).pixelColor(seven.center()).alpha(), 255);
}

void TestPainters::countBadgeOverNinetyNine()
{
    const QImage hundred = Badge(100);
    QCOMPARE(PaintedArea(hundred).width(), BadgeWidthFor(QStringLiteral("99+"), CanvasFont()));
    // Above 99 the count is replaced by fixed text, so 100 and 12345 give the same image as
    // drawing "99+" directly, pixel by pixel. 99 itself is still drawn as a number.
    QCOMPARE(hundred, TextBadge(QStringLiteral("99+")));
    QCOMPARE(Badge(12345), hundred);
    QVERIFY(Badge(99) != hundred);
}

void TestPainters::countBadgeScaled()
{
    ScopedDpiFactor dpi(1.5f);
    // The caller scales the cap, here from 9 to 13, while the badge scales its own height from 18
    // to 27. The width does not grow with the factor: it stays the measured text plus 12.
    const QRect area = PaintedArea(Badge(3, 7, ScaleByDpi(9)));
    QCOMPARE(area.height(), 27);
    QCOMPARE(area.width(), BadgeWidthFor(QStringLiteral("N"), CanvasFont()));
}

void TestPainters::countBadgeInRect()
{
    QVERIFY(PaintedArea(TextBadge(QString())).isNull());
    // The text is used as it is: no "99+" and no single-digit width.
    QCOMPARE(PaintedArea(TextBadge(QStringLiteral("1"))).width(), BadgeWidthFor(QStringLiteral("1"), CanvasFont()));
    QCOMPARE(PaintedArea(TextBadge(QStringLiteral("1000"))).width(),
             BadgeWidthFor(QStringLiteral("1000"), CanvasFont()));
}

void TestPainters::smallNumberBadge()
{
    QImage canvas = TransparentCanvas(10, 10);
    QPainter painter(&canvas);
    QFont font = painter.font();
    font.setPointSize(7);
    font.setWeight(QFont::Normal);
    // This badge uses normal weight and takes its width from the bounding box of the text, not
    // from the advance width as the count badge does. The two measures can differ, so
    // BadgeWidthFor would not do here.
    const int textWidth = QFontMetrics(font)
                              .boundingRect(QRect(0, 0, 200, 200), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("23"))
                              .width();
    const QPixmap badge = DrawSmallNumberBadge(&painter, ThreeColourSource(16), 23, 10, 1, 10);
    // The two ends of 10 columns add 20 to the text width, and the height is that of the source,
    // 16.
    QCOMPARE(badge.size(), QSize(textWidth + 20, 16));
    const QImage image = badge.toImage();
    // Column 0 belongs to the left end, column 10 is the first of the stretched middle, and the
    // last column belongs to the right end.
    QCOMPARE(image.pixelColor(0, 8), QColor(Qt::red));
    QCOMPARE(image.pixelColor(10, 8), QColor(Qt::green));
    QCOMPARE(image.pixelColor(badge.width() - 1, 8), QColor(Qt::blue));
    // The painter is only read: nothing is drawn on it.
    QVERIFY(PaintedArea(canvas).isNull());
    QVERIFY(DrawSmallNumberBadge(nullptr, ThreeColourSource(16), 23, 10, 1, 10).isNull());
}

void TestPainters::presenceIcon_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("icon");
    QTest::newRow("on_line") << "on_line"
                             << "icon_state_on.png";
    // Picture names do not follow the status names: left_seat shows the "off" picture and off_line
    // the "mobile" one, which also serves any status that is not known.
    QTest::newRow("left_seat") << "left_seat"
                               << "icon_state_off.png";
    QTest::newRow("off_line") << "off_line"
                              << "icon_state_mobile.png";
    QTest::newRow("unknown") << "busy"
                             << "icon_state_mobile.png";
    // An empty status draws nothing, unlike an unknown one, which falls back to a picture.
    QTest::newRow("empty") << ""
                           << "";
}

void TestPainters::presenceIcon()
{
    QFETCH(QString, status);
    QFETCH(QString, icon);
    for (float factor : {1.0f, 1.5f}) {
        ScopedDpiFactor dpi(factor);
        QImage canvas = TransparentCanvas(60, 60);
        {
            QPainter painter(&canvas);
            // The right and bottom of this rectangle are 49, not 50, since QRect counts the last
            // pixel inside: 10 + 40 - 1.
            DrawPresenceIcon(&painter, QRect(10, 10, 40, 40), status);
        }
        if (icon.isEmpty()) {
            QVERIFY(PaintedArea(canvas).isNull());
            continue;
        }
        // Loaded inside the scope, so the expected picture has the same factor as the drawn one.
        // QImage compares as equal only when the formats agree, hence the conversion to the canvas
        // format.
        const QImage expected = LoadPixmapRect(":/Norvane/image/" + icon, 0, 0, 0, 0)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Top-left at (right - width, bottom - height), right and bottom being the last column and row.
        const QRect placed(49 - expected.width(), 49 - expected.height(), expected.width(), expected.height());
        QCOMPARE(canvas.copy(placed), expected);
    }
}

void TestPainters::roundedBox()
{
    QImage outline = TransparentCanvas(40, 30);
    QImage filled = TransparentCanvas(40, 30);
    {
        QPainter painter(&outline);
        // A default QColor is invalid and stands for no fill, so the centre of this box stays
        // transparent while its outline is drawn.
        DrawRoundedBox(&painter, Qt::black, 1, 6, QRect(0, 0, 40, 30), QColor());
    }
    {
        QPainter painter(&filled);
        DrawRoundedBox(&painter, Qt::black, 1, 6, QRect(0, 0, 40, 30), Qt::yellow);
    }
    QCOMPARE(qAlpha(outline.pixel(20, 15)), 0);
    QVERIFY(qAlpha(outline.pixel(20, 0)) > 0);
    QCOMPARE(filled.pixelColor(20, 15), QColor(Qt::yellow));
    // The corners are rounded.
    QCOMPARE(qAlpha(filled.pixel(0, 0)), 0);
    QVERIFY(PaintedArea(filled).width() <= 40);
}

void TestPainters::textInRectMarginAndElide()
{
    const QString text = QStringLiteral("A rather long line of text that cannot fit in ninety pixels");
    QImage canvas = TransparentCanvas(100, 30);
    QRect bounds;
    {
        QPainter painter(&canvas);
        bounds = DrawTextInRect(&painter, QRect(0, 0, 100, 30), Qt::AlignLeft | Qt::AlignVCenter, text, 9, false,
                                Qt::black, true, true, 5);
    }
    QVERIFY(!bounds.isNull());
    // The margin of 5 comes off every side, so 100 by 30 leaves 90 by 20 starting at (5, 5). Both
    // the returned bounds and the painted pixels are checked, because correct bounds alone would
    // not show text that runs past them.
    QVERIFY(QRect(5, 5, 90, 20).contains(bounds));
    const QRect painted = PaintedArea(canvas);
    QVERIFY(!painted.isNull());
    QVERIFY2(QRect(5, 5, 90, 20).contains(painted), "text drawn outside the margin");

    QImage plain = TransparentCanvas(100, 30);
    QPainter painter(&plain);
    // With the last two flags false the result is a null rectangle even though there is text to
    // draw.
    QCOMPARE(DrawTextInRect(&painter, QRect(0, 0, 100, 30), Qt::AlignLeft, QStringLiteral("x"), 9, true, Qt::black,
                            false, false, 0),
             QRect());
}

void TestPainters::textInRectNothing()
{
    QImage canvas = TransparentCanvas(100, 30);
    {
        QPainter painter(&canvas);
        QCOMPARE(DrawTextInRect(&painter, QRect(0, 0, 100, 30), Qt::AlignLeft, QString(), 9, false, Qt::black, false,
                                true, 0),
                 QRect());
        QCOMPARE(DrawTextWithFont(&painter, QRect(0, 0, 100, 30), Qt::AlignLeft, QString(), QFont(), Qt::black, false,
                                  true, 0),
                 QRect());
    }
    QVERIFY(PaintedArea(canvas).isNull());
}

void TestPainters::videoMark()
{
    for (float factor : {1.0f, 1.5f}) {
        ScopedDpiFactor dpi(factor);
        // Read inside the scope, so this is the picture's size at the current factor.
        const QSize own = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_video.png"), 0, 0, 0, 0).size();
        QImage natural = TransparentCanvas(120, 120);
        QImage sized = TransparentCanvas(120, 120);
        QImage inverted = TransparentCanvas(120, 120);
        {
            QPainter painter(&natural);
            // A width of 0 selects the picture's own size; the 20 given as the height then has no
            // effect.
            DrawVideoMark(&painter, QRect(0, 0, 120, 120), 0, 20);
        }
        {
            QPainter painter(&sized);
            DrawVideoMark(&painter, QRect(0, 0, 120, 120), 80, 80);
        }
        {
            QPainter painter(&inverted);
            // Built from two corners with the right one at 10 and the left one at 50, the
            // rectangle has a width of 10 - 50 + 1 = -39 and has to draw nothing.
            DrawVideoMark(&painter, QRect(QPoint(50, 0), QPoint(10, 100)), 0, 0);
        }
        const QRect naturalArea = PaintedArea(natural);
        // The centre of a 120 pixel side is (0 + 119) / 2 = 59 in whole numbers, and the mark
        // starts half its own size before that.
        QVERIFY(QRect(QPoint(59 - own.width() / 2, 59 - own.height() / 2), own).contains(naturalArea));
        // Up to two columns may be missing, which leaves room for transparent pixels at the
        // picture's edge.
        QVERIFY(naturalArea.width() >= own.width() - 2);
        const QRect sizedArea = PaintedArea(sized);
        // A size that is given is used as it is: the area is 80 by 80 from 59 - 40 = 19 at both
        // factors.
        QVERIFY(QRect(19, 19, 80, 80).contains(sizedArea));
        QVERIFY(sizedArea.width() >= 76);
        QVERIFY(PaintedArea(inverted).isNull());
    }
}

// There is no canvas to look at here, so for the calls without a comparison the test is that they
// return at all. The two text functions also have to report a null rectangle.
void TestPainters::nullPainter()
{
    const QPixmap source = ThreeColourSource(10);
    DrawSlicedPixmap(nullptr, QRect(0, 0, 30, 10), source, 10, 1, 10);
    DrawCountBadge(nullptr, 7, QPoint(), 5, 9);
    DrawCountBadgeInRect(nullptr, 7, QPoint(), QStringLiteral("5"), 9);
    DrawPresenceIcon(nullptr, QRect(0, 0, 20, 20), QStringLiteral("on_line"));
    DrawRoundedBox(nullptr, Qt::black, 1, 4, QRect(0, 0, 20, 20), Qt::white);
    DrawVideoMark(nullptr, QRect(0, 0, 20, 20), 0, 0);
    QCOMPARE(DrawTextInRect(nullptr, QRect(0, 0, 20, 20), 0, QStringLiteral("x"), 9, false, Qt::black, false, true, 0),
             QRect());
    QCOMPARE(DrawTextWithFont(nullptr, QRect(0, 0, 20, 20), 0, QStringLiteral("x"), QFont(), Qt::black, false, true, 0),
             QRect());
}

NORVANE_REGISTER_TEST(TestPainters);
#include "tst_painters.moc"
