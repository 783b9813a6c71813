#include "StorageLogicTests.h"

#include "common/widgets/FileTypeIcons.h"

#include <QImage>
#include <QtTest>

namespace {

// The resource picture an icon was made of.
QImage Picture(const QString& key)
{
    return QImage(QStringLiteral(":/Norvane/image/file_icon/icon_file_%0.png").arg(key))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Shown(const QIcon& icon)
{
    return icon.pixmap(40, 40).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestFileTypeIcons : public QObject
{
    Q_OBJECT
private slots:
    void nullBeforeInit();
    void byName_data();
    void byName();
    void keyLookups();
};

void TestFileTypeIcons::nullBeforeInit()
{
    QVERIFY(GetFileTypeIcon(QStringLiteral("a.pdf"), false).isNull());
    QVERIFY(GetFileTypeIcon(QStringLiteral("a"), false).isNull());
    QVERIFY(GetFileTypeIconByKey(QStringLiteral("etc")).isNull());
    InitFileTypeIcons();
}

void TestFileTypeIcons::byName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("key");
    QTest::newRow("upper-case extension") << "REPORT.PDF" << false << "pdf";
    QTest::newRow("last dot counts") << "archive.tar.gz" << false << "gz";
    QTest::newRow("only dot first") << ".profile" << false << "etc";
    QTest::newRow("trailing blank") << "a.pdf " << false << "etc";
    QTest::newRow("no dot") << "README" << false << "etc";
    QTest::newRow("empty") << "" << false << "etc";
    QTest::newRow("ends in dot") << "notes." << false << "etc";
    QTest::newRow("folder flag wins") << "photo.jpg" << true << "folder";
    QTest::newRow("extension named folder") << "x.folder" << false << "etc";
    QTest::newRow("jpeg") << "a.jpeg" << false << "jpeg";
    QTest::newRow("jpg") << "a.jpg" << false << "jpg";
    QTest::newRow("tiff") << "a.tiff" << false << "tiff";
    QTest::newRow("html") << "a.html" << false << "html";
    QTest::newRow("giff") << "a.giff" << false << "giff";
    QTest::newRow("bz2") << "a.bz2" << false << "bz2";
    QTest::newRow("tbz") << "a.tbz" << false << "tbz";
    QTest::newRow("7z") << "a.7z" << false << "7z";
    QTest::newRow("hwp") << "a.hwp" << false << "hwp";
}

void TestFileTypeIcons::byName()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(QString, key);
    const QIcon icon = GetFileTypeIcon(name, folder);
    QVERIFY(!icon.isNull());
    QCOMPARE(Shown(icon), Picture(key));
}

void TestFileTypeIcons::keyLookups()
{
    // "folder_high" is only reachable by its key; an extension never reaches the key icons.
    QCOMPARE(Shown(GetFileTypeIconByKey(QStringLiteral("folder_high"))), Picture(QStringLiteral("folder_high")));
    QVERIFY(GetFileTypeIconByKey(QStringLiteral("pdf")).isNull());
    QVERIFY(GetFileTypeIconByKey(QStringLiteral("nothing")).isNull());
    // The tif and tiff pictures differ, so their icons are separate entries.
    QVERIFY(Picture(QStringLiteral("tif")) != Picture(QStringLiteral("tiff")));
}

QObject* NewFileTypeIconTest()
{
    return new TestFileTypeIcons;
}

#include "tst_filetypeicons.moc"
