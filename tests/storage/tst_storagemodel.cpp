/*
 * Drives StorageFileModel directly, with no window and no server: pages go in through AppendFiles,
 * and replies are handed straight to its static finished callbacks. The checks then read rows,
 * counters, captions and thumbnails back and count the signals sent on the way. The test functions
 * build their own model, so the shared state is the TeamPool, which initTestCase fills with two
 * members before the cell and caption tests look their names up.
 */
#include "StorageLogicTests.h"

#include "api/CallRecords.h"
#include "common/session/TeamPool.h"
#include "storage/StorageFileModel.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The pool entries, the model's location and the summary replies must all name this same team,
// because members are stored per team.
constexpr quint64 Team = 10;

// An empty name falls back to the id plus ".txt", so File("p", 57, 0) is listed as "p.txt". A feed
// of 0 means the file hangs on no post; such files here carry a message number instead.
file_info File(const QString& id, quint64 feed, quint64 msg, const QString& name = QString())
{
    file_info f;
    f.id = id;
    f.feed = feed;
    f.msg = msg;
    f.owner = 1001;
    f.type = 1;
    f.name = name.isEmpty() ? id + QStringLiteral(".txt") : name;
    return f;
}

// Keeps row order and repeated ids, so a comparison checks the sequence of rows as well as which
// files are there.
QStringList Ids(const StorageFileModel& model)
{
    QStringList ids;
    for (const file_info& f : model.GetFileList())
        ids << f.id;
    return ids;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once for each row of that table, and the row's columns are read by name with QFETCH.
class TestStorageModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void appendMerges_data();
    void appendMerges();
    void refreshesKnownRowInPlace();
    void outOfRangeRowsAreEmpty();
    void cells_data();
    void cells();
    void captions_data();
    void captions();
    void clearResetsCounters();
    void thumbnailCacheBounded();
    void staleRepliesDropped();
};

// Qt Test calls this once, ahead of the other slots, so both members are known by the time any
// table or test asks the pool.
void TestStorageModel::initTestCase()
{
    user_info author;
    author.team = Team;
    author.index = 1003;
    author.name = QStringLiteral("Arun Rao");
    author.department.name = QStringLiteral("Engineering");
    TeamPool::GetInstance()->SetUserInfo(author);
    // The department name stays empty on purpose of the caption table: this member's caption must
    // come out without brackets.
    user_info plain;
    plain.team = Team;
    plain.index = 1004;
    plain.name = QStringLiteral("Lena Vogt");
    TeamPool::GetInstance()->SetUserInfo(plain);
}

// The offset counts files received and not rows: {a} followed by {c, c} gives 1 + 2 = 3, although
// only two rows exist afterwards.
void TestStorageModel::appendMerges_data()
{
    QTest::addColumn<QVector<file_info>>("first");
    QTest::addColumn<QVector<file_info>>("second");
    QTest::addColumn<int>("added");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("nextOffset");
    // a and b share a post and differ by id, while c belongs to message 9 and no post.
    const file_info a = File("a", 5, 0), b = File("b", 5, 0), c = File("c", 0, 9);
    QTest::newRow("new page appends") << QVector<file_info>{a} << QVector<file_info>{b, c} << 2
                                      << QStringList{"a", "b", "c"} << 3;
    QTest::newRow("known file adds nothing")
        << QVector<file_info>{a, b} << QVector<file_info>{a} << 0 << QStringList{"a", "b"} << 3;
    QTest::newRow("twice in one page") << QVector<file_info>{a} << QVector<file_info>{c, c} << 1
                                       << QStringList{"a", "c"} << 3;
    // Same id, but another post: another file.
    QTest::newRow("id alone is no key") << QVector<file_info>{a} << QVector<file_info>{File("a", 6, 0)} << 1
                                        << QStringList{"a", "a"} << 2;
}

void TestStorageModel::appendMerges()
{
    QFETCH(QVector<file_info>, first);
    QFETCH(QVector<file_info>, second);
    QFETCH(int, added);
    QFETCH(QStringList, ids);
    QFETCH(int, nextOffset);
    StorageFileModel model;
    // The first page starts at offset 0 and reports a total of 40; the second page starts where it
    // ended and reports 41, so the last check shows that the newer total replaces the older one.
    QCOMPARE(model.AppendFiles(0, first, 40), first.size());
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QCOMPARE(model.AppendFiles(first.size(), second, 41), added);
    // The rows of one page go in under a single insert signal, and a page that adds nothing must
    // send none, or views would be told of rows that do not exist.
    QCOMPARE(inserted.count(), added > 0 ? 1 : 0);
    QCOMPARE(Ids(model), ids);
    QCOMPARE(model.GetNextOffset(), nextOffset); // counted before duplicates are merged
    QCOMPARE(model.GetTotalCount(), 41);
}

