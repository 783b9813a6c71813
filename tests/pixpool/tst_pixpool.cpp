/*
 * Checks the picture pool's memory and disk stores and its thumbnail requests against a loopback
 * service. A member's picture address becomes a key with the size in it, and that key names the
 * memory entry, the pending request and, in encoded form, the disk file. A fetching test starts a
 * request, waits until its key is no longer pending, then reads the service's request log and the
 * stored picture. Holding a reply back lets a test act between request and answer. The pool is
 * shared, so init() empties it and the disk folder before each test.
 */
#include "Norvaneapi.h"
#include "PixPoolTests.h"
#include "common/foundation/FolderHelpers.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

namespace {

// Counts its paints, to see the pool's repaint request arrive.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Only the left half is filled; the rest stays transparent, so comparing two such pictures also
// covers transparency.
QPixmap Picture(const QColor& colour, int side = 12)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before the pixmap is made from it.
    QPainter(&image).fillRect(0, 0, side / 2, side, colour);
    return QPixmap::fromImage(image);
}

// Brings both sides of a comparison to one format, since images of different formats do not
// compare equal even when they look the same.
QImage Pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage DefaultPicture()
{
    return Pixels(QPixmap(QString::fromLatin1(PixPool::DefaultProfilePicture)));
}

constexpr quint64 Team = 10;

} // namespace

class PixPoolTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void profileKey_data();
    void profileKey();
    void profileKeyFromTeamPool();
    void thumbUrl_data();
    void thumbUrl();
    void images();
    void memoryAndDisk();
    void diskRoundTrip();
    void cacheFileNames_data();
    void cacheFileNames();
    void damagedCacheFiles();
    void replaceCacheFile();
    void twoPaintsOneRequest();
    void failedFetchKeepsDefaultInMemory_data();
    void failedFetchKeepsDefaultInMemory();
    void refusedCallKeepsDefault();
    void abortedReplyStoresNothing();
    void requesterDestroyedFreesKey();
    void widgetGoneBeforeReply();
    void clearCacheEmptiesEveryStore();

private:
    QString Key(quint64 user) const { return PixPool::GetInstance()->GetProfileThumbKey(Team, user, 40); }
    // The slash after the number keeps a member such as 3001 from also counting the requests of
    // 30010.
    int ProfileRequests(quint64 user) const
    {
        return fixture_.requests(QStringLiteral("/profile/%1/").arg(user).toLatin1()).size();
    }
    ServiceFault Fault(int status) const;
    // The next picture request of the member waits for releaseHeld().
    void HoldNextProfileRequest(quint64 user);

    ServiceFixture fixture_;
    // Declared after the fixture and so destroyed before it: the client is gone by the time the
    // service goes down.
    std::unique_ptr<Norvaneapi> api_;
    PixPool* pool_ = nullptr;
};

void PixPoolTest::initTestCase()
{
    QVERIFY(fixture_.start(api_version_1));
    fixture_.reset();
    pool_ = PixPool::GetInstance();
    // Registered once for the whole class. init() clears faults, requests and cached pictures but
    // leaves the members in place, so the later tests can build their keys.
    for (quint64 user = 3001; user <= 3012; ++user)
        AddMemberWithPicture(fixture_, Team, user, QStringLiteral("photo.png"));
}

void PixPoolTest::init()
{
    fixture_.service.clearFaults();
    fixture_.service.clearRequests();
    // Set again for every test, because refusedCallKeepsDefault() leaves the token empty.
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
    pool_->ClearCache();
    // The old client is destroyed here, and requests it still had open go with it.
    api_ = std::make_unique<Norvaneapi>();
    // Takes away the folder and not just its files. Asking for a cache path brings it back, which
    // damagedCacheFiles() relies on when it opens a file there itself.
    QDir(GetThumbCacheDir()).removeRecursively();
}

ServiceFault PixPoolTest::Fault(int status) const
{
    ServiceFault fault;
    fault.status = status;
    return fault;
}

