/*
 * Checks the pixmap helpers through the sizes, colours and null results they give back, with
 * pictures made in memory, taken from the program's resources or written to a temporary folder.
 * Crops are judged by sampling the dominant colour at chosen points, so a wrong scale or offset
 * shows up as a wrong band. Two tests also watch which formats the probe plugin is asked about.
 * That record is shared by the whole process, so each of them triggers the plugin first and clears
 * the record just before the load it measures.
 */
#include "DrawingFixtures.h"
#include "ProbeImagePlugin.h"
#include "TestRegistry.h"

#include "common/widgets/PixmapHelpers.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An image of vertical bands, one colour per band of equal width.
QPixmap Bands(int width, int height, const QVector<QColor>& colours)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Needs at least one colour and at least one column per colour, since the band width is used
    // as a divisor. Columns left over by the integer division go to the last colour: 10 columns in
    // 3 colours give bands of 3, and column 9 would be index 3, which qMin brings back to 2.
    const int band = width / colours.size();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, colours[qMin(x / band, colours.size() - 1)]);
    }
    return QPixmap::fromImage(image);
}

// Which of red, green and blue dominates the pixel.
char Dominant(const QImage& image, int x, int y)
{
    // Red must beat both others strictly; any tie between green and blue ends as 'b', so a grey
    // pixel also reads as 'b'. Sample only where one colour clearly leads.
    const QColor c = image.pixelColor(x, y);
    if (c.red() > c.green() && c.red() > c.blue())
        return 'r';
    return c.green() > c.blue() ? 'g' : 'b';
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data fills the
// table for the test of the same name, which then runs once per row.
class TestPixmaps : public QObject
{
    Q_OBJECT
private slots:
    void loadPixmap();
    void ownPicturesAskNoPlugin_data();
    void ownPicturesAskNoPlugin();
    void pluginFormatStillReachesItsPlugin();
    void cropWideImageToSquare();
    void cropTallImage();
    void cropSmallImageComesBackWhole();
    void shrink_data();
    void shrink();
    void fitSize_data();
    void fitSize();
};

void TestPixmaps::loadPixmap()
{
    QVERIFY(LoadPixmap(QString()).isNull());
    QVERIFY(LoadPixmap(QStringLiteral("/nonexistent/picture.png")).isNull());
    QCOMPARE(LoadPixmap(QStringLiteral(":/Norvane/image/bg_noti.png")).size(), QSize(19, 18));
    ScopedDpiFactor dpi(1.5f);
    // LoadPixmap never scales; LoadPixmapRect does.
    QCOMPARE(LoadPixmap(QStringLiteral(":/Norvane/image/bg_noti.png")).size(), QSize(19, 18));
    // The four zeros select the whole picture. Scaled sizes are cut down, not rounded: 19 * 1.5 =
    // 28.5 gives 28, and 18 * 1.5 gives 27.
    QCOMPARE(LoadPixmapRect(QStringLiteral(":/Norvane/image/bg_noti.png"), 0, 0, 0, 0).size(), QSize(28, 27));
}

void TestPixmaps::ownPicturesAskNoPlugin_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<QString>("path");
    QTest::newRow("a picture Qt reads itself") << 1.0f << QStringLiteral(":/Norvane/image/bg_noti.png");
    QTest::newRow("no double-size picture beside it") << 2.0f << QStringLiteral(":/Norvane/image/bg_noti.png");
    QTest::newRow("beside its double-size picture") << 2.0f << QStringLiteral(":/Norvane/image/btn_round_blue_s.png");
    QTest::newRow("a missing picture") << 1.0f << QStringLiteral(":/Norvane/image/missing.png");
}

// Qt asks every installed image plugin about a picture it is not told to read only as its format,
// and loading them all costs start-up time and memory.
void TestPixmaps::ownPicturesAskNoPlugin()
{
    QFETCH(float, factor);
    QFETCH(QString, path);
    // Qt makes the plugin on its first use; a read that asks every plugin makes it.
    QImageReader(QStringLiteral(":/Norvane/image/bg_noti.png")).read();
    ProbeImagePlugin* probe = ProbeImagePlugin::Instance();
    QVERIFY(probe);
    // Drops what the warm-up read above recorded, so that only the load under test can fill the
    // list.
    probe->asked.clear();
    // A pixmap still cached from an earlier row or test could be returned without any read, and
    // the test would then pass without proving anything.
    QPixmapCache::clear();
    ScopedDpiFactor dpi(factor);
    const QPixmap pixmap = LoadPixmapRect(path, 0, 0, 0, 0);
    // Only the row whose path contains "missing" may give a null pixmap. The other rows must
    // really load, or an empty list of questions would mean nothing.
    QCOMPARE(pixmap.isNull(), path.contains(QLatin1String("missing")));
    QCOMPARE(probe->asked, QByteArrayList());
}