// A file already listed is overwritten where it stands, so its row number and the row count hold
// while its data changes.
void TestStorageModel::refreshesKnownRowInPlace()
{
    StorageFileModel model;
    QVector<file_info> page{File("a", 5, 0, "old.txt"), File("b", 5, 0)};
    model.AppendFiles(0, page, 2);
    QVector<file_info> again{File("a", 5, 0, "new.txt")};
    // The result counts new rows only, so a pure refresh returns 0 even though row 0 gets the new
    // name.
    QCOMPARE(model.AppendFiles(2, again, 2), 0);
    QCOMPARE(model.GetFileInfo(0).name, QStringLiteral("new.txt"));
    QCOMPARE(model.rowCount(), 2);
}

// Asking for a row outside the list gives a blank record and not an error. Its id is empty and its
// owner is kAllOnesId, so a caller can tell it from a real file.
void TestStorageModel::outOfRangeRowsAreEmpty()
{
    StorageFileModel model;
    QVector<file_info> page{File("a", 1, 0)};
    model.AppendFiles(0, page, 1);
    QVERIFY(model.GetFileInfo(-1).id.isEmpty());
    QVERIFY(model.GetFileInfo(1).id.isEmpty());
    QCOMPARE(model.GetFileInfo(1).owner, kAllOnesId);
    // With one row and five columns the valid indexes are row 0 and columns 0 to 4, so both of
    // these are one past the end.
    QVERIFY(!model.index(1, 0).isValid());
    QVERIFY(!model.index(0, 5).isValid());
    QCOMPARE(model.columnCount(), 5);
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);
}

void TestStorageModel::cells_data()
{
    QTest::addColumn<file_info>("file");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    file_info post = File("p", 57, 0);
    // 1536 / 1024 = 1.5, hence the text "1.5 KB" in column 4.
    post.size = 1536;
    post.owner = 1003;
    // With feed 0 there is no post number to show, so column 1 must be empty and not "#0".
    file_info chat = File("c", 0, 12);
    chat.owner = kAllOnesId;
    QTest::newRow("post number") << post << 1 << "#57";
    QTest::newRow("no post, no number") << chat << 1 << "";
    QTest::newRow("owner by name") << post << 2 << "Arun Rao";
    QTest::newRow("size") << post << 4 << "1.5 KB";
    QTest::newRow("name") << post << 0 << "p.txt";
    QTest::newRow("missing owner, placeholder")
        << chat << 2 << TeamPool::GetInstance()->GetEmptyUserInfo(Team, kAllOnesId, 0).name;
}

// Each row puts one file in a fresh model and reads one cell of it as text.
void TestStorageModel::cells()
{
    QFETCH(file_info, file);
    QFETCH(int, column);
    QFETCH(QString, text);
    StorageFileModel model;
    // The location names the team under which initTestCase stored the owners; the post with owner
    // 1003 can then show "Arun Rao".
    model.SetLocation(Team, 0, 500);
    QVector<file_info> page{file};
    model.AppendFiles(0, page, 1);
    QCOMPARE(model.data(model.index(0, column)).toString(), text);
    // The tooltip has to be an invalid variant, which is more than an empty text: the model offers
    // no tooltip at all.
    QVERIFY(!model.data(model.index(0, column), Qt::ToolTipRole).isValid());
}

// Code 0 is the successful reply and builds "#post name(department) : content", with "..." added
// when the content was shortened. 403 and 404 have fixed texts, and the other failure, 500, leaves
// the caption empty.
void TestStorageModel::captions_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<quint64>("user");
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<QString>("caption");
    QTest::newRow("with department") << 0 << quint64(1003) << false << "#57 Arun Rao(Engineering) : Hello";
    QTest::newRow("no department, shortened") << 0 << quint64(1004) << true << "#57 Lena Vogt : Hello...";
    QTest::newRow("refused") << 403 << quint64(0) << false << "You do not have permission.";
    QTest::newRow("deleted") << 404 << quint64(0) << false << "the post was deleted.";
    QTest::newRow("other failure") << 500 << quint64(0) << false << "";
}

