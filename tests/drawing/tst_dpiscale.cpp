/*
 * Checks how numbers, pixmaps, single widgets and whole widget trees are scaled by the one global
 * UI factor. ScopedDpiFactor sets that factor for a block and puts the old one back in its
 * destructor, so even a check that fails and returns early leaves the next test unaffected. The
 * widget tests build a small tree, scale it once and read the sizes back without showing it.
 * Scaling works on the current values, so a second pass over the same tree would enlarge it again.
 */
#include "DrawingFixtures.h"
#include "TestRegistry.h"

#include "common/widgets/PixmapHelpers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <climits>

class TestDpiScale : public QObject
{
    Q_OBJECT
private slots:
    void factorFromResolution_data();
    void factorFromResolution();
    void initFromScreen();
    void scaleByDpi_data();
    void scaleByDpi();
    void scalePixmap();
    void loadPixmapRectScales();
    void widgetTree();
    void gridKeepsItsTwoSpacings();
    void widgetTreeUnchangedAtFactorOne();
};

void TestDpiScale::factorFromResolution_data()
{
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<float>("factor");
    QTest::newRow("96") << qreal(96) << 1.0f;
    // The factor is the resolution divided by 96, so 120 gives 1.25.
    QTest::newRow("120") << qreal(120) << 1.25f;
    QTest::newRow("144") << qreal(144) << 1.5f;
    // Without a resolution the factor falls back to 1; a factor of 0 would shrink every size to
    // nothing.
    QTest::newRow("no resolution") << qreal(0) << 1.0f;
}

void TestDpiScale::factorFromResolution()
{
    QFETCH(qreal, dpi);
    QFETCH(float, factor);
    QCOMPARE(DpiScaleForResolution(dpi), factor);
}

void TestDpiScale::initFromScreen()
{
    // Starts from 3.0 so that a call which sets nothing would be noticed on an ordinary screen.
    // The scope also undoes what InitDpiScale writes.
    ScopedDpiFactor keep(3.0f);
    InitDpiScale();
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(GetDpiScale(), DpiScaleForResolution(screen->logicalDotsPerInchX()));
}

void TestDpiScale::scaleByDpi_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("scaled");
    QTest::newRow("1.0 keeps") << 1.0f << 10 << 10;
    // The product is cut off, not rounded: 12.5 gives 12 here, and 3.75 gives 3 in the next row.
    QTest::newRow("1.25 of 10") << 1.25f << 10 << 12;
    QTest::newRow("1.25 of 3") << 1.25f << 3 << 3;
    QTest::newRow("1.5 of 13") << 1.5f << 13 << 19;
    QTest::newRow("1.5 of 1") << 1.5f << 1 << 1;
    // The product is -4.5; rounding down would give -5.
    QTest::newRow("negative truncates toward zero") << 1.5f << -3 << -4;
    QTest::newRow("0.75 of 22") << 0.75f << 22 << 16;
    // The product does not fit in an int. The limit is 2^31 - 128, the largest float below 2^31,
    // because INT_MAX itself becomes 2^31 when turned into a float.
    QTest::newRow("huge value is clamped") << 1.5f << INT_MAX << 2147483520;
}

void TestDpiScale::scaleByDpi()
{
    QFETCH(float, factor);
    QFETCH(int, value);
    QFETCH(int, scaled);
    ScopedDpiFactor dpi(factor);
    QCOMPARE(ScaleByDpi(value), scaled);
}

void TestDpiScale::scalePixmap()
{
    QPixmap pixmap(20, 11);
    pixmap.fill(Qt::red);
    {
        ScopedDpiFactor dpi(1.0f);
        // Equal cache keys mean that the same pixel data came back and no scaled copy was made.
        QCOMPARE(ScalePixmapByDpi(pixmap).cacheKey(), pixmap.cacheKey());
    }
    ScopedDpiFactor dpi(1.5f);
    QCOMPARE(ScalePixmapByDpi(pixmap).size(), QSize(30, 16));
    QVERIFY(ScalePixmapByDpi(QPixmap()).isNull());
}

