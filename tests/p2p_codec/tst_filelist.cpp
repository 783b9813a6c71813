/*
 * Checks the text form of a file list on its way from a model to a peer and back: entries are
 * formatted, cut into chunks, parsed again, and their names refused or cleaned. The last tests
 * check how a received relative path is placed below the save folder. Small helpers fill a model,
 * drain a chunker and parse a chunk, so that the chunk tests can compare what comes out with the
 * numbered files that went in.
 */
#include "P2pCodecTests.h"

#include "transfer/FileListChunker.h"
#include "transfer/FileListEntry.h"
#include "transfer/FileTreeModel.h"
#include "transfer/P2P_PacketCodec.h"
#include "transfer/ReceivedPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A model of count files at top level, each named name plus its number.
void FillFiles(FileTreeModel& model, int count, const QString& name)
{
    // Ids start at 1 because the parser drops an entry with id 0. Each size is ten times the id,
    // so file 1 has size 10.
    for (int id = 1; id <= count; ++id)
        model.AddItem(nullptr, true, name + QString::number(id), QString(), id * 10, id);
}

// Drains the chunker, which keeps its place in the model between calls and marks the end with an
// empty chunk.
QStringList AllChunks(FileTreeModel& model, FileListChunker& chunker)
{
    QStringList chunks;
    for (QString chunk = chunker.NextChunk(model); !chunk.isEmpty(); chunk = chunker.NextChunk(model))
        chunks.append(chunk);
    return chunks;
}