void TestPixmaps::pluginFormatStillReachesItsPlugin()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("picture.probe")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing writes the buffered bytes to disk before the loader opens the file by name.
    file.close();
    QImageReader(QStringLiteral(":/Norvane/image/bg_noti.png")).read();
    ProbeImagePlugin* probe = ProbeImagePlugin::Instance();
    QVERIFY(probe);
    probe->asked.clear();
    // The content is no picture, so the load must fail. What counts is that the plugin was asked
    // about the format "probe", which matches the file's suffix.
    QVERIFY(LoadPixmap(file.fileName()).isNull());
    QVERIFY(probe->asked.contains("probe"));
}

void TestPixmaps::cropWideImageToSquare()
{
    // 400 x 200 in four bands: green, red, blue, green. Scaled to 200 x 100, the centre 100 columns
    // are the scaled columns 50 to 149: the red and the blue band.
    const QPixmap source = Bands(400, 200, {Qt::green, Qt::red, Qt::blue, Qt::green});
    const QImage cropped = CropPixmapToFill(source, 100, 100).toImage();
    QCOMPARE(cropped.size(), QSize(100, 100));
    // In the crop, red fills columns 0 to 49 and blue 50 to 99. The samples stay a pixel or two
    // away from the edges and from the seam at 50, where smooth scaling may mix neighbouring
    // colours.
    QCOMPARE(Dominant(cropped, 1, 50), 'r');
    QCOMPARE(Dominant(cropped, 48, 50), 'r');
    QCOMPARE(Dominant(cropped, 51, 50), 'b');
    QCOMPARE(Dominant(cropped, 98, 50), 'b');
}

void TestPixmaps::cropTallImage()
{
    // Narrower than tall: scaled to the width, the middle rows kept.
    QImage tall(100, 300, QImage::Format_ARGB32);
    tall.fill(Qt::green);
    for (int y = 100; y < 200; ++y) {
        for (int x = 0; x < 100; ++x)
            tall.setPixelColor(x, y, Qt::red);
    }
    // 100 x 300 scales to 50 x 150, and the middle 50 rows are 50 to 99. The red source rows 100
    // to 199 land exactly there, so red near both the top and the bottom proves that the crop is
    // centred.
    const QImage cropped = CropPixmapToFill(QPixmap::fromImage(tall), 50, 50).toImage();
    QCOMPARE(cropped.size(), QSize(50, 50));
    QCOMPARE(Dominant(cropped, 25, 1), 'r');
    QCOMPARE(Dominant(cropped, 25, 48), 'r');
}

void TestPixmaps::cropSmallImageComesBackWhole()
{
    const QPixmap small = Bands(40, 30, {Qt::red, Qt::blue});
    const QPixmap cropped = CropPixmapToFill(small, 100, 100);
    QCOMPARE(cropped.size(), QSize(40, 30));
    // Comparing the images pixel by pixel also rules out a picture that was scaled up and back
    // down to the same size.
    QCOMPARE(cropped.toImage(), small.toImage());
    QVERIFY(CropPixmapToFill(QPixmap(), 10, 10).isNull());
}

void TestPixmaps::shrink_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("bounds");
    QTest::addColumn<QSize>("result");
    // The width would fit, but the height limits: 40 / 50 = 0.8 applies to both sides and gives 40
    // x 40.
    QTest::newRow("square into wide") << QSize(50, 50) << QSize(100, 40) << QSize(40, 40);
    QTest::newRow("fits") << QSize(50, 30) << QSize(50, 30) << QSize(50, 30);
    QTest::newRow("too wide") << QSize(200, 50) << QSize(100, 100) << QSize(100, 25);
}

void TestPixmaps::shrink()
{
    QFETCH(QSize, source);
    QFETCH(QSize, bounds);
    QFETCH(QSize, result);
    QPixmap pixmap(source);
    pixmap.fill(Qt::red);
    QCOMPARE(ShrinkPixmapToFit(pixmap, bounds).size(), result);
}

void TestPixmaps::fitSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("bounds");
    QTest::addColumn<QSize>("result");
    QTest::newRow("fits, not enlarged") << QSize(20, 10) << QSize(100, 100) << QSize(20, 10);
    // The tighter side sets the factor for both: 100 / 400 = 0.25 turns 100 x 400 into 25 x 100.
    QTest::newRow("too tall") << QSize(100, 400) << QSize(100, 100) << QSize(25, 100);
    QTest::newRow("too wide") << QSize(300, 150) << QSize(100, 100) << QSize(100, 50);
}

void TestPixmaps::fitSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, bounds);
    QFETCH(QSize, result);
    QCOMPARE(FitSizeKeepAspect(size, bounds), result);
}

NORVANE_REGISTER_TEST(TestPixmaps);
#include "tst_pixmaps.moc"