void TestDpiScale::loadPixmapRectScales()
{
    const QString path = QStringLiteral(":/Norvane/image/btn_video.png");
    const QPixmap whole = LoadPixmap(path);
    QVERIFY(!whole.isNull());
    ScopedDpiFactor dpi(1.5f);
    // A width and height of 0 ask for the whole picture.
    QCOMPARE(LoadPixmapRect(path, 0, 0, 0, 0).size(), whole.size() * 1.5);
    // The part is given in unscaled pixels and enlarged after cutting, so 10 by 20 becomes 15 by
    // 30.
    QCOMPARE(LoadPixmapRect(path, 2, 2, 10, 20).size(), QSize(15, 30));
    QVERIFY(LoadPixmapRect(QStringLiteral(":/Norvane/image/missing.png"), 0, 0, 0, 0).isNull());
}

// Rows set close together (no vertical spacing) stay close: the style's spacing would push the
// last rows of a page under its buttons.
void TestDpiScale::gridKeepsItsTwoSpacings()
{
    ScopedDpiFactor dpi(1.5f);
    QWidget top;
    auto* grid = new QGridLayout(&top);
    // Sets both directions, and the next line then changes only the horizontal one. With two
    // different values QGridLayout::spacing() returns -1, so each direction has to be read and
    // scaled separately.
    grid->setSpacing(0);
    grid->setHorizontalSpacing(10);
    ScaleWidgetTreeByDpi(&top);
    QCOMPARE(grid->horizontalSpacing(), 15);
    QCOMPARE(grid->verticalSpacing(), 0);
}

void TestDpiScale::widgetTree()
{
    ScopedDpiFactor dpi(1.5f);
    QWidget top;
    // Only the width gets a minimum. The height's 0 and the maximum that was never set have to
    // come through unchanged.
    top.setMinimumSize(100, 0);
    auto* layout = new QHBoxLayout(&top);
    layout->setSpacing(6);
    layout->setContentsMargins(10, 4, 10, 4);
    auto* fixed = new QWidget;
    fixed->setFixedSize(40, 20);
    layout->addWidget(fixed);
    // Belongs to no layout, so it is reached only by walking the child widgets.
    auto* grandChild = new QWidget(fixed);
    grandChild->setMaximumWidth(30);

    ScaleWidgetTreeByDpi(&top);
    QCOMPARE(top.minimumWidth(), 150);
    QCOMPARE(top.minimumHeight(), 0);
    QCOMPARE(top.maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(top.maximumHeight(), QWIDGETSIZE_MAX);
    QCOMPARE(layout->spacing(), 9);
    QCOMPARE(layout->contentsMargins(), QMargins(15, 6, 15, 6));
    QCOMPARE(fixed->minimumSize(), QSize(60, 30));
    QCOMPARE(fixed->maximumSize(), QSize(60, 30));
    QCOMPARE(grandChild->maximumWidth(), 45);

    // Below 1 an unbounded maximum stays unbounded too.
    ScopedDpiFactor smaller(0.75f);
    QWidget open;
    ScaleWidgetByDpi(&open);
    // Scaled like any other number, 16777215 would become 12582911, a real limit in place of none.
    QCOMPARE(open.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void TestDpiScale::widgetTreeUnchangedAtFactorOne()
{
    ScopedDpiFactor dpi(1.0f);
    QWidget top;
    auto* layout = new QHBoxLayout(&top);
    layout->setSpacing(6);
    auto* child = new QWidget;
    child->setFixedSize(40, 20);
    layout->addWidget(child);
    ScaleWidgetTreeByDpi(&top);
    // A null root is accepted and changes nothing.
    ScaleWidgetTreeByDpi(nullptr);
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(child->maximumSize(), QSize(40, 20));
}

NORVANE_REGISTER_TEST(TestDpiScale);
#include "tst_dpiscale.moc"
