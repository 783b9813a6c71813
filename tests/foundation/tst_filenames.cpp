/*
 * Checks the helpers that turn names from outside into usable file names, find free names, build
 * temporary names and sort files by extension. The table tests take their rows from the slot with
 * the same name and "_data". The temporary folder belongs to the test object and is shared by its
 * slots, so a file made in one is still there in the next; new tests need names of their own.
 */
#include "TestRegistry.h"

#include "common/foundation/FileNameHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A failed QVERIFY returns from this helper only: the test is marked as failed, but its next lines
// still run.
void Touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

class TestFileNames : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

    // The name is appended as it is, so folder parts and reserved characters reach the helper
    // under test.
    QString In(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

private slots:
    void sanitize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "report.txt"
                               << "report.txt";
        // What stands before the last separator is dropped, and both kinds of slash count on every
        // platform.
        QTest::newRow("unix folders") << "../../etc/passwd"
                                      << "passwd";
        QTest::newRow("windows folders") << "..\\..\\evil.exe"
                                         << "evil.exe";
        QTest::newRow("absolute") << "/tmp/x.png"
                                  << "x.png";
        // These two names mean the parent and the folder itself, so they get an underscore in
        // front rather than being trimmed to nothing.
        QTest::newRow("dot dot") << ".."
                                 << "_..";
        QTest::newRow("dot") << "."
                             << "_.";
        // Nothing is left after the last slash, and an empty name becomes a single underscore.
        QTest::newRow("trailing slash") << "folder/"
                                        << "_";
        QTest::newRow("empty") << ""
                               << "_";
        // Control characters vanish, while the reserved ones in the next row are each replaced by
        // an underscore.
        QTest::newRow("control characters") << "a\tb\nc\x01.txt"
                                            << "abc.txt";
        QTest::newRow("reserved characters") << "a:b*c?d\"e<f>g|h.txt"
                                             << "a_b_c_d_e_f_g_h.txt";
        QTest::newRow("blanks and dots") << "  name.txt.. "
                                         << "name.txt";
        // Windows reserves these names in either case and with an extension too. Only the whole
        // stem counts, so CONSOLE.txt passes unchanged.
        QTest::newRow("device name") << "CON.txt"
                                     << "_CON.txt";
        QTest::newRow("device name lower") << "lpt1"
                                           << "_lpt1";
        QTest::newRow("not a device") << "CONSOLE.txt"
                                      << "CONSOLE.txt";
        QTest::newRow("korean") << "보고서.hwp"
                                << "보고서.hwp";
        QTest::newRow("hidden") << ".profile"
                                << ".profile";
    }
    void sanitize()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(SanitizeFileName(name), clean);
    }

    void sanitizeLimitsLength()
    {
        // The limit counts UTF-8 bytes, not characters: 300 * 3 + 4 = 904 bytes have to shrink to
        // 255. The extension survives, so at most 83 of the syllables fit (83 * 3 + 4 = 253).
        const QString longName = QString(300, QChar(0xD55C)) + QStringLiteral(".txt"); // 3 bytes each
        const QString clean = SanitizeFileName(longName);
        QVERIFY(clean.toUtf8().size() <= 255);
        QVERIFY(clean.endsWith(QStringLiteral(".txt")));
        // Each emoji takes four bytes in UTF-8 and two QChars, so the 100 make 400 bytes. The cut
        // has to fall between two pairs, or half a character would end the name.
        const QString emoji = QString::fromUcs4(U"\U0001F600").repeated(100);
        const QString cut = SanitizeFileName(emoji);
        QVERIFY(cut.toUtf8().size() <= 255);
        QVERIFY(!QChar(cut.back()).isHighSurrogate());
    }

    void uniqueName()
    {
        QVERIFY(dir_.isValid());
        const QString path = In(QStringLiteral("a.b.txt"));
        // A free path comes back as it is. The helper only proposes a name, so the test creates
        // the file itself before asking again.
        QCOMPARE(MakeUniqueFileName(path), path);
        Touch(path);
        // The number goes before the last dot only, and counting goes on from the original name
        // until a free one is found.
        QCOMPARE(MakeUniqueFileName(path), In(QStringLiteral("a.b(1).txt")));
        Touch(In(QStringLiteral("a.b(1).txt")));
        QCOMPARE(MakeUniqueFileName(path), In(QStringLiteral("a.b(2).txt")));

        Touch(In(QStringLiteral("noext")));
        QCOMPARE(MakeUniqueFileName(In(QStringLiteral("noext"))), In(QStringLiteral("noext(1)")));
        // A folder occupies its name just like a file.
        QDir(dir_.path()).mkdir(QStringLiteral("folder"));
        QCOMPARE(MakeUniqueFileName(In(QStringLiteral("folder"))), In(QStringLiteral("folder(1)")));
        Touch(In(QStringLiteral(".x.txt")));
        // The numbered name loses the leading dot: ".x.txt" is taken, so "x(1).txt" is offered.
        QCOMPARE(MakeUniqueFileName(In(QStringLiteral(".x.txt"))), In(QStringLiteral("x(1).txt")));
    }

    void uniqueNameStaysInItsFolder()
    {
        // The name part is cleaned before it is checked, so the backslashes can't lead out of the
        // folder, and its own path stays intact.
        const QString unique = MakeUniqueFileName(In(QStringLiteral("..\\..\\escape.txt")));
        QCOMPARE(unique, In(QStringLiteral("escape.txt")));
        QCOMPARE(MakeUniqueFileName(In(QStringLiteral("bad:name?.txt"))), In(QStringLiteral("bad_name_.txt")));
    }

    void numberedName()
    {
        QVERIFY(MakeNumberedFileName(QString(), QStringLiteral("tmp")).isEmpty());
        // The stem ends at the first dot here, unlike in the unique names: "photo.final.jpg" gives
        // "photo", an underscore, digits and ".tmp".
        const QString numbered = MakeNumberedFileName(In(QStringLiteral("photo.final.jpg")), QStringLiteral("tmp"));
        QVERIFY2(
            QRegularExpression(QStringLiteral("^%1/photo_\\d+\\.tmp$").arg(QRegularExpression::escape(dir_.path())))
                .match(numbered)
                .hasMatch(),
            qPrintable(numbered));
        // With the first name now taken, the same request has to give another.
        Touch(numbered);
        QVERIFY(MakeNumberedFileName(In(QStringLiteral("photo.final.jpg")), QStringLiteral("tmp")) != numbered);
    }

    void numberedNameOfALongNameFits()
    {
        // A name near the limit (here 244 bytes of Hangul, without a dot) still has a temporary name
        // that can be created, and it keeps its number and extension.
        const QString name = QString(81, QChar(0xD55C)) + QStringLiteral("a");
        // 81 * 3 + 1 = 244. The underscore and ".norvane" add 9 bytes, which leaves room for two
        // digits before the limit of 255.
        QCOMPARE(name.toUtf8().size(), 244);
        const QString numbered = MakeNumberedFileName(In(name), QStringLiteral("norvane"));
        const QString fileName = QFileInfo(numbered).fileName();
        QVERIFY2(fileName.toUtf8().size() <= 255, qPrintable(fileName));
        // The pattern has no "a" before the underscore, so the stem must have been cut at its end
        // while number and extension stayed whole.
        QVERIFY(QRegularExpression(QStringLiteral("^\\x{D55C}+_\\d+\\.norvane$")).match(fileName).hasMatch());
        Touch(numbered);
        QVERIFY(QFileInfo::exists(numbered));
    }

    void extension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        // A dot in a folder's name does not start an extension.
        QTest::newRow("folder with dot") << "C:/a.b/file"
                                         << "";
        QTest::newRow("double") << "x.tar.gz"
                                << "gz";
        QTest::newRow("none") << "notes"
                              << "";
        QTest::newRow("trailing dot") << "name."
                                      << "";
        // For a hidden file all that follows the leading dot counts as the extension.
        QTest::newRow("hidden") << "/home/u/.bashrc"
                                << "bashrc";
    }
    void extension()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QCOMPARE(GetFileExtension(path), extension);
    }

    void fileType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        // The rows expect 3 for video, 2 for images and 1 for other files, whatever the case of
        // the extension.
        QTest::newRow("video upper") << "CLIP.MP4" << 3;
        QTest::newRow("image mixed") << "scan.Tif" << 2;
        QTest::newRow("no dot") << "notes" << 1;
        // A name without a dot is looked up as if it were the extension itself: "avi" gives 3, and
        // "notes" matches nothing and gives 1.
        QTest::newRow("bare avi") << "avi" << 3;
        QTest::newRow("jpeg") << "a.b.jpeg" << 2;
        QTest::newRow("document") << "a.pdf" << 1;
        // Extensions are compared whole, so "tiff" does not pass for "tif".
        QTest::newRow("tiff is not tif") << "a.tiff" << 1;
    }
    void fileType()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QCOMPARE(FileTypeByExtension(name), type);
    }
};

NORVANE_REGISTER_TEST(TestFileNames);

#include "tst_filenames.moc"