void PixPoolTest::HoldNextProfileRequest(quint64 user)
{
    ServiceFault hold;
    hold.hold = true;
    // Just one request is held. A second fetch for the same member, as in
    // requesterDestroyedFreesKey(), is answered at once.
    hold.times = 1;
    fixture_.service.setFault(ServiceRole::File, "GET", QStringLiteral("/profile/%1/.*").arg(user), hold);
}

// The size goes in front of the last extension of the file name, or at the end if there is none.
// Dots in the host, in folders or in the query are not taken for an extension: "x.jpg/photo.jpg"
// becomes "x.jpg/photo_40x40.jpg".
void PixPoolTest::profileKey_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("key");
    QTest::newRow("jpg") << "https://files.test/profile/7/photo.jpg"
                         << "https://files.test/profile/7/photo_40x40.jpg";
    QTest::newRow("only the last extension") << "https://files.test/p/photo.JPG.jpg"
                                             << "https://files.test/p/photo.JPG_40x40.jpg";
    QTest::newRow("dots of host and folders stay") << "https://a.jpg.test/x.jpg/photo.jpg"
                                                   << "https://a.jpg.test/x.jpg/photo_40x40.jpg";
    QTest::newRow("no extension") << "https://files.test/profile/7/photo"
                                  << "https://files.test/profile/7/photo_40x40";
    QTest::newRow("dotted host, no path") << "https://files.test"
                                          << "https://files.test_40x40";
    QTest::newRow("query keeps its dots") << "https://f.test/p/photo.png?v=1.2"
                                          << "https://f.test/p/photo_40x40.png?v=1.2";
    QTest::newRow("bare name") << "photo.png"
                               << "photo_40x40.png";
    QTest::newRow("empty") << ""
                           << "";
}

void PixPoolTest::profileKey()
{
    QFETCH(QString, picture);
    QFETCH(QString, key);
    QCOMPARE(PixPool::MakeProfileThumbKey(picture, 40), key);
}

void PixPoolTest::profileKeyFromTeamPool()
{
    const QString picture = TeamPool::GetInstance()->FindUser(Team, 3001)->profile_image;
    // Cuts the four characters of ".png" and puts them back behind the size.
    QCOMPARE(Key(3001), picture.left(picture.size() - 4) + QStringLiteral("_40x40.png"));
    // An unknown member gives an empty key, and so does a known member without a picture further
    // down. RequestProfileThumb() sends nothing for such a member.
    QVERIFY(pool_->GetProfileThumbKey(Team, 99999, 40).isEmpty());
    user_info plain;
    plain.index = 3100;
    plain.team = Team;
    plain.name = QStringLiteral("No Picture");
    TeamPool::GetInstance()->SetUserInfo(plain);
    QVERIFY(pool_->GetProfileThumbKey(Team, 3100, 40).isEmpty());
}

void PixPoolTest::thumbUrl_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    QTest::newRow("factor 1") << 1.0f << 800 << "files.test"
                              << "https://files.test/r40x40/t/1/a.png";
    // The size in the address is in device pixels: 40 * 1.5 = 60.
    QTest::newRow("factor 1.5") << 1.5f << 800 << "files.test"
                                << "https://files.test/r60x60/t/1/a.png";
    QTest::newRow("no width") << 1.0f << 0 << "files.test"
                              << "";
    QTest::newRow("no host") << 1.0f << 800 << ""
                             << "";
}

void PixPoolTest::thumbUrl()
{
    QFETCH(float, factor);
    QFETCH(int, width);
    QFETCH(QString, host);
    QFETCH(QString, url);
    const float saved = DpiScaleFactor;
    DpiScaleFactor = factor;
    const QString made = PixPool::MakeThumbUrl(host, QStringLiteral("/t/1/a.png"), width, 600, 40);
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the global factor changed for the tests that follow.
    DpiScaleFactor = saved;
    QCOMPARE(made, url);
    QVERIFY(PixPool::MakeThumbUrl(QStringLiteral("h"), QString(), 1, 1, 40).isEmpty());
}

