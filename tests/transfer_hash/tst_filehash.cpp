#include "common/foundation/FileHashMaker.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestFileHash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void digestOfContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("one byte") << QByteArray(1, '\0') << QByteArray();
        for (const qint64 size : {FileHashMaker::kBlockBytes - 1, FileHashMaker::kBlockBytes,
                                  FileHashMaker::kBlockBytes + 1, 3 * FileHashMaker::kBlockBytes + 5}) {
            QByteArray content(int(size), Qt::Uninitialized);
            for (int i = 0; i < content.size(); ++i)
                content[i] = char((i * 7) ^ (i >> 9));
            QTest::addRow("%lld bytes", size) << content << QByteArray();
        }
    }
    void digestOfContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, digest);
        if (digest.isEmpty())
            digest = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
        const QString path = write("content.bin", content);
        QCOMPARE(FileHashMaker::GetFileMd5(path), QString::fromLatin1(digest));
    }

    void noDigest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty path") << QString();
        QTest::newRow("empty file") << write("empty.bin", QByteArray());
        QTest::newRow("missing file") << dir_.filePath("missing.bin");
        QTest::newRow("folder") << dir_.path();
    }
    void noDigest()
    {
        QFETCH(QString, path);
        QCOMPARE(FileHashMaker::GetFileMd5(path), QString());
    }

    void listAppendsPairsInOrder()
    {
        const QString abc = write("abc.txt", "abc");
        const QString missing = dir_.filePath("missing.bin");
        QList<QPair<QString, QString>> results{{"earlier", "kept"}};
        FileHashMaker::GetFilesMd5({abc, missing}, results);
        QCOMPARE(results.size(), 3);
        QCOMPARE(results.at(0), qMakePair(QStringLiteral("earlier"), QStringLiteral("kept")));
        QCOMPARE(results.at(1), qMakePair(abc, QStringLiteral("900150983cd24fb0d6963f7d28e17f72")));
        QCOMPARE(results.at(2), qMakePair(missing, QString()));
    }

private:
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return QString();
        return path;
    }

    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(TestFileHash)
#include "tst_filehash.moc"
