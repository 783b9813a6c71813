/*
 * Checks how the shared picture pool loads emoji sets, both the one installed beside the program
 * and small folders written for a single case. A set is a folder with an emoji.dat list, which
 * puts names under bracketed category numbers, and PNG files named by hexadecimal code. Loading
 * another set replaces the category lists, but pictures already stored stay. The cases therefore
 * use codes of their own, and a picture from an earlier case can still be there in a later one.
 */
#include "PixPoolTests.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A failed QVERIFY in a helper leaves only the helper; the calling test goes on, though it is
// marked as failed. The file is closed on return, so the loader finds its bytes complete.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void WritePicture(const QString& path, const QColor& colour)
{
    QImage image(36, 36, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// The picker's tab icons: the first emoji of each of its seven categories.
const quint32 TabIcons[] = {0x1f600, 0x1f332, 0x1f354, 0x1f389, 0x1f3c0, 0x1f3e2, 0x1f1f9};

} // namespace

class EmojiSetTest : public QObject
{
    Q_OBJECT

private slots:
    void shippedSetServesThePicker();
    void listFileRules();
    void noListNoPictures();
    void laterPicturesWin();
    void sizes();
};

void EmojiSetTest::shippedSetServesThePicker()
{
    // The set lies beside the program, as it is installed.
    PixPool* pool = PixPool::GetInstance();
    pool->LoadEmoji();
    QFile list(QCoreApplication::applicationDirPath() + QStringLiteral("/image/emoji/emoji.dat"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QMap<int, QStringList> listed;
    int category = 0;
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (line.startsWith('['))
            category = line.mid(1, line.size() - 2).toInt();
        else if (!line.isEmpty())
            listed[category].append(QString::fromLatin1(line));
    }
    QCOMPARE(listed.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int n = 1; n <= 7; ++n) {
        // The picker walks a category's names backwards to get the file's order.
        QStringList walked = pool->EmojiCategoryMap().values(n);
        // QMultiMap::values() gives the newest entry of a key first, hence the reversal before
        // comparing with the list.
        std::reverse(walked.begin(), walked.end());
        QCOMPARE(walked, listed.value(n));
        QCOMPARE(walked.first().toUInt(nullptr, 16), TabIcons[n - 1]);
        for (const QString& name : walked) {
            bool hex = false;
            const quint32 code = name.toUInt(&hex, 16);
            QVERIFY2(hex && pool->EmojiMap().contains(code), qPrintable(name));
            QVERIFY2(!pool->GetEmoji(code, 18, 18).isNull(), qPrintable(name));
        }
    }
}

void EmojiSetTest::listFileRules()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Names ahead of the first header fall into category 0, and so do those under "[x]", which is
    // no number. Spaces, carriage returns and blank lines are dropped, so "  e002 \r" is listed as
    // "e002". A name that is not hexadecimal is still listed.
    WriteFile(folder.filePath(QStringLiteral("emoji.dat")),
              "e001\n[2]\r\n  e002 \r\n\n[3]\ne003\ne004\n[x]\ne005\n[5]\nnothex\n");
    WritePicture(folder.filePath(QStringLiteral("e001.png")), Qt::red);
    WritePicture(folder.filePath(QStringLiteral("e003.png")), Qt::green);
    WritePicture(folder.filePath(QStringLiteral("readme.png")), Qt::blue);
    WriteFile(folder.filePath(QStringLiteral("e004.png")), "not a picture");
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("e006")));

    PixPool* pool = PixPool::GetInstance();
    pool->LoadEmojiFrom(folder.path());
    const QMultiMap<int, QString>& categories = pool->EmojiCategoryMap();
    // Newest first: e005 was read after e001, although other categories lie between them in the
    // file.
    QCOMPARE(categories.values(0), (QStringList{QStringLiteral("e005"), QStringLiteral("e001")}));
    QCOMPARE(categories.values(2), QStringList{QStringLiteral("e002")});
    QCOMPARE(categories.values(3), (QStringList{QStringLiteral("e004"), QStringLiteral("e003")}));
    QCOMPARE(categories.values(5), QStringList{QStringLiteral("nothex")});
    QVERIFY(pool->EmojiMap().contains(0xe001));
    QVERIFY(pool->EmojiMap().contains(0xe003));
    QVERIFY(!pool->EmojiMap().contains(0xe004)); // does not decode
    QVERIFY(!pool->EmojiMap().contains(0xe006)); // a folder
    // Being listed is not enough: e002 has no PNG, so the pool has nothing to return.
    QVERIFY(pool->GetEmoji(0xe002, 18, 18).isNull());
}

