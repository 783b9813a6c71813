/*
 * Checks the pixels and frame rectangles of the skinned push, toggle, tab and count-badge buttons.
 * A painting test puts a button on a Stage, shows the window, sets the pointer or mouse state and
 * grabs the button; helpers turn the image into a frame number or a list of matching columns.
 * Frame tests use a skin with one known colour per frame, so a sampled pixel tells which frame was
 * drawn. Slicing tests skip the window and read the rectangles directly. The mouse state outlives
 * a test, so a press is released before the result is compared.
 */
#include "TestRegistry.h"
#include "WidgetFixtures.h"

#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinTabButton.h"
#include "common/widgets/QSkinToggleButton.h"
#include "common/widgets/TabCountButton.h"

#include <QHBoxLayout>
#include <QtTest>

namespace {

// A white window holding one button of the given size at (10, 10), shown.
struct Stage
{
    // Owns the button once the constructor has reparented it, so the button must come from new;
    // one on the stack would be destroyed twice.
    QWidget window;
    // Leaves 10 pixels on each side: a 40x30 button gets a 60x50 window. The window is not shown
    // here; the tests call ShowAndWait once the button is set up.
    explicit Stage(QWidget* button, const QSize& size)
    {
        window.resize(size.width() + 20, size.height() + 20);
        button->setParent(&window);
        button->setGeometry(QRect(QPoint(10, 10), size));
    }
};

// Columns of the image holding a pixel that matches.
template<class Match>
QVector<int> MatchingColumns(const QImage& image, Match match)
{
    // The break lists a column once however many of its pixels match, and the left-to-right scan
    // keeps the list ascending. Callers rely on this when they take first() as the left edge and
    // last() as the right edge; both need a non-empty list.
    QVector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (match(image.pixelColor(x, y))) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

// Columns holding a pixel near the colour.
QVector<int> ColumnsWithColour(const QImage& image, const QColor& colour, int tolerance)
{
    // The distance is the sum of the three channel differences. With tolerance 60, (235, 20, 20)
    // still counts as (255, 0, 0): 20 + 20 + 20 = 60. The slack lets smoothed glyph pixels match.
    return MatchingColumns(image, [&](const QColor& c) {
        return qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) <=
               tolerance;
    });
}

// Columns of the count badge, edge included.
QVector<int> BadgeColumns(const QImage& image)
{
    // A range of reds rather than one exact value, so that differing shades count; white fails on
    // green and blue.
    return MatchingColumns(image, [](const QColor& c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; });
}

// Runs of consecutive columns.
int Runs(const QVector<int>& columns)
{
    // Expects ascending columns, as MatchingColumns gives. For {3, 4, 5, 9, 10} the first entry
    // opens a run and 9, not being 5 + 1, opens another, so the result is 2; an empty list gives
    // 0.
    int runs = 0;
    for (int i = 0; i < columns.size(); ++i) {
        if (i == 0 || columns[i] != columns[i - 1] + 1)
            ++runs;
    }
    return runs;
}

} // namespace

// Qt Test calls the private slots in the order declared, and a slot with a _data partner once per
// row of its table. Fields such as skin and stateRects are used directly, so changing their
// meaning breaks these tests.
class TestSkinButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonStripFrames_data();
    void buttonStripFrames();
    void buttonComposedFrames();
    void buttonFilesFailLeaveSkin();
    void buttonFrameFollowsPointer_data();
    void buttonFrameFollowsPointer();
    void buttonWithoutFourFramesPaintsStandard();
    void pressedPictureSitsLower();
    void textColours();
    void longTextElidedInside();
    void highlightTextIsBoldAndColoured();
    void badgePosition_data();
    void badgePosition();
    void toggleFramesAndLabel();
    void toggleStripRules();
    void tabFrames_data();
    void tabFrames();
    void tabComposition();
    void tabCountBadge_data();
    void tabCountBadge();
};

void TestSkinButtons::initTestCase()
{
    // A skip in initTestCase makes Qt Test pass over the other test functions of the class too.
    if (IsGalleryChild())
        QSKIP("gallery run");
}