void PixPoolTest::images()
{
    // An empty name and a null picture are both refused, and the refused call leaves no entry
    // behind. Adding under a name already in use replaces the picture.
    QVERIFY(!pool_->AddImage(QString(), Picture(Qt::red)));
    QVERIFY(!pool_->AddImage(QStringLiteral("a.png"), QPixmap()));
    QVERIFY(pool_->GetImage(QStringLiteral("a.png")).isNull());
    QVERIFY(pool_->AddImage(QStringLiteral("a.png"), Picture(Qt::red)));
    QVERIFY(pool_->AddImage(QStringLiteral("a.png"), Picture(Qt::blue)));
    QCOMPARE(Pixels(pool_->GetImage(QStringLiteral("a.png"))), Pixels(Picture(Qt::blue)));
    QVERIFY(pool_->GetImage(QString()).isNull());
}

void PixPoolTest::memoryAndDisk()
{
    const QString memoryKey = QStringLiteral("https://files.test/r40x40/memory.png");
    const QString diskKey = QStringLiteral("https://files.test/r40x40/disk.png");
    // A null picture is refused even with both stores asked for, so IsCached() cannot report a key
    // that has nothing to show.
    QVERIFY(!pool_->AddPixmap(memoryKey, QPixmap(), true, true));
    QVERIFY(!pool_->IsCached(memoryKey));

    // The third argument asks for the disk file and the fourth for the memory entry. Here it is
    // memory alone, so no file may appear.
    QVERIFY(pool_->AddPixmap(memoryKey, Picture(Qt::red), false, true));
    QVERIFY(pool_->IsCached(memoryKey));
    QVERIFY(!QFile::exists(PixPool::CacheFilePath(memoryKey)));

    QVERIFY(pool_->AddPixmap(diskKey, Picture(Qt::green), true, false));
    QVERIFY(QFile::exists(PixPool::CacheFilePath(diskKey)));
    // IsCached() looks on disk too, since this key has no memory entry.
    QVERIFY(pool_->IsCached(diskKey));
    // Read from disk without keeping it: gone with the file.
    QCOMPARE(Pixels(pool_->GetCachedPixmap(diskKey, false)), Pixels(Picture(Qt::green)));
    QFile::remove(PixPool::CacheFilePath(diskKey));
    QVERIFY(!pool_->IsCached(diskKey));
    // A failed read leaves nothing in memory, even when asked to keep the result.
    QVERIFY(pool_->GetCachedPixmap(diskKey, true).isNull());

    // Read from disk and kept: stays without the file.
    QVERIFY(pool_->AddPixmap(diskKey, Picture(Qt::green), true, false));
    QVERIFY(!pool_->GetCachedPixmap(diskKey, true).isNull());
    QFile::remove(PixPool::CacheFilePath(diskKey));
    QVERIFY(pool_->IsCached(diskKey));
    QVERIFY(pool_->GetCachedPixmap(QString(), true).isNull());
}

void PixPoolTest::diskRoundTrip()
{
    const QString path = PixPool::CacheFilePath(QStringLiteral("round-trip"));
    // Half-transparent colour on one side and full transparency on the other, so a store that
    // dropped or flattened the alpha channel would show.
    const QPixmap picture = Picture(QColor(10, 200, 30, 128), 20);
    QVERIFY(PixPool::WriteCacheFile(path, picture));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(!stored.isEmpty());
    QVERIFY2(!stored.startsWith("\x89PNG"), "the file is scrambled");
    QPixmap back;
    QVERIFY(PixPool::ReadCacheFile(path, back));
    QCOMPARE(Pixels(back), Pixels(picture)); // every pixel, transparency included
    QCOMPARE(Pixels(PixPool::LoadPixmapFile(path)), Pixels(picture));
    QVERIFY(!PixPool::ReadCacheFile(path + QStringLiteral(".missing"), back));
    QVERIFY(PixPool::LoadPixmapFile(path + QStringLiteral(".missing")).isNull());
    // Writing does not create missing folders; it returns false.
    QVERIFY(!PixPool::WriteCacheFile(GetThumbCacheDir() + QStringLiteral("/no/such/folder/x"), picture));
}