void EmojiSetTest::noListNoPictures()
{
    QTemporaryDir folder;
    // The name is a valid code and the picture decodes, yet the loader takes nothing from a folder
    // without emoji.dat.
    WritePicture(folder.filePath(QStringLiteral("e0a1.png")), Qt::red);
    PixPool::GetInstance()->LoadEmojiFrom(folder.path());
    QVERIFY(!PixPool::GetInstance()->EmojiMap().contains(0xe0a1));
}

// A set's pictures are decoded when first asked for; what was stored or loaded after it still wins.
void EmojiSetTest::laterPicturesWin()
{
    QTemporaryDir first;
    QTemporaryDir second;
    for (QTemporaryDir* folder : {&first, &second})
        WriteFile(folder->filePath(QStringLiteral("emoji.dat")), "[1]\ne0c1\ne0c2\n");
    WritePicture(first.filePath(QStringLiteral("e0c1.png")), Qt::red);
    WritePicture(first.filePath(QStringLiteral("e0c2.png")), Qt::red);
    // e0c3 is missing from both lists. Its picture is stored all the same, because the list
    // decides the categories and not which pictures are loaded.
    WritePicture(first.filePath(QStringLiteral("e0c3.png")), Qt::red);
    WritePicture(second.filePath(QStringLiteral("e0c2.png")), Qt::blue);
    PixPool* pool = PixPool::GetInstance();
    pool->LoadEmojiFrom(first.path());
    pool->LoadEmojiFrom(second.path());
    QImage green(18, 18, QImage::Format_ARGB32);
    green.fill(Qt::green);
    // Stored after both loads, so a late decoding of the first set's red e0c1 must not overwrite
    // it.
    pool->SetEmoji(0xe0c1, QPixmap::fromImage(green));
    QCOMPARE(pool->EmojiMap().value(0xe0c1).toImage().pixelColor(1, 1), QColor(Qt::green));
    QCOMPARE(pool->EmojiMap().value(0xe0c2).toImage().pixelColor(1, 1), QColor(Qt::blue));
    QCOMPARE(pool->EmojiMap().value(0xe0c3).toImage().pixelColor(1, 1), QColor(Qt::red)); // the first set's own
}

void EmojiSetTest::sizes()
{
    PixPool* pool = PixPool::GetInstance();
    QImage wide(40, 20, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    pool->SetEmoji(0xe0b1, QPixmap::fromImage(wide));
    // The wider side sets the scale: 18 / 40 = 0.45, and 20 * 0.45 = 9.
    QCOMPARE(pool->GetEmoji(0xe0b1, 18, 18).size(), QSize(18, 9)); // aspect ratio kept
    const float saved = DpiScaleFactor;
    DpiScaleFactor = 1.5f;
    const QSize scaled = pool->GetEmoji(0x1f600, 18, 18).size();
    // The factor is global and a failing QCOMPARE leaves the function, so it is restored before
    // the check. At 1.5 a request for 18 gives 18 * 1.5 = 27 pixels.
    DpiScaleFactor = saved;
    QCOMPARE(scaled, QSize(27, 27));
    QVERIFY(pool->GetEmoji(0xe0b2, 18, 18).isNull());
}

QObject* NewEmojiSetTest()
{
    return new EmojiSetTest;
}

#include "tst_emojiset.moc"