void TestSkinButtons::buttonStripFrames_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QVector<int>>("lefts");
    QTest::addColumn<int>("frameWidth");
    // Frames are separated by a one-pixel gap: (55 - 3) / 4 = 13, so they start every 14 pixels;
    // (163 - 3) / 4 = 40, so every 41.
    QTest::newRow("55-pixel strip") << 55 << false << QVector<int>{0, 14, 28, 42} << 13;
    QTest::newRow("163-pixel strip") << 163 << false << QVector<int>{0, 41, 82, 123} << 40;
    // With single set, the four states share the whole picture.
    QTest::newRow("single picture") << 30 << true << QVector<int>{0, 0, 0, 0} << 30;
}

void TestSkinButtons::buttonStripFrames()
{
    QFETCH(int, width);
    QFETCH(bool, single);
    QFETCH(QVector<int>, lefts);
    QFETCH(int, frameWidth);
    QSkinButton button;
    QPixmap strip(width, 12);
    strip.fill(Qt::gray);
    QVERIFY(button.SetImage(strip, single));
    // Checked before the loop, which indexes four entries; a failed QCOMPARE leaves the function.
    QCOMPARE(button.stateRects.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(button.stateRects[i], QRect(lefts[i], 0, frameWidth, 12));
}

void TestSkinButtons::buttonComposedFrames()
{
    QSkinButton button;
    // Unequal sizes show the layout rule: the pictures sit side by side at their own widths, 10 +
    // 12 + 5 + 7 = 34, while the skin is 8 high like the first. The fourth rectangle keeps its
    // height of 9 and so reaches one row below the skin.
    QPixmap a(10, 8), b(12, 6), c(5, 8), d(7, 9);
    for (QPixmap* p : {&a, &b, &c, &d})
        p->fill(Qt::red);
    QVERIFY(button.SetImages(a, b, c, d));
    QCOMPARE(button.skin.size(), QSize(34, 8));
    QCOMPARE(button.stateRects,
             (QVector<QRect>{QRect(0, 0, 10, 8), QRect(10, 0, 12, 6), QRect(22, 0, 5, 8), QRect(27, 0, 7, 9)}));
    // The last column and bottom row, so the fourth picture must really have been drawn into the
    // skin.
    QCOMPARE(button.skin.toImage().pixelColor(33, 7), QColor(Qt::red));
}

void TestSkinButtons::buttonFilesFailLeaveSkin()
{
    const QString check = QStringLiteral(":/Norvane/image/btn_check.png");
    QSkinButton button;
    QVERIFY(button.SetImageFiles(check, check, check, QString()));
    QCOMPARE(button.stateRects.size(), 4);
    QCOMPARE(button.stateRects[3], QRect(165, 0, 55, 13)); // the empty fourth path repeats the first
    // The snapshot shows that a missing file fails the call without touching the rectangles of the
    // earlier success.
    const QVector<QRect> before = button.stateRects;
    QVERIFY(!button.SetImageFiles(check, QStringLiteral(":/Norvane/image/missing.png"), check, check));
    QCOMPARE(button.stateRects, before);
}

void TestSkinButtons::buttonFrameFollowsPointer_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("frame");
    // Frames are 0 normal, 1 hovered, 2 pressed and 3 disabled. Pressed needs both a held mouse
    // button and the pointer over the widget, even if the press began elsewhere; disabled wins
    // over both.
    QTest::newRow("away") << true << false << false << 0;
    QTest::newRow("hovered") << true << true << false << 1;
    QTest::newRow("held elsewhere, moved over") << true << true << true << 2;
    QTest::newRow("held elsewhere, away") << true << false << true << 0;
    QTest::newRow("disabled, hovered") << false << true << false << 3;
    QTest::newRow("disabled, held over") << false << true << true << 3;
}