void PixPoolTest::cacheFileNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    // Letters, digits, "-", ".", "_" and "~" stay as they are, and other bytes become percent
    // escapes, the slash among them, so a key cannot reach into a subfolder.
    QTest::newRow("encoded") << "https://h.test/a b~_-.png"
                             << "https%3A%2F%2Fh.test%2Fa%20b~_-.png";
    // Escapes are made per UTF-8 byte, so this one character turns into three of them.
    QTest::newRow("utf-8") << QString::fromUtf8("h/\xed\x95\x9c.png") << "h%2F%ED%95%9C.png";
    // 15 + 300 characters is longer than common file systems allow for a name. The SHA-256 in
    // hexadecimal has 64, whatever the key's length.
    const QString longKey = QStringLiteral("https://h.test/") + QString(300, QLatin1Char('x'));
    QTest::newRow("too long") << longKey
                              << QString::fromLatin1(
                                     QCryptographicHash::hash(longKey.toUtf8(), QCryptographicHash::Sha256).toHex());
    // Encoding would leave the two dots unchanged, and as a file name they mean the parent folder,
    // so this key is hashed as well.
    QTest::newRow("dot dot") << ".."
                             << QString::fromLatin1(QCryptographicHash::hash("..", QCryptographicHash::Sha256).toHex());
}

void PixPoolTest::cacheFileNames()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    const QString path = PixPool::CacheFilePath(key);
    QCOMPARE(path, GetThumbCacheDir() + QLatin1Char('/') + name);
    // Stored on disk only, so reading the picture back proves that the file system accepts the
    // name.
    QVERIFY(pool_->AddPixmap(key, Picture(Qt::red), true, false));
    QCOMPARE(Pixels(pool_->GetCachedPixmap(key, false)), Pixels(Picture(Qt::red)));
}

void PixPoolTest::damagedCacheFiles()
{
    const QString garbled = QStringLiteral("garbled");
    const QString empty = QStringLiteral("empty");
    for (const auto& [key, bytes] : {std::pair{garbled, QByteArray("not a picture")}, std::pair{empty, QByteArray()}}) {
        QFile file(PixPool::CacheFilePath(key));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QVERIFY(pool_->GetCachedPixmap(garbled, true).isNull());
    QVERIFY(pool_->GetCachedPixmap(empty, true).isNull());
    // Starts out as a real picture, so a null one afterwards shows that the call overwrote it. The
    // return value only says that the file could be read; whether it held a picture has to be
    // asked of the pixmap.
    QPixmap read = Picture(Qt::red);
    QVERIFY(PixPool::ReadCacheFile(PixPool::CacheFilePath(garbled), read));
    QVERIFY(read.isNull());
}

void PixPoolTest::replaceCacheFile()
{
    const QString path = PixPool::CacheFilePath(QStringLiteral("replaced"));
    // Replacing updates a file that exists and creates none. A null picture leaves the old file as
    // it was.
    PixPool::ReplaceCacheFile(path, Picture(Qt::red));
    QVERIFY(!QFile::exists(path));
    QVERIFY(PixPool::WriteCacheFile(path, Picture(Qt::red)));
    PixPool::ReplaceCacheFile(path, Picture(Qt::blue));
    QCOMPARE(Pixels(PixPool::LoadPixmapFile(path)), Pixels(Picture(Qt::blue)));
    PixPool::ReplaceCacheFile(path, QPixmap());
    QCOMPARE(Pixels(PixPool::LoadPixmapFile(path)), Pixels(Picture(Qt::blue)));
}

void PixPoolTest::twoPaintsOneRequest()
{
    PaintCounter view;
    view.resize(50, 50);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString key = Key(3001);
    // Two paints before the answer: each finds nothing cached and asks.
    for (int paint = 0; paint < 2; ++paint) {
        QVERIFY(pool_->GetCachedPixmap(key, true).isNull());
        // The first call marks the key as pending, and the second finds the mark and sends
        // nothing.
        pool_->RequestProfileThumb(api_.get(), Team, 3001, 40, &view);
    }
    QVERIFY(pool_->IsPending(key));
    // Taken before the event loop runs again, so the answer cannot have been handled yet and a
    // repaint it causes is counted as new.
    const int paintsBefore = view.paints;
    QTRY_VERIFY_WITH_TIMEOUT(!pool_->IsPending(key), WaitMs);
    QCOMPARE(ProfileRequests(3001), 1);
    QCOMPARE(fixture_.service.requests().first().path, QByteArray("/profile/3001/photo_40x40.png"));
    QCOMPARE(pool_->GetCachedPixmap(key, true).size(), QSize(40, 40));
    QVERIFY(QFile::exists(PixPool::CacheFilePath(key)));
    QTRY_VERIFY_WITH_TIMEOUT(view.paints > paintsBefore, WaitMs);

    // Cached: a later paint sends nothing, also after sign-out when only the disk copy is left.
    pool_->RequestProfileThumb(api_.get(), Team, 3001, 40, &view);
    // Empties memory but leaves the disk file, so the next request is answered from disk. The
    // request count of 0 is checked without waiting: nothing may be under way.
    pool_->ClearCache();
    pool_->RequestProfileThumb(api_.get(), Team, 3001, 40, &view);
    QCOMPARE(api_->GetRequestCount(), 0);
    QCOMPARE(ProfileRequests(3001), 1);
    QCOMPARE(pool_->GetCachedPixmap(key, true).size(), QSize(40, 40));
}

void PixPoolTest::failedFetchKeepsDefaultInMemory_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("404") << 404;
    QTest::newRow("500") << 500;
    // A success status without picture data counts as a failure, just like an error status.
    QTest::newRow("empty 200") << 200;
    QTest::newRow("empty 304") << 304;
}