// A refused chunk is only logged here and gives no entries, so the callers notice it by the counts
// they compare.
QVector<FileListEntry> Parse(const QString& chunk)
{
    QVector<FileListEntry> entries;
    QString error;
    if (!FileListEntry::ParseChunk(chunk.toUtf8(), entries, error))
        qWarning("%s", qPrintable(error));
    return entries;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// slot named without it, so the two have to be renamed together.
class TestFileList : public QObject
{
    Q_OBJECT

private slots:
    void entryText()
    {
        FileListEntry entry;
        entry.name = QStringLiteral("x.txt");
        // Too large for 32 bits, so a size cut down on the way would show in the text.
        entry.size = 1234567890123;
        entry.file = true;
        entry.id = 3;
        entry.parentId = 2;
        QCOMPARE(entry.Format(), QStringLiteral("?x.txt|1234567890123|1|3|2"));
        entry.file = false;
        entry.parentId = 0;
        QCOMPARE(entry.Format(), QStringLiteral("?x.txt|1234567890123|0|3|0"));
        // Chained QString::arg calls would take the %1 and %2 of the name for places to fill; the
        // name has to come out as it went in.
        entry.name = QStringLiteral("%2 of %1");
        QCOMPARE(entry.Format(), QStringLiteral("?%2 of %1|1234567890123|0|3|0"));
    }

    // Entries that do not have five fields and entries with id 0 are skipped without failing the
    // chunk. Of the seven entries here four remain, in their order: Docs, 문서.txt, odd and huge.
    void parseChunk()
    {
        const QString chunk = QStringLiteral("?Docs|0|0|1|0"
                                             "?a|b|c|2|1|9" // six fields: a name with "|"
                                             "?short|1|1|3" // four fields
                                             "?zero id|5|1|0|1"
                                             "?문서.txt|12|1|4|1"
                                             "?odd|-7|x|5|y"
                                             "?huge|99999999999999999999|1|6|1");
        const QVector<FileListEntry> entries = Parse(chunk);
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries[0].name, QStringLiteral("Docs"));
        QCOMPARE(entries[0].file, false);
        QCOMPARE(entries[0].id, 1);
        QCOMPARE(entries[1].name, QStringLiteral("문서.txt"));
        QCOMPARE(entries[1].size, qint64(12));
        QCOMPARE(entries[1].file, true);
        QCOMPARE(entries[1].id, 4);
        QCOMPARE(entries[1].parentId, 1);
        // The entry "odd" is kept although its fields are bad: the size -7 reads as 0, the file
        // flag x as a folder and the parent y as 0, the top level.
        QCOMPARE(entries[2].size, qint64(0));
        QCOMPARE(entries[2].file, false);
        QCOMPARE(entries[2].parentId, 0);
        // The size of "huge" is beyond the range of qint64 and reads as 0.
        QCOMPARE(entries[3].size, qint64(0));
        QVERIFY(Parse(QStringLiteral("no entries")).isEmpty());
    }

    // Names that are empty, stand for a folder itself or its parent, or hold a slash or a nul make
    // the whole chunk fail. Names that can be repaired are in cleanedNames_data.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("slash") << QStringLiteral("../etc");
        QTest::newRow("absolute") << QStringLiteral("/etc");
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    }
    void hostileNames()
    {
        QFETCH(QString, name);
        QVector<FileListEntry> entries;
        QString error;
        // A sound entry stands in front, so the empty result below shows that one bad name also
        // discards the entries read before it.
        const QString chunk = QStringLiteral("?fine|1|1|1|0?%1|1|1|2|0").arg(name);
        QVERIFY(!FileListEntry::ParseChunk(chunk.toUtf8(), entries, error));
        QVERIFY(entries.isEmpty());
        // The member reads which name and why.
        QVERIFY2(error.startsWith(QLatin1Char('"') + name + QStringLiteral("\": ")), qPrintable(error));
        // Two quotes, the colon and the blank add 4 characters to the name, so anything longer
        // holds a reason as well.
        QVERIFY(error.size() > name.size() + 4);
    }

    // Names a file system can hold but that must not be written as they came: cleaned like every
    // name from outside, folders and files alike.
    void cleanedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("file") << QStringLiteral("x.txt") << QStringLiteral("x.txt");
        // Only the dots at the end go; the two in front are part of a plain name.
        QTest::newRow("dots inside") << QStringLiteral("..x..") << QStringLiteral("..x");
        QTest::newRow("hangul") << QStringLiteral("문서") << QStringLiteral("문서");
        QTest::newRow("drive") << QStringLiteral("C:x") << QStringLiteral("C_x");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a_b");
        // With the backslash replaced, the two dots are no longer a path part of their own and
        // cannot lead to the parent folder.
        QTest::newRow("backslash parent") << QStringLiteral("..\\x") << QStringLiteral(".._x");
        QTest::newRow("newline") << QStringLiteral("a\nb") << QStringLiteral("ab");
        // The blank also ends the hex escape: a b directly behind \x1f would be read as one more
        // hex digit.
        QTest::newRow("control") << QStringLiteral("a\x01\x1f b") << QStringLiteral("a b");
        QTest::newRow("trailing dot blank") << QStringLiteral("Docs. ") << QStringLiteral("Docs");
        // The newline, the dot and the blank all have to go. Stopping after one of them would
        // leave a name that changes when it is cleaned again.
        QTest::newRow("trailing blank dot newline") << QStringLiteral("Docs .\n") << QStringLiteral("Docs");
        // Nothing would be left of this name, so an underscore takes its place.
        QTest::newRow("only dots and blanks") << QStringLiteral(". . ") << QStringLiteral("_");
        // Windows keeps CON for a device, so a file could not be created under the bare name.
        QTest::newRow("reserved") << QStringLiteral("CON") << QStringLiteral("_CON");
        QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral("_");
        // The length limit cuts before a run of dots: they go as well, so a name cleans to itself.
        QTest::newRow("cut before dots") << QString(253, QLatin1Char('a')) + QStringLiteral(".....") +
                                                QString(50, QLatin1Char('x'))
                                         << QString(253, QLatin1Char('a'));
    }
    void cleanedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QVector<FileListEntry> entries;
        QString error;
        // arg fills both places with the same name: once for folder 1 and once for file 2 inside
        // that folder.
        const QString chunk = QStringLiteral("?%1|0|0|1|0?%1|5|1|2|1").arg(name);
        QVERIFY2(FileListEntry::ParseChunk(chunk.toUtf8(), entries, error), qPrintable(error));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].name, clean);
        QCOMPARE(entries[1].name, clean);
        QVERIFY(IsPlainNodeName(entries[0].name));
        QString again;
        // Cleaning a clean name must change nothing, so a name that passes through twice stays the
        // same.
        QVERIFY(CleanNodeName(clean, again, error));
        QCOMPARE(again, clean);
    }

    // The entry that takes a chunk past 65536 characters ends it; the next chunk starts after it.
    void chunksOfWholeEntries()
    {
        FileTreeModel model;
        // An entry with a four-digit id takes 120 characters here. All 2000 together come to about
        // 236,000, which is more than three chunks of 65536.
        FillFiles(model, 2000, QString(100, QLatin1Char('n')));
        FileListChunker chunker;
        const QStringList chunks = AllChunks(model, chunker);
        QVERIFY(chunks.size() >= 3);
        QVector<FileListEntry> all;
        for (int i = 0; i < chunks.size(); ++i) {
            const QString& chunk = chunks[i];
            QVERIFY(chunk.startsWith(QLatin1Char('?')));
            // An entry is added while the chunk is not yet past the limit, so the last one starts
            // at the limit at the latest.
            const int lastEntry = chunk.lastIndexOf(QLatin1Char('?'));
            QVERIFY(lastEntry <= FileListChunker::ChunkCharacters);
            // The last chunk is left out of this check: it ends because the model does, whatever
            // its length.
            if (i + 1 < chunks.size())
                QVERIFY(chunk.size() > FileListChunker::ChunkCharacters);
            all += Parse(chunk);
        }
        QCOMPARE(all.size(), 2000);
        // Ids without a gap show that no entry was lost, repeated or split where two chunks meet.
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(all[i].id, i + 1);
        QVERIFY(chunker.NextChunk(model).isEmpty());
    }

    // Names of three-byte characters: every chunk still fits one encrypted frame.
    void chunksFitFrames()
    {
        FileTreeModel model;
        // With a four-digit id an entry has 100 characters but 260 bytes in UTF-8. A chunk of
        // 65536 such characters would be about 170,000 bytes, far more than the five digits of a
        // frame header can announce.
        FillFiles(model, 1500, QString(80, QChar(0xAC00)));
        FileListChunker chunker;
        const QStringList chunks = AllChunks(model, chunker);
        P2P_PacketCodec codec;
        int entries = 0;
        for (const QString& chunk : chunks) {
            // Unlike in chunksOfWholeEntries, no chunk goes past the character limit, because the
            // limit in bytes ends it earlier.
            QVERIFY(chunk.size() <= FileListChunker::ChunkCharacters);
            QVERIFY(chunk.toUtf8().size() <= P2P_PacketCodec::MaxBodySize);
            QByteArray frame;
            // A new codec encrypts, so this check covers the padding too.
            QVERIFY(codec.Pack("0005", chunk.toUtf8(), frame));
            entries += Parse(chunk).size();
        }
        QVERIFY(chunks.size() >= 3);
        QCOMPARE(entries, 1500);
    }

    // The smallest list comes out as one chunk without a separator at its end, followed by the
    // empty chunk that ends every list.
    void singleEntryList()
    {
        FileTreeModel model;
        FillFiles(model, 1, QStringLiteral("only"));
        FileListChunker chunker;
        QCOMPARE(chunker.NextChunk(model), QStringLiteral("?only1|10|1|1|0"));
        QVERIFY(chunker.NextChunk(model).isEmpty());
    }

    void pathUnderFolder_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected"); // below the save folder; empty: refused
        QTest::newRow("file in folders") << QStringLiteral("Docs/A/x.txt") << QStringLiteral("Docs/A/x.txt");
        QTest::newRow("existing folder") << QStringLiteral("existing/new.txt") << QStringLiteral("existing/new.txt");
        // The link is resolved, so the result names the real folder, existing, and not inside.
        QTest::newRow("link inside") << QStringLiteral("inside/y.txt") << QStringLiteral("existing/y.txt");
        QTest::newRow("parent") << QStringLiteral("../x.txt") << QString();
        // One step down and two steps up end beside the save folder.
        QTest::newRow("parent inside") << QStringLiteral("Docs/../../x.txt") << QString();
        QTest::newRow("empty part") << QStringLiteral("Docs//x.txt") << QString();
        QTest::newRow("empty") << QString() << QString();
        // The text of this path looks harmless; only resolving the link shows that it leads to the
        // folder other, beside save.
        QTest::newRow("link outside") << QStringLiteral("outside/x.txt") << QString();
        // The last part of the path is checked for links like the folders before it.
        QTest::newRow("link outside as the file") << QStringLiteral("outside") << QString();
        // The target does not exist yet, but writing through the link would create it outside the
        // save folder.
        QTest::newRow("dangling link") << QStringLiteral("dangling") << QString();
    }
    void pathUnderFolder()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir root(dir.path());
        QVERIFY(root.mkpath(QStringLiteral("save/existing")));
        QVERIFY(root.mkpath(QStringLiteral("other")));
        // The temporary path may itself run through a link. The results are compared as text, so
        // the save folder has to be in its resolved form first.
        const QString save = QDir(dir.path() + QStringLiteral("/save")).canonicalPath();
        // This target is relative and counts from the folder that holds the link, so save/inside
        // leads to save/existing. The two links below have absolute targets.
        QVERIFY(QFile::link(QStringLiteral("existing"), save + QStringLiteral("/inside")));
        QVERIFY(QFile::link(dir.path() + QStringLiteral("/other"), save + QStringLiteral("/outside")));
        QVERIFY(QFile::link(dir.path() + QStringLiteral("/missing"), save + QStringLiteral("/dangling")));
        const QString path = PathUnderFolder(save, relative);
        QCOMPARE(path, expected.isEmpty() ? QString() : save + QLatin1Char('/') + expected);
    }

    // Without an existing save folder there is nothing to resolve against, so even a plain name is
    // refused with an empty path.
    void missingSaveFolder()
    {
        QCOMPARE(PathUnderFolder(QStringLiteral("/nonexistent/folder"), QStringLiteral("x.txt")), QString());
    }
};

// The caller owns the returned object; main puts it into a unique_ptr.
QObject* NewFileListTest()
{
    return new TestFileList;
}

#include "tst_filelist.moc"