void TestSkinButtons::buttonFrameFollowsPointer()
{
    QFETCH(bool, enabled);
    QFETCH(bool, over);
    QFETCH(bool, held);
    QFETCH(int, frame);
    auto* button = new QSkinButton;
    Stage stage(button, QSize(40, 30));
    // Takes the press in the button's place, so frame 2 has to come from the held mouse state and
    // not from a press on the button. It lies in the 10-pixel margin, clear of the button.
    auto* elsewhere = new QWidget(&stage.window);
    elsewhere->setGeometry(0, 0, 5, 5);
    button->SetImage(ColourCodedStrip(FrameColours, 13, 30, 1), false);
    button->setEnabled(enabled);
    QVERIFY(ShowAndWait(&stage.window));
    if (held)
        PressLeft(elsewhere, QPoint(2, 2));
    if (over)
        PointAt(button, QPoint(20, 15));
    else
        PointAway();
    // Sampled while the mouse button is held but compared only after the release: a failed
    // QCOMPARE returns at once and would leave it down for later tests.
    const int painted = FrameOfColour(GrabbedColour(button, QPoint(20, 15)));
    if (held)
        ReleaseLeft(elsewhere, QPoint(2, 2));
    QCOMPARE(painted, frame);
}

void TestSkinButtons::buttonWithoutFourFramesPaintsStandard()
{
    auto* button = new QSkinButton;
    Stage stage(button, QSize(40, 30));
    // Sets the fields directly, because SetImage would produce four rectangles. With only one, no
    // frame colour may appear, hence -1.
    button->skin = ColourCodedStrip(FrameColours, 13, 30, 1);
    button->stateRects = {QRect(0, 0, 13, 30)};
    QVERIFY(ShowAndWait(&stage.window));
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(20, 15))), -1);
}

void TestSkinButtons::pressedPictureSitsLower()
{
    auto* button = new QSkinButton;
    Stage stage(button, QSize(30, 30));
    button->SetImage(ColourCodedStrip(FrameColours, 13, 13, 1), false);
    // Fixes the drawn size at 13x13, so that the picture's edges can be probed inside the 30x30
    // button.
    button->imageWidth = 13;
    button->imageHeight = 13;
    QVERIFY(ShowAndWait(&stage.window));
    PointAway();
    // Normal: centred on the rectangle's centre point (14, 14): columns 8 to 20.
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(8, 8))), 0);
    // The first pixel past the picture: 14 - 13 / 2 = 8, and 8 + 13 = 21.
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(21, 21))), -1);
    button->setEnabled(false);
    // Disabled: left = 30 / 2 - 13 / 2 = 9: columns 9 to 21.
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(8, 8))), -1);
    // The picture now sits one pixel further right and down than in the normal state, so (8, 8) is
    // empty and (21, 21) is covered.
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(21, 21))), 3);
    // An explicit position replaces the centring: from (2, 3) the 13 pixels end at (14, 15), and
    // (15, 16) is already outside.
    button->imageX = 2;
    button->imageY = 3;
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(2, 3))), 3);
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(14, 15))), 3);
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(15, 16))), -1);
}

void TestSkinButtons::textColours()
{
    auto* button = new QSkinButton;
    Stage stage(button, QSize(120, 30));
    QPixmap grey(10, 10);
    grey.fill(Qt::gray);
    // One grey picture for the four states keeps the background constant, so only the text colour
    // changes between grabs.
    button->SetImage(grey, true);
    button->setText(QStringLiteral("MMMM"));
    button->textColor = QColor(255, 0, 0);
    QVERIFY(ShowAndWait(&stage.window));
    // Grabs the button anew on each call, so it sees the colours and state set just before it.
    const auto shows = [&](const QColor& c) { return !ColumnsWithColour(button->grab().toImage(), c, 60).isEmpty(); };
    PointAway();
    QVERIFY(shows(QColor(255, 0, 0)));
    PointAt(button, QPoint(5, 5));
    QVERIFY(shows(QColor(255, 0, 0))); // no active colour: hover keeps the text colour
    button->activeTextColor = QColor(0, 0, 255);
    QVERIFY(shows(QColor(0, 0, 255)));
    button->disabledTextColor = QColor(0, 255, 0);
    button->setEnabled(false);
    // The pointer was left over the button and activeTextColor is set, so this also shows that
    // disabled outranks active.
    QVERIFY(shows(QColor(0, 255, 0)));
    QVERIFY(!shows(QColor(255, 0, 0)));
}