void PixPoolTest::failedFetchKeepsDefaultInMemory()
{
    QFETCH(int, status);
    fixture_.service.setFault(ServiceRole::File, "GET", QStringLiteral("/profile/3002/.*"), Fault(status));
    const QString key = Key(3002);
    pool_->RequestProfileThumb(api_.get(), Team, 3002, 40, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!pool_->IsPending(key), WaitMs);
    QCOMPARE(ProfileRequests(3002), 1);
    // The default picture is kept under the member's key in memory only. A disk copy would outlive
    // ClearCache() and stop the next session from asking for the real picture.
    QCOMPARE(Pixels(pool_->GetCachedPixmap(key, true)), DefaultPicture());
    QVERIFY(!QFile::exists(PixPool::CacheFilePath(key)));

    // The views stop asking for the session; the next one asks the server again.
    pool_->RequestProfileThumb(api_.get(), Team, 3002, 40, nullptr);
    QCOMPARE(api_->GetRequestCount(), 0);
    pool_->ClearCache();
    fixture_.service.clearFaults();
    pool_->RequestProfileThumb(api_.get(), Team, 3002, 40, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!pool_->IsPending(key), WaitMs);
    QCOMPARE(ProfileRequests(3002), 2);
    QCOMPARE(pool_->GetCachedPixmap(key, true).size(), QSize(40, 40));
}

void PixPoolTest::refusedCallKeepsDefault()
{
    Norvaneapi::SetAccessToken(QString());
    const QString key = Key(3003);
    pool_->RequestProfileThumb(api_.get(), Team, 3003, 40, nullptr);
    // Without a token the call is refused before anything is sent, so the key is free again and
    // the default stored without waiting for an answer.
    QVERIFY(!pool_->IsPending(key));
    QCOMPARE(Pixels(pool_->GetCachedPixmap(key, false)), DefaultPicture());
    QVERIFY(!QFile::exists(PixPool::CacheFilePath(key)));
    QVERIFY(fixture_.service.requests().isEmpty());
    // Members the pool cannot make a key for send nothing and store nothing.
    pool_->RequestProfileThumb(api_.get(), Team, 99999, 40, nullptr);
    QVERIFY(fixture_.service.requests().isEmpty());
}

