/*
 * Tests the helpers that ask the system about idle time, network, clipboard and module path by
 * putting fakes in place of the platform sources. A test hands its fake to Replace, calls the
 * helper, changes the fake's fields where it needs another answer, and ends with Replace(nullptr).
 * One test leaves the system sources in place, and the last two need no source: they cover dropped
 * files and JPEG text.
 */
#include "TestRegistry.h"

#include "common/foundation/DataExchange.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/SystemState.h"
#include "platform/ClipboardSource.h"
#include "platform/IdleSource.h"
#include "platform/ModuleInfo.h"
#include "platform/NetworkState.h"

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

struct FakeIdle : IdleSource
{
    quint64 idle = 0;
    bool saver = false;
    bool locked = false;
    quint64 IdleSeconds() override { return idle; }
    bool IsScreenSaverActive() override { return saver; }
    bool IsScreenLocked() override { return locked; }
};

struct FakeNetwork : NetworkState
{
    bool online = true;
    bool IsOnline() override { return online; }
};

// Starts with a null image, which stands for a clipboard without a picture.
struct FakeClipboard : ClipboardSource
{
    QImage image;
    QImage Image() override { return image; }
};

struct FakeModule : ModuleInfo
{
    QString ModulePath() override { return QStringLiteral("/opt/norvane/bin/Norvane"); }
    // The path is ignored, so the answer is the same for any file.
    QString FileVersion(const QString&) override { return QStringLiteral("9.8.7.6"); }
};

} // namespace

class TestSystemState : public QObject
{
    Q_OBJECT

private slots:
    void idleAndLock_data()
    {
        QTest::addColumn<bool>("saver");
        QTest::addColumn<bool>("locked");
        QTest::newRow("neither") << false << false;
        QTest::newRow("screen saver") << true << false;
        QTest::newRow("locked") << false << true;
        QTest::newRow("both") << true << true;
    }
    void idleAndLock()
    {
        QFETCH(bool, saver);
        QFETCH(bool, locked);
        FakeIdle fake;
        fake.idle = 301;
        fake.saver = saver;
        fake.locked = locked;
        IdleSource::Replace(&fake);
        // The seconds must come through unchanged, whatever the two flags say.
        QCOMPARE(GetLastInputSec_Win(), quint64(301));
        // Either flag is enough; the four rows cover the whole truth table.
        QCOMPARE(IsScreenSaverOrLocked(), saver || locked);
        IdleSource::Replace(nullptr);
    }

    void systemSourcesAnswerWithoutDisplay()
    {
        // Offscreen, with no X server and no screen-saver service: present and unlocked.
        QCOMPARE(GetLastInputSec_Win(), quint64(0));
        QVERIFY(!IsScreenSaverOrLocked());
        QVERIFY(!IsCapsLockOn());
        // 0 is the answer where the system is not Windows.
        QCOMPARE(GetWindowsMajorVersion(), 0);
    }

    void connectionState()
    {
        FakeNetwork fake;
        NetworkState::Replace(&fake);
        QVERIFY(IsInternetConnected());
        // The helper holds a pointer to the fake, so the change shows in the next call without
        // another Replace.
        fake.online = false;
        QVERIFY(!IsInternetConnected());
        NetworkState::Replace(nullptr);
    }

    void clipboardBitmap()
    {
        FakeClipboard fake;
        ClipboardSource::Replace(&fake);
        QWidget widget;
        QVERIFY(GetClipboardBitmap(&widget).isNull());
        fake.image = QImage(4, 3, QImage::Format_ARGB32);
        fake.image.fill(QColor(10, 20, 30, 40));
        // Without a widget the result is null, although the clipboard now has an image.
        QVERIFY(GetClipboardBitmap(nullptr).isNull());
        const QPixmap pixmap = GetClipboardBitmap(&widget);
        QCOMPARE(pixmap.size(), QSize(4, 3));
        // The image was filled with alpha 40, yet the pixmap must come out without an alpha
        // channel.
        QVERIFY(!pixmap.hasAlphaChannel());
        ClipboardSource::Replace(nullptr);
    }

    void modulePathFake()
    {
        FakeModule fake;
        ModuleInfo::Replace(&fake);
        // The path splits at its last slash: "/opt/norvane/bin" is the folder and "Norvane" the
        // name.
        QCOMPARE(GetModuleDir(), QStringLiteral("/opt/norvane/bin"));
        QCOMPARE(GetModuleFileNameOnly(), QStringLiteral("Norvane"));
        ModuleInfo::Replace(nullptr);
    }

    void droppedFiles()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.txt"));
        QFile(file).open(QIODevice::WriteOnly);
        const QString link = dir.filePath(QStringLiteral("shortcut"));
        QVERIFY(QFile::link(file, link));
        // An entry already in the list shows that the call appends and does not clear it.
        QStringList files = {QStringLiteral("kept")};
        CollectDroppedLocalFiles({QUrl::fromLocalFile(file), QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(link),
                                  QUrl(QStringLiteral("https://example.com/x"))},
                                 files);
        // Four URLs add three entries: the file and the folder keep their paths, while the link
        // and the web address together leave one empty string.
        QCOMPARE(files, QStringList({QStringLiteral("kept"), file, dir.path(), QString()}));
    }

    void base64Jpeg()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString text = ImageToBase64Jpeg(image);
        // Base64 writes 4 characters for every 3 bytes and pads the last group, so a complete text
        // has a length divisible by 4.
        QCOMPARE(text.size() % 4, 0);
        const QImage back = QImage::fromData(QByteArray::fromBase64(text.toLatin1()), "JPG");
        // JPEG loses detail, so the size is compared and not the pixels.
        QCOMPARE(back.size(), image.size());
        QVERIFY(ImageToBase64Jpeg(QImage()).isEmpty());
    }
};

NORVANE_REGISTER_TEST(TestSystemState);

#include "tst_systemstate.moc"