void TestSkinButtons::longTextElidedInside()
{
    // A text placed from a left offset, as the viewers' buttons place theirs, longer than the rest.
    auto* button = new QSkinButton;
    Stage stage(button, QSize(90, 30));
    QPixmap grey(10, 10);
    grey.fill(Qt::gray);
    button->SetImage(grey, true);
    button->setText(QStringLiteral("Save to the cloud storage"));
    button->textColor = QColor(255, 0, 0);
    // Leaves 90 - 13 = 77 pixels for the text.
    button->textX = 13;
    QVERIFY(ShowAndWait(&stage.window));
    PointAway();
    const QVector<int> columns = ColumnsWithColour(button->grab().toImage(), QColor(255, 0, 0), 60);
    QVERIFY(!columns.isEmpty());
    QVERIFY(columns.first() >= 13);
    // Elided with "…" before the edge rather than cut by it.
    QVERIFY2(columns.last() < button->width() - 2, qPrintable(QString::number(columns.last())));
}

void TestSkinButtons::highlightTextIsBoldAndColoured()
{
    auto* button = new QSkinButton;
    Stage stage(button, QSize(400, 30));
    QPixmap white(10, 10);
    white.fill(Qt::white);
    button->SetImage(white, true);
    // Bold pieces widen the line beyond its placed width: the last piece still shows.
    button->setText(QStringLiteral("ab MMMM cd MMMM ef"));
    button->pointSize = 12;
    button->textColor = Qt::black;
    button->highlightText = QStringLiteral("MMMM");
    button->highlightColor = QColor(255, 0, 0);
    QVERIFY(ShowAndWait(&stage.window));
    PointAway();
    const QImage image = button->grab().toImage();
    const QVector<int> red = ColumnsWithColour(image, QColor(255, 0, 0), 60);
    const QVector<int> black = ColumnsWithColour(image, QColor(0, 0, 0), 60);
    // Two occurrences give at least two runs; gaps between letters can add more, so the exact
    // number is left open.
    QCOMPARE(Runs(red) >= 2, true);
    QVERIFY(!black.isEmpty());
    // Plain text before the first, between the two and after the last occurrence.
    QVERIFY(black.first() < red.first());
    QVERIFY(black.last() > red.last());
    // Looks for a black column inside the red span that is not red itself: the "cd" between the
    // two highlighted pieces.
    QVERIFY(std::any_of(black.begin(), black.end(),
                        [&](int x) { return x > red.first() && x < red.last() && !red.contains(x); }));
}

void TestSkinButtons::badgePosition_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("left");
    // left is the first red column, and -1 stands for no badge. More digits move that edge left:
    // 12, 9, then 3. Factor 2.0 doubles 12 to 24, and counts of zero or below paint nothing.
    QTest::newRow("7") << 1.0f << 7 << 12;
    QTest::newRow("42") << 1.0f << 42 << 9;
    QTest::newRow("150") << 1.0f << 150 << 3;
    QTest::newRow("7 at 2.0") << 2.0f << 7 << 24;
    QTest::newRow("0") << 1.0f << 0 << -1;
    QTest::newRow("-3") << 1.0f << -3 << -1;
}

void TestSkinButtons::badgePosition()
{
    QFETCH(float, factor);
    QFETCH(int, count);
    QFETCH(int, left);
    // Declared before the stage, so it is in place when the button is built and painted, and its
    // destructor runs after the stage's.
    ScopedDpiFactor dpi(factor);
    auto* button = new QSkinButton;
    Stage stage(button, QSize(80, 40));
    QPixmap white(10, 10);
    white.fill(Qt::white);
    button->SetImage(white, true);
    button->badgeCount = count;
    QVERIFY(ShowAndWait(&stage.window));
    const QVector<int> red = BadgeColumns(button->grab().toImage());
    QCOMPARE(red.isEmpty() ? -1 : red.first(), left);
}