void PixPoolTest::abortedReplyStoresNothing()
{
    get_thumb_profile_Ret aborted;
    aborted.code = 6;
    aborted.arg.url = Key(3004);
    // The callback is handed a reply directly, with no request behind it. Code 6 must store
    // neither a picture nor the default; with the default in place the real request below would
    // not be sent.
    PixPool::OnThumbProfileFinished(pool_, &aborted);
    QVERIFY(!pool_->IsCached(aborted.arg.url));
    pool_->RequestProfileThumb(api_.get(), Team, 3004, 40, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!pool_->IsPending(aborted.arg.url), WaitMs);
    QCOMPARE(ProfileRequests(3004), 1);
}

void PixPoolTest::requesterDestroyedFreesKey()
{
    HoldNextProfileRequest(3005);
    const QString key = Key(3005);
    {
        Norvaneapi window;
        pool_->RequestProfileThumb(&window, Team, 3005, 40, nullptr);
        // Waits until the service has the request, so the client is destroyed while its answer is
        // still outstanding.
        QTRY_COMPARE_WITH_TIMEOUT(ProfileRequests(3005), 1, WaitMs);
        QVERIFY(pool_->IsPending(key));
    } // a closing window takes its requests along, without callbacks
    fixture_.service.releaseHeld();
    // No callback ran for this key, so the pool has to release it when the requester goes;
    // otherwise the member could not be fetched again.
    QVERIFY(!pool_->IsPending(key));
    pool_->RequestProfileThumb(api_.get(), Team, 3005, 40, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!pool_->IsPending(key), WaitMs);
    QCOMPARE(ProfileRequests(3005), 2);
    QCOMPARE(pool_->GetCachedPixmap(key, true).size(), QSize(40, 40));
}

void PixPoolTest::widgetGoneBeforeReply()
{
    HoldNextProfileRequest(3006);
    const QString key = Key(3006);
    auto* view = new PaintCounter;
    pool_->RequestProfileThumb(api_.get(), Team, 3006, 40, view);
    QTRY_COMPARE_WITH_TIMEOUT(ProfileRequests(3006), 1, WaitMs);
    // The widget goes while the answer is held. The reply must skip the repaint but still store
    // the picture, since other views can use it.
    delete view;
    fixture_.service.releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(!pool_->IsPending(key), WaitMs);
    QCOMPARE(pool_->GetCachedPixmap(key, true).size(), QSize(40, 40));
}

void PixPoolTest::clearCacheEmptiesEveryStore()
{
    HoldNextProfileRequest(3007);
    const QString thumb = QStringLiteral("https://files.test/r40x40/kept.png");
    pool_->SetEmoji(0xe123, Picture(Qt::yellow));
    QVERIFY(pool_->AddPixmap(thumb, Picture(Qt::red), false, true));
    QVERIFY(pool_->AddImage(QStringLiteral("upload.png"), Picture(Qt::red)));
    pool_->RequestProfileThumb(api_.get(), Team, 3007, 40, nullptr);
    QVERIFY(pool_->IsPending(Key(3007)));

    pool_->ClearCache();
    QVERIFY(!pool_->IsCached(thumb));
    QVERIFY(pool_->GetImage(QStringLiteral("upload.png")).isNull());
    // The pool forgets the key although the client still holds the open request. Emoji are the
    // exception and survive the clearing.
    QVERIFY(!pool_->IsPending(Key(3007)));
    QVERIFY(!pool_->GetEmoji(0xe123, 12, 12).isNull());
    // Drops the open request before the reply is let go, so no late answer reaches the pool in a
    // later test.
    api_->Clear();
    fixture_.service.releaseHeld();
}

// The caller owns the returned test object.
QObject* NewPixPoolTest()
{
    return new PixPoolTest;
}

#include "tst_pixpool.moc"