// The failure rows carry the content "Hello" as well, so they also show that a refused or deleted
// post never puts its content into the caption.
void TestStorageModel::captions()
{
    QFETCH(int, code);
    QFETCH(quint64, user);
    QFETCH(bool, shortened);
    QFETCH(QString, caption);
    StorageFileModel model;
    QSignalSpy updated(&model, &StorageFileModel::sig_UpdateSummary);
    get_feed_summary_Ret ret;
    ret.code = code;
    ret.team = Team;
    ret.user = user;
    ret.content = QStringLiteral("Hello");
    ret.shortened = shortened;
    ret.arg.feed = 57;
    // The callback is called directly with the model as its receiver. The post number in ret.arg
    // is what ties the reply to GetCaption(57).
    StorageFileModel::_get_feed_summary_finished_callback(&model, &ret);
    // The signal is sent once whatever the code is, even for 500, where the caption stays empty.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(model.GetCaption(57), caption);
}

void TestStorageModel::clearResetsCounters()
{
    StorageFileModel model;
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.Clear();
    // Clearing an empty model must not announce removed rows, since there is no valid row range to
    // name.
    QCOMPARE(removed.count(), 0);
    QVector<file_info> page{File("a", 57, 0)};
    // The total of 9 is larger than the one file loaded, so the zero checked below can only come
    // from the reset.
    model.AppendFiles(0, page, 9);
    get_feed_summary_Ret ret;
    ret.code = 404;
    ret.arg.feed = 57;
    StorageFileModel::_get_feed_summary_finished_callback(&model, &ret);
    model.Clear();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.GetNextOffset(), 0);
    QCOMPARE(model.GetTotalCount(), 0);
    QVERIFY(model.GetCaption(57).isEmpty());
    // The key map went too: the same file is a new row again.
    QCOMPARE(model.AppendFiles(0, page, 1), 1);
}

namespace {

// Encodes a real 2 by 2 picture, because the cache test expects the bytes to decode into a
// thumbnail that is not null.
QByteArray TinyPng()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Plays the arrival of a thumbnail reply. The url is the key the picture is looked up by, and the
// spare field carries the generation in which it was asked for; a new model takes generation 0.
void LandThumbnail(StorageFileModel& model, const QString& url, quint64 generation)
{
    get_thumb_file_Ret ret;
    ret.image = TinyPng();
    ret.arg.url = url;
    ret.arg.spare = generation;
    StorageFileModel::_get_thumb_file_finished_callback(&model, &ret);
}

} // namespace

// Lands 30 pictures more than the cache may hold. thumb-0 is read after each arrival and survives,
// while thumb-1 is never read again and has been pushed out by the end. The count must then stand
// exactly at the limit.
void TestStorageModel::thumbnailCacheBounded()
{
    StorageFileModel model;
    const int many = StorageFileModel::ThumbnailCacheCount + 30;
    for (int i = 0; i < many; ++i) {
        LandThumbnail(model, QStringLiteral("thumb-%1").arg(i), 0);
        // The first one is painted all along, so it is the one kept.
        QVERIFY(!model.GetThumbnail(QStringLiteral("thumb-0")).isNull());
    }
    QCOMPARE(model.GetThumbnailCount(), StorageFileModel::ThumbnailCacheCount);
    QVERIFY(model.HasThumbnail(QStringLiteral("thumb-%1").arg(many - 1)));
    QVERIFY(!model.HasThumbnail(QStringLiteral("thumb-1")));
}

void TestStorageModel::staleRepliesDropped()
{
    StorageFileModel model;
    QSignalSpy updated(&model, &StorageFileModel::sig_UpdateSummary);
    // Asked for while the first place was shown (generation 0), answered after the change.
    model.ClearThumbnails();
    model.Clear();
    // The reply still carries generation 0, so the model must drop it and the cache stays empty.
    LandThumbnail(model, QStringLiteral("old-place"), 0);
    QVERIFY(!model.HasThumbnail(QStringLiteral("old-place")));
    QCOMPARE(model.GetThumbnailCount(), 0);
    get_feed_summary_Ret ret;
    ret.code = 404;
    ret.arg.feed = 57;
    StorageFileModel::_get_feed_summary_finished_callback(&model, &ret);
    // On a new model the same kind of reply sends one signal, as the caption test shows; here it
    // must send none.
    QCOMPARE(updated.count(), 0);
    QVERIFY(model.GetCaption(57).isEmpty());
}

// The class is visible only in this source, so a runner gets its test object here. It has no
// parent, which leaves deleting it to the caller.
QObject* NewStorageModelTest()
{
    return new TestStorageModel;
}

#include "tst_storagemodel.moc"