void TestSkinButtons::toggleFramesAndLabel()
{
    auto* button = new QSkinToggleButton;
    Stage stage(button, QSize(60, 40));
    QPixmap strip = ColourCodedStrip({QColor(0, 0, 255), QColor(0, 0, 128)}, 60, 40, 1);
    QVERIFY(button->SetImage(strip));
    QCOMPARE(button->imageWidth, 60);
    button->setText(QStringLiteral("Bold"));
    QVERIFY(ShowAndWait(&stage.window));
    // The label is left out while unchecked and drawn in white once checked. Neither blue is near
    // white, so matching columns can only come from the text.
    const auto whiteColumns = [&] { return ColumnsWithColour(button->grab().toImage(), Qt::white, 90); };
    QCOMPARE(GrabbedColour(button, QPoint(5, 5)), QColor(0, 0, 255));
    QVERIFY(whiteColumns().isEmpty());
    button->setChecked(true);
    QCOMPARE(GrabbedColour(button, QPoint(5, 5)), QColor(0, 0, 128));
    QVERIFY(!whiteColumns().isEmpty());
}

void TestSkinButtons::toggleStripRules()
{
    QSkinToggleButton button;
    QVERIFY(button.SetImageFile(QStringLiteral(":/Norvane/image/btn_radio.png")));
    // The toggle halves the width with no gap: 55 / 2 = 27, so the frames start at 0 and 27 and
    // the last column is unused.
    QCOMPARE(button.stateRects, (QVector<QRect>{QRect(0, 0, 27, 13), QRect(27, 0, 27, 13)}));
    QCOMPARE(QSize(button.imageWidth, button.imageHeight), QSize(27, 13));
    QVERIFY(!button.SetImageFile(QStringLiteral(":/Norvane/image/missing.png")));
    QVERIFY(button.skin.isNull());
    QCOMPARE(button.stateRects.size(), 2); // the rectangles stay as they were
    const QString check = QStringLiteral(":/Norvane/image/btn_check.png");
    const QString alert = QStringLiteral(":/Norvane/image/icon_alert.png");
    QVERIFY(button.SetImageFiles(check, alert));
    // Separate files keep their own sizes, 55x13 and 36x36, with the second starting at 55;
    // imageWidth and imageHeight come from the first.
    QCOMPARE(button.stateRects, (QVector<QRect>{QRect(0, 0, 55, 13), QRect(55, 0, 36, 36)}));
    QCOMPARE(QSize(button.imageWidth, button.imageHeight), QSize(55, 13));
    QVERIFY(!button.SetImageFiles(check, QStringLiteral(":/Norvane/image/missing.png")));
}

void TestSkinButtons::tabFrames_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("underMouse");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("frame");
    // The frame number follows the argument order of SetImages. Checked wins over hover, and a
    // disabled tab goes back to frame 0 even when checked.
    QTest::newRow("normal") << true << false << false << false << 0;
    QTest::newRow("hover") << true << false << true << false << 1;
    QTest::newRow("pressed") << true << false << true << true << 2;
    QTest::newRow("checked") << true << true << true << false << 3;
    QTest::newRow("disabled checked") << false << true << false << false << 0;
}

void TestSkinButtons::tabFrames()
{
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, underMouse);
    QFETCH(bool, held);
    QFETCH(int, frame);
    auto* tab = new QSkinTabButton;
    Stage stage(tab, QSize(120, 30));
    QVector<QPixmap> pictures;
    for (const QColor& c : FrameColours) {
        QPixmap p(20, 20);
        p.fill(c);
        pictures.append(p);
    }
    QVERIFY(tab->SetImages(pictures[0], pictures[1], pictures[2], pictures[3]));
    tab->showText = true;
    tab->setText(QStringLiteral("Tab"));
    tab->setChecked(checked);
    tab->setEnabled(enabled);
    tab->checkedTextColor = QColor(255, 0, 255);
    tab->uncheckedTextColor = QColor(0, 255, 255);
    QVERIFY(ShowAndWait(&stage.window));
    // Set by hand after showing, in place of a real pointer position; the hover frame is expected
    // from this attribute.
    tab->setAttribute(Qt::WA_UnderMouse, underMouse);
    // The press goes to the window, not the tab, so frame 2 comes from the held mouse state
    // combined with the attribute.
    if (held)
        PressLeft(&stage.window, QPoint(1, 1));
    const QImage image = tab->grab().toImage();
    if (held)
        ReleaseLeft(&stage.window, QPoint(1, 1));
    QCOMPARE(FrameOfColour(image.pixelColor(60, 15)), frame);
    // The text follows the picture and takes the checked colour even when disabled.
    const QVector<int> text = ColumnsWithColour(image, checked ? QColor(255, 0, 255) : QColor(0, 255, 255), 60);
    QVERIFY(!text.isEmpty());
    // The picture is centred: 120 / 2 - 20 / 2 = 50, so it covers columns 50 to 69, and the text
    // starts at least 10 beyond that last column.
    QVERIFY2(text.first() >= 69 + 10, qPrintable(QString::number(text.first())));
}

void TestSkinButtons::tabComposition()
{
    QSkinTabButton tab;
    QPixmap small(10, 6), large(20, 12);
    small.fill(Qt::red);
    large.fill(Qt::blue);
    QVERIFY(tab.SetImages(small, large));
    // Four slots of the first picture's size: 4 * 10 = 40 wide and 6 high. Column 25 below lies in
    // the third slot, 20 to 29, and column 39 ends the fourth.
    QCOMPARE(tab.skin.size(), QSize(40, 6));
    QCOMPARE(tab.stateRects[3], QRect(30, 0, 10, 6));
    QCOMPARE(tab.skin.toImage().pixelColor(39, 5), QColor(Qt::blue)); // scaled into its slot
    QCOMPARE(tab.skin.toImage().pixelColor(25, 5), QColor(Qt::blue)); // pressed is the checked picture
    const QString check = QStringLiteral(":/Norvane/image/btn_check.png");
    QVERIFY(tab.SetImageFiles(check, QStringLiteral(":/Norvane/image/icon_alert.png")));
    QCOMPARE(tab.skin.size(), QSize(220, 13));
    QCOMPARE(tab.stateRects[3], QRect(165, 0, 55, 13));
    QCOMPARE(QSize(tab.imageWidth, tab.imageHeight), QSize(55, 13));
    // A failed load leaves the previous skin in place, whereas the toggle button drops its skin.
    QVERIFY(!tab.SetImageFiles(check, QStringLiteral(":/Norvane/image/missing.png")));
    QCOMPARE(tab.skin.size(), QSize(220, 13));
}

void TestSkinButtons::tabCountBadge_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("left");
    // Picture 20 wide centred in 60: left 20; offset 4. Not scaled by the factor.
    QTest::newRow("5") << 1.0f << 5 << 20 + 4 + 12;
    QTest::newRow("55") << 1.0f << 55 << 20 + 4 + 9;
    QTest::newRow("555 at 2.0") << 2.0f << 555 << 20 + 4 + 3;
    QTest::newRow("0") << 1.0f << 0 << -1;
}

void TestSkinButtons::tabCountBadge()
{
    QFETCH(float, factor);
    QFETCH(int, count);
    QFETCH(int, left);
    ScopedDpiFactor dpi(factor);
    auto* tab = new TabCountButton;
    Stage stage(tab, QSize(60, 40));
    QPixmap picture(20, 20);
    picture.fill(Qt::white);
    tab->SetImages(picture, picture);
    tab->badgeCount = count;
    // Counted from the picture's left edge, not from the tab's.
    tab->badgeOffsetX = 4;
    QVERIFY(ShowAndWait(&stage.window));
    const QVector<int> red = BadgeColumns(tab->grab().toImage());
    QCOMPARE(red.isEmpty() ? -1 : red.first(), left);
}

NORVANE_REGISTER_TEST(TestSkinButtons);
#include "tst_skinbuttons.moc"
