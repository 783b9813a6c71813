/*
 * Tests the settings kept per account: one table covers the keys, and further tests cover the
 * moment of writing, damaged files, file names made from account ids, and stores that are replaced
 * or killed at work. A setter changes the store at once, a pass of the event loop starts the
 * write, and Flush() waits until the file has it. Two tests start this same program again with an
 * environment variable set, and the functions at the end do the work of those child processes.
 * init() opens a fresh account before each test.
 */
#include "BusyPool.h"
#include "ConfigTests.h"

#include "common/foundation/AesCrypto.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/UserConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QtTest>

#include <functional>

using ConfigGetter = std::function<QVariant(const UserConfig&)>;
using ConfigSetter = std::function<void(UserConfig&)>;
// Lets QVariant hold the two function types, which Qt Test needs to use them as table columns. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ConfigGetter)
Q_DECLARE_METATYPE(ConfigSetter)

namespace {

// Holds both an @ and a dot, of which the file name keeps the first and escapes the second.
const QString kAccount = QStringLiteral("member@example.com");
// The test and the child process must use the same account, otherwise they would look at different
// files.
const QString kWriterAccount = QStringLiteral("crash.writer");
const QString kExitAccount = QStringLiteral("exit.writer");
// Big enough to span several disk pages, so a write that stops halfway would show as a short or
// mixed value.
constexpr int kGeometrySize = 20000;

// One row of the key table: where the key lives, what it reads while absent, and a value to store.
template<typename T, typename Setter>
void AddKeyRow(const QString& group, const QString& key, T (UserConfig::*get)() const, Setter set, const T& absent,
               const T& stored)
{
    // Both lambdas copy the member pointers and the value, because the rows are run long after
    // this function has returned. Setter is a type of its own since some setters take a value and
    // others a const reference.
    QTest::newRow(qPrintable(key)) << group << key << QVariant::fromValue(absent) << QVariant::fromValue(stored)
                                   << ConfigGetter(
                                          [get](const UserConfig& c) { return QVariant::fromValue((c.*get)()); })
                                   << ConfigSetter([set, stored](UserConfig& c) { (c.*set)(stored); });
}

void AddFlagRow(const QString& group, const QString& key, bool (UserConfig::*get)() const,
                void (UserConfig::*set)(bool), bool absent)
{
    // Stores the opposite of the default. A getter that ignored the file would then fail when the
    // value is read back.
    AddKeyRow<bool>(group, key, get, set, absent, !absent);
}

int LinesHolding(const QString& text)
{
    // Counts over the whole log, earlier tests included, so callers compare the number before and
    // after.
    return LogText().count(text);
}

} // namespace

// config_ and path_ belong together and are both set by Open(). The store is destroyed when
// another is created, so a test must not keep a plain pointer to it across Open().
class TestUserConfig : public QObject
{
    Q_OBJECT

    UserConfig* config_ = nullptr;
    QString path_;

    // Creates the store for the account, which replaces the one before, and takes over its path.
    // The file is left as it is.
    void Open(const QString& account = kAccount)
    {
        config_ = CreateUserConfig(account);
        path_ = config_->fileName();
    }

    // A fresh account: its file removed before the store reads it.
    void OpenFresh(const QString& account = kAccount)
    {
        // The first store is needed to learn the path. The second has to follow the removal,
        // because the first may already have read the old file and would go on answering from it.
        Open(account);
        config_->Flush(); // the last test's values, still on their way, land before the file goes
        QFile::remove(path_);
        QFile::remove(path_ + QStringLiteral(".lock"));
        Open(account);
    }

    // The file once the store's writes are in.
    const QString& Written() const
    {
        // Flushing here keeps the tests from reading a file that lags behind the store.
        config_->Flush();
        return path_;
    }

    // Puts the content in place and reopens kAccount, whichever account was open. It fits tests
    // that have not switched accounts, as path_ must be the file of kAccount.
    void WriteRaw(const QByteArray& content)
    {
        WriteFileBytes(path_, content);
        Open();
    }

private slots:
    void init() { OpenFresh(); }

    void location()
    {
        // The dot of the account becomes %2E, so the only plain dot in the name is the one before
        // the extension.
        QVERIFY(path_.endsWith(QStringLiteral("/QUORLIND/PALVEX/PALVEX_member@example%2Ecom.ini")));
        QCOMPARE(GetUserConfig(), config_);
        QVERIFY(!config_->fallbacksEnabled());
    }

    void keys_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("absent");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<ConfigGetter>("get");
        QTest::addColumn<ConfigSetter>("set");
        const QString main = QStringLiteral("MainConfig");
        const QString once = QStringLiteral("OnceConfig");
        const QString info = QStringLiteral("Information");
        // The length is given because the bytes include a zero, which would end the literal early.
        // Together with the high bytes it checks that binary data survives a text file.
        const QByteArray geometry("\x01\xd9\xd0\xcb\x00\x03", 6);
        // The default depends on the edition and is not a constant. The row proves something only
        // while that default differs from the stored 5.
        AddKeyRow<int>(main, QStringLiteral("AutoLockTime"), &UserConfig::GetAutoLockTime, &UserConfig::SetAutoLockTime,
                       GetEditionConfig()->autoLockTime, 5);
        AddKeyRow(main, QStringLiteral("ChangeViewGeometry"), &UserConfig::GetChangeViewGeometry,
                  &UserConfig::SetChangeViewGeometry, QByteArray(), geometry);
        // A negative position is valid, for instance on a screen to the left of the main one, so
        // the sign must not be lost.
        AddKeyRow<int>(main, QStringLiteral("ChangeViewPosX"), &UserConfig::GetChangeViewPosX,
                       &UserConfig::SetChangeViewPosX, 0, -12);
        AddKeyRow<int>(main, QStringLiteral("ChangeViewPosY"), &UserConfig::GetChangeViewPosY,
                       &UserConfig::SetChangeViewPosY, 0, 40);
        AddFlagRow(main, QStringLiteral("ChangeViewInFront"), &UserConfig::GetChangeViewInFront,
                   &UserConfig::SetChangeViewInFront, false);
        AddKeyRow(main, QStringLiteral("ChattingDlgGeometry"), &UserConfig::GetChattingDlgGeometry,
                  &UserConfig::SetChattingDlgGeometry, QByteArray(), geometry);
        AddFlagRow(main, QStringLiteral("CloseDownWnd"), &UserConfig::GetCloseDownWnd, &UserConfig::SetCloseDownWnd,
                   false);
        AddFlagRow(main, QStringLiteral("DownPathRouting"), &UserConfig::GetDownPathRouting,
                   &UserConfig::SetDownPathRouting, true);
        // Letters outside ASCII in a path have to come back unchanged from the file.
        AddKeyRow(main, QStringLiteral("DownPathTarget"), &UserConfig::GetDownPathTarget,
                  &UserConfig::SetDownPathTarget, QString(), QStringLiteral("/home/member/내려받기"));
        AddFlagRow(main, QStringLiteral("EnableQuickChat"), &UserConfig::GetEnableQuickChat,
                   &UserConfig::SetEnableQuickChat, true);
        AddFlagRow(main, QStringLiteral("EnableQuickMain"), &UserConfig::GetEnableQuickMain,
                   &UserConfig::SetEnableQuickMain, false);
        AddFlagRow(main, QStringLiteral("FileViewListMode"), &UserConfig::GetFileViewListMode,
                   &UserConfig::SetFileViewListMode, true);
        // The stored value is 2^64 - 1, which a conversion through a signed 64-bit number would
        // spoil. The type is spelled out because the plain 0 would be deduced as int.
        AddKeyRow<qulonglong>(main, QStringLiteral("FileViewSelectedTeam"), &UserConfig::GetFileViewSelectedTeam,
                              &UserConfig::SetFileViewSelectedTeam, 0, 18446744073709551615ull);
        AddFlagRow(main, QStringLiteral("GroupListSplitLeft"), &UserConfig::GetGroupListSplitLeft,
                   &UserConfig::SetGroupListSplitLeft, true);
        AddFlagRow(main, QStringLiteral("HideNoNotiGroupsOnNewsFeed"), &UserConfig::GetHideNoNotiGroupsOnNewsFeed,
                   &UserConfig::SetHideNoNotiGroupsOnNewsFeed, false);
        AddKeyRow(main, QStringLiteral("ImageViewGeometry"), &UserConfig::GetImageViewGeometry,
                  &UserConfig::SetImageViewGeometry, QByteArray(), geometry);
        AddFlagRow(main, QStringLiteral("ImageViewShowToolBox"), &UserConfig::GetImageViewShowToolBox,
                   &UserConfig::SetImageViewShowToolBox, true);
        AddKeyRow(main, QStringLiteral("MainWindowGeometry"), &UserConfig::GetMainWindowGeometry,
                  &UserConfig::SetMainWindowGeometry, QByteArray(), geometry);
        AddKeyRow(main, QStringLiteral("MainWindowState"), &UserConfig::GetMainWindowState,
                  &UserConfig::SetMainWindowState, QByteArray(), geometry);
        AddFlagRow(main, QStringLiteral("MaintainLayout"), &UserConfig::GetMaintainLayout,
                   &UserConfig::SetMaintainLayout, true);
        AddFlagRow(main, QStringLiteral("MessageSoundOn"), &UserConfig::GetMessageSoundOn,
                   &UserConfig::SetMessageSoundOn, true);
        AddKeyRow(main, QStringLiteral("NoticeCheckedTime"), &UserConfig::GetNoticeCheckedTime,
                  &UserConfig::SetNoticeCheckedTime, QString(), QStringLiteral("2024-03-01T09:30:00"));
        AddFlagRow(main, QStringLiteral("NotifyPCStatus"), &UserConfig::GetNotifyPCStatus,
                   &UserConfig::SetNotifyPCStatus, false);
        AddFlagRow(main, QStringLiteral("P2PAutoAccept"), &UserConfig::GetP2PAutoAccept, &UserConfig::SetP2PAutoAccept,
                   false);
        AddFlagRow(main, QStringLiteral("PreViewChattImage"), &UserConfig::GetPreViewChattImage,
                   &UserConfig::SetPreViewChattImage, true);
        // Here a stored 0 is a real choice and must not be taken for a missing value, whose
        // default is 1.
        AddKeyRow<int>(main, QStringLiteral("PushAnimation"), &UserConfig::GetPushAnimation,
                       &UserConfig::SetPushAnimation, 1, 0);
        AddFlagRow(main, QStringLiteral("PushChattingContents"), &UserConfig::GetPushChattingContents,
                   &UserConfig::SetPushChattingContents, true);
        AddFlagRow(main, QStringLiteral("PushFeedContents"), &UserConfig::GetPushFeedContents,
                   &UserConfig::SetPushFeedContents, true);
        AddFlagRow(main, QStringLiteral("ShowDutyDepartmentTree"), &UserConfig::GetShowDutyDepartmentTree,
                   &UserConfig::SetShowDutyDepartmentTree, true);
        AddFlagRow(main, QStringLiteral("ShowExitRoom"), &UserConfig::GetShowExitRoom, &UserConfig::SetShowExitRoom,
                   false);
        AddFlagRow(main, QStringLiteral("ShowRankDepartmentTree"), &UserConfig::GetShowRankDepartmentTree,
                   &UserConfig::SetShowRankDepartmentTree, true);
        // The default is 3. Unlike PushAnimation, this key also reads 3 when it holds 0, which has
        // a test of its own.
        AddKeyRow<int>(main, QStringLiteral("SystemIdleCheckMin"), &UserConfig::GetSystemIdleCheckMin,
                       &UserConfig::SetSystemIdleCheckMin, 3, 10);
        AddFlagRow(main, QStringLiteral("TrayOpenAll"), &UserConfig::GetTrayOpenAll, &UserConfig::SetTrayOpenAll, true);
        AddFlagRow(once, QStringLiteral("BalloonNewGroupFeed"), &UserConfig::GetBalloonNewGroupFeed,
                   &UserConfig::SetBalloonNewGroupFeed, false);
        AddFlagRow(info, QStringLiteral("FirstFileDownload"), &UserConfig::GetFirstFileDownload,
                   &UserConfig::SetFirstFileDownload, true);
        AddFlagRow(info, QStringLiteral("FirstWatchSetting"), &UserConfig::GetFirstWatchSetting,
                   &UserConfig::SetFirstWatchSetting, true);
        AddKeyRow(info, QStringLiteral("LastOpenDirPath"), &UserConfig::GetLastOpenDirPath,
                  &UserConfig::SetLastOpenDirPath, QString(), QStringLiteral("/home/member/Documents"));
    }

    // Each getter reads its default while the key is absent; its setter writes that very group and
    // key, and the getter reads the value back from a new store.
    void keys()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QVariant, absent);
        QFETCH(QVariant, stored);
        QFETCH(ConfigGetter, get);
        QFETCH(ConfigSetter, set);
        // Checked before the setter runs, while the key is still absent from the fresh account.
        QCOMPARE(get(*config_), absent);
        set(*config_);
        const QVariant raw = RawValue(Written(), group + QLatin1Char('/') + key);
        // Compared as text because an INI file keeps no types: a number or flag comes back from it
        // as a string. The typed comparison follows at the end through the getter.
        QCOMPARE(raw.toString(), stored.toString());
        Open();
        QCOMPARE(get(*config_), stored);
    }

    void systemIdleZeroReadsThree()
    {
        config_->SetSystemIdleCheckMin(0);
        // The file keeps the 0 as it was set; the getter turns it into 3 when reading. 1 is the
        // smallest value in this test that is passed through.
        QCOMPARE(RawValue(Written(), QStringLiteral("MainConfig/SystemIdleCheckMin")).toInt(), 0);
        QCOMPARE(config_->GetSystemIdleCheckMin(), 3);
        config_->SetSystemIdleCheckMin(1);
        QCOMPARE(config_->GetSystemIdleCheckMin(), 1);
    }

    void unconvertibleValues()
    {
        // A key that is present but cannot be converted reads as 0 or false and not as its
        // default. AutoLockTime=abc gives 0, PushAnimation=zz gives 0 although its default is 1,
        // and 1.5 gives 0 and is not rounded.
        WriteRaw("[MainConfig]\nAutoLockTime=abc\nMaintainLayout=garbage\nShowExitRoom=true\nTrayOpenAll=0\n"
                 "FileViewSelectedTeam=-x\nPushAnimation=zz\nChangeViewPosX=1.5\nGroupListSplitSizes=10, x, 30\n");
        QCOMPARE(config_->GetAutoLockTime(), 0);
        // QVariant by itself converts a text such as garbage to true, so the getter cannot rely on
        // that conversion alone.
        QCOMPARE(config_->GetMaintainLayout(), false);
        QCOMPARE(config_->GetShowExitRoom(), true);
        QCOMPARE(config_->GetTrayOpenAll(), false);
        QCOMPARE(config_->GetFileViewSelectedTeam(), 0ull);
        QCOMPARE(config_->GetPushAnimation(), 0);
        QCOMPARE(config_->GetChangeViewPosX(), 0);
        // The bad entry becomes 0 and keeps its place. Dropping it would shift 30 to the second
        // panel.
        QCOMPARE(config_->GetGroupListSplitSizes(), (QList<int>{10, 0, 30}));
    }

    void splitSizes_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        // The short lists are the delicate ones: an empty list has nothing to write between the
        // commas, and a list of one number looks like a plain number in the file.
        QTest::newRow("none") << QList<int>();
        QTest::newRow("one") << QList<int>{240};
        QTest::newRow("two") << QList<int>{240, 720};
    }

    void splitSizes()
    {
        QFETCH(QList<int>, sizes);
        config_->SetGroupListSplitSizes(sizes);
        Open();
        QCOMPARE(config_->GetGroupListSplitSizes(), sizes);
    }

    void groupListCollapse()
    {
        config_->SetGroupListCollapse({12, 345});
        const QByteArray stored = RawValue(Written(), QStringLiteral("MainConfig/GroupListCollapse")).toByteArray();
        // Undoes the stored form by hand, from hexadecimal through Base64 to the cipher, to show
        // the plain text that lies beneath.
        const QByteArray text =
            AesCrypto::Decrypt(QByteArray::fromBase64(QByteArray::fromHex(stored)), AesCrypto::StoredValueKey);
        // Each id is followed by a bar, the last one too. A reader must not make another id out of
        // the empty rest behind it.
        QCOMPARE(text, QByteArray("12|345|"));
        Open();
        QCOMPARE(config_->GetGroupListCollapse(), (QVector<qulonglong>{12, 345}));
        // An empty list removes the key, so no sealed empty text is left in the file.
        config_->SetGroupListCollapse({});
        QVERIFY(!RawValue(Written(), QStringLiteral("MainConfig/GroupListCollapse")).isValid());
        QCOMPARE(config_->GetGroupListCollapse(), QVector<qulonglong>());
    }

    void groupListCollapseForeign_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QVector<qulonglong>>("ids");
        QTest::newRow("not hexadecimal") << QByteArray("not a list") << QVector<qulonglong>();
        // Encoded properly but not encrypted. Its 7 bytes are no whole block, so decryption gives
        // nothing.
        QTest::newRow("plain text") << QByteArray("12|345|").toBase64().toHex() << QVector<qulonglong>();
        QTest::newRow("other key") << AesCrypto::Encrypt("12|", AesCrypto::PeerPacketKey).toBase64().toHex()
                                   << QVector<qulonglong>();
        // A part that is no number reads as 0 and the ids around it stay, up to the largest
        // unsigned 64-bit value.
        QTest::newRow("not a number") << ConfigStore::SealValue("7|x|18446744073709551615|")
                                      << QVector<qulonglong>{7, 0, 18446744073709551615ull};
    }

    void groupListCollapseForeign()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QVector<qulonglong>, ids);
        // Stores the prepared bytes directly, since SetGroupListCollapse() would seal whatever it
        // is given.
        config_->Save_ConfigVal(QStringLiteral("MainConfig"), QStringLiteral("GroupListCollapse"), stored);
        QCOMPARE(config_->GetGroupListCollapse(), ids);
    }

    // A lock file left behind by an earlier run goes with the next write of any key, with one log
    // line; reads leave it alone.
    void staleLockFile()
    {
        const QString lock = path_ + QStringLiteral(".lock");
        // Two keys in turn show that the lock file is dealt with at each save and not just once
        // per store.
        for (const QString& key : {QStringLiteral("TrayOpenAll"), QStringLiteral("ShowExitRoom")}) {
            WriteFileBytes(lock, "12345\nnorvane\nhost\n");
            // A read comes first and must leave the lock file in place, as the next line checks.
            QVERIFY(config_->GetMaintainLayout());
            QVERIFY(QFile::exists(lock));
            const QString line =
                QStringLiteral("UserConfig::Save_ConfigVal : delete lock file [group:MainConfig, key:%0, file:%1]")
                    .arg(key, lock);
            const int before = LinesHolding(line);
            // No flush follows before the check: the lock file has to be gone when the call
            // returns, not when the write reaches the disk.
            config_->Save_ConfigVal(QStringLiteral("MainConfig"), key, false);
            QVERIFY(!QFile::exists(lock));
            QCOMPARE(LinesHolding(line), before + 1);
        }
        QCOMPARE(config_->GetTrayOpenAll(), false);
        QCOMPARE(config_->GetShowExitRoom(), false);
    }

    // Windows store their geometry at every close. A value the file already holds is not written
    // again (each write syncs the file to the disk), a changed one is.
    void unchangedValueLeavesTheFile_data()
    {
        QTest::addColumn<ConfigSetter>("first");
        QTest::addColumn<ConfigSetter>("second");
        // The rows take one binary value, one number and one flag, because the comparison with the
        // text in the file can go wrong differently for each type.
        QTest::newRow("geometry") << ConfigSetter([](UserConfig& c) { c.SetChattingDlgGeometry(QByteArray(64, 'a')); })
                                  << ConfigSetter([](UserConfig& c) { c.SetChattingDlgGeometry(QByteArray(64, 'b')); });
        QTest::newRow("number") << ConfigSetter([](UserConfig& c) { c.SetAutoLockTime(3); })
                                << ConfigSetter([](UserConfig& c) { c.SetAutoLockTime(4); });
        QTest::newRow("flag") << ConfigSetter([](UserConfig& c) { c.SetTrayOpenAll(true); })
                              << ConfigSetter([](UserConfig& c) { c.SetTrayOpenAll(false); });
    }

    void unchangedValueLeavesTheFile()
    {
        QFETCH(ConfigSetter, first);
        QFETCH(ConfigSetter, second);
        first(*config_);
        // The inode changes when the file is replaced and stays when nothing is written, so it
        // reveals a write whose content is the same.
        const quint64 written = Inode(Written());
        QVERIFY(written != 0);
        first(*config_);
        QCOMPARE(Inode(Written()), written);
        // Skipping a write counts as stored, so callers need not tell the two cases apart.
        QVERIFY(config_->LastWriteStored());
        second(*config_);
        QVERIFY(Inode(Written()) != written);
        QVERIFY(config_->LastWriteStored());
    }

    // A window's write returns before the disk is touched; the store answers with the new value at
    // once, and the file has it after the next pass of the event loop.
    void readBackAtOnce()
    {
        // Brings a known value into the file first, so that the old 5 and the new 10 can be told
        // apart below.
        config_->SetAutoLockTime(5);
        QVERIFY(config_->Flush());
        const quint64 before = Inode(path_);
        config_->SetAutoLockTime(10);
        config_->SetChattingDlgGeometry("geometry");
        QCOMPARE(config_->GetAutoLockTime(), 10);
        QCOMPARE(config_->GetChattingDlgGeometry(), QByteArray("geometry"));
        // The path is used directly from here on. Written() would flush, and the test would no
        // longer see that the file lags behind.
        QCOMPARE(Inode(path_), before);
        QCOMPARE(RawValue(path_, QStringLiteral("MainConfig/AutoLockTime")).toInt(), 5);
        // qWaitFor runs the event loop while it waits, and that is what starts the delayed write.
        QVERIFY(QTest::qWaitFor(
            [&] { return RawValue(path_, QStringLiteral("MainConfig/AutoLockTime")).toInt() == 10; }, 10000));
    }

    // The changes of one pass go to the file in one write, and each pass after the one before.
    void burstWrittenOnceInOrder()
    {
        config_->SetAutoLockTime(1);
        QVERIFY(config_->Flush());
        // Watching begins after the flush, so the write of the starting value is not counted.
        FileReplacements replacements(path_);
        QVERIFY(replacements.Watching());
        for (int pass = 1; pass <= 2; ++pass) {
            // 41 rounds of three setters make 123 changes, which must end in a single replacement
            // of the file.
            for (int i = 0; i <= 40; ++i) {
                config_->SetAutoLockTime(pass * 100 + i);
                config_->SetChattingDlgGeometry(QByteArray(64, char('a' + i % 26)));
                config_->SetShowExitRoom(i % 2 == 0);
            }
            // Starts the write for this pass. The flush behind it waits for that write and must
            // not add a second one, or the count would run ahead of pass.
            QCoreApplication::processEvents();
            QVERIFY(config_->Flush());
            QCOMPARE(replacements.Count(), pass);
            // The last round, i = 40, has to win: 140 in the first pass and 240 in the second,
            // with the letter 'a' + 14 = 'o' and the flag true.
            QCOMPARE(RawValue(path_, QStringLiteral("MainConfig/AutoLockTime")).toInt(), pass * 100 + 40);
            QCOMPARE(RawValue(path_, QStringLiteral("MainConfig/ChattingDlgGeometry")).toByteArray(),
                     QByteArray(64, 'a' + 40 % 26));
            QCOMPARE(RawValue(path_, QStringLiteral("MainConfig/ShowExitRoom")).toString(), QStringLiteral("true"));
        }
    }

    // The end of the store, at the next sign-in or at exit, writes what no pass of the event loop
    // has taken yet.
    void endOfStoreWritesPendingValues()
    {
        config_->SetAutoLockTime(7);
        config_->SetGroupListSplitLeft(false);
        // Deletes the store without running the event loop, so nothing but its destructor can have
        // written the values.
        delete config_;
        config_ = nullptr;
        // Written() cannot be used here because there is no store left to flush.
        QCOMPARE(RawValue(path_, QStringLiteral("MainConfig/AutoLockTime")).toInt(), 7);
        QCOMPARE(RawValue(path_, QStringLiteral("MainConfig/GroupListSplitLeft")).toString(), QStringLiteral("false"));
        Open();
        QCOMPARE(config_->GetAutoLockTime(), 7);
    }

    void emptyNamesWriteNothing()
    {
        // Neither an empty group nor an empty key may lead to a write, as such an entry could not
        // be read back by any getter.
        config_->Save_ConfigVal(QString(), QStringLiteral("TrayOpenAll"), false);
        config_->Save_ConfigVal(QStringLiteral("MainConfig"), QString(), 3);
        QVERIFY(!QFile::exists(path_));
    }

    void twoAccounts()
    {
        config_->SetShowExitRoom(true);
        // The first account's value may still be waiting when its store is replaced. It must
        // neither leak into the second account nor get lost, as the last check shows.
        OpenFresh(QStringLiteral("second.member@example.com"));
        QVERIFY(path_ != QFileInfo(path_).absolutePath() + QStringLiteral("/PALVEX_member@example%2Ecom.ini"));
        QCOMPARE(config_->GetShowExitRoom(), false);
        // Open() and not OpenFresh(), which would delete the very file that is to be read.
        Open(kAccount);
        QCOMPARE(config_->GetShowExitRoom(), true);
    }

    void accountIdInFileName_data()
    {
        QTest::addColumn<QString>("account");
        // The rows try what could lead out of the folder or make a bad file name: parent folders,
        // both kinds of separator, control characters, letters outside ASCII and nothing at all.
        QTest::newRow("parent folders") << QStringLiteral("../../outside");
        QTest::newRow("separators") << QStringLiteral("a/b\\c");
        QTest::newRow("dots") << QStringLiteral("..");
        QTest::newRow("control characters") << QStringLiteral("line\nbreak\t\x01");
        QTest::newRow("non-ASCII") << QStringLiteral("김철수");
        QTest::newRow("empty") << QString();
    }

    // Whatever the id holds, its file stays in the configuration folder under a plain file name.
    void accountIdInFileName()
    {
        QFETCH(QString, account);
        // Taken from the store that init() opened, as a measure for the path of the account under
        // test.
        const QString folder = QFileInfo(path_).absolutePath();
        OpenFresh(account);
        config_->SetShowExitRoom(true);
        const QString name = QFileInfo(path_).fileName();
        QCOMPARE(QFileInfo(path_).absolutePath(), folder);
        QVERIFY(name.startsWith(QStringLiteral("PALVEX_")) && name.endsWith(QStringLiteral(".ini")));
        QVERIFY(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                !name.contains(QStringLiteral("..")));
        // Accepts visible ASCII only: 0x20, the space, and everything from 0x7f up are refused.
        for (const QChar c : name)
            QVERIFY(c.unicode() > 0x20 && c.unicode() < 0x7f);
        QVERIFY(QFile::exists(Written()));
        // init() removes only the file of kAccount, so this one has to be cleared away here.
        QFile::remove(path_);
    }

    void escapingKeepsIdsApart()
    {
        // "a.b" is escaped to "a%2Eb". An id that already reads so must become something else,
        // which means that the percent sign is escaped too; otherwise two accounts would share one
        // file.
        QVERIFY(EscapeAccountId(QStringLiteral("a.b")) != EscapeAccountId(QStringLiteral("a%2Eb")));
        QVERIFY(EscapeAccountId(QStringLiteral("a/b")) != EscapeAccountId(QStringLiteral("a%2Fb")));
    }

    // The keys before the damage keep their values; the rest read their defaults.
    void corruptFile()
    {
        // The complete line with PushAnimation stands before the damage, and the section header
        // behind it is never closed. The odd factor 97 runs through all byte values and gives the
        // same noise each time.
        QByteArray noise("[MainConfig]\nPushAnimation=4\n[Main");
        for (int i = 0; i < 800; ++i)
            noise += char((i * 97 + 13) % 256);
        WriteFileBytes(path_, noise);
        const int before = LinesHolding(QStringLiteral("damaged settings file"));
        Open();
        // Exactly one more line, so the damage is reported once per opening and not at each read.
        QCOMPARE(LinesHolding(QStringLiteral("damaged settings file")), before + 1);
        QCOMPARE(config_->GetPushAnimation(), 4);
        QCOMPARE(config_->GetSystemIdleCheckMin(), 3);
        QCOMPARE(config_->GetMaintainLayout(), true);
        QCOMPARE(config_->GetGroupListCollapse(), QVector<qulonglong>());
        // The damaged file can still be written, and the new value is there after a reopening.
        config_->SetPushAnimation(2);
        Open();
        QCOMPARE(config_->GetPushAnimation(), 2);
    }

    void privateFile()
    {
        config_->SetMaintainLayout(false);
        QCOMPARE(FileMode(Written()), 0600);
        // The second write has to create its file with the same narrow mode; checking only the
        // first would miss a replacement made with the default mode.
        config_->SetMainWindowGeometry(QByteArray(300, 'g'));
        QCOMPARE(FileMode(Written()), 0600);
        const QStringList leftovers = QDir(QFileInfo(path_).absolutePath())
                                          .entryList({QStringLiteral("PALVEX_member*")}, QDir::Files | QDir::Hidden);
        // The pattern covers this account's file and whatever begins with its name, so a lock or
        // temporary file left behind would show up.
        QCOMPARE(leftovers, QStringList{QFileInfo(path_).fileName()});
    }

    // A program that ends right after a write, with no pass of the event loop between, still has
    // the value in its file: the stores go with the application object.
    void exitWritesPendingValues()
    {
        // Clears the account's file, so the values found later can only come from the child
        // process.
        OpenFresh(kExitAccount);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child is this same program, and the variable tells it to write its values and leave
        // instead of running the tests.
        env.insert(QString::fromLatin1(kConfigExitVariable), QStringLiteral("1"));
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        // 42 and "closing" are the values that WriteBeforeExit() sets; they have to be changed
        // together.
        QCOMPARE(RawValue(path_, QStringLiteral("MainConfig/AutoLockTime")).toInt(), 42);
        QCOMPARE(RawValue(path_, QStringLiteral("MainConfig/ChattingDlgGeometry")).toByteArray(),
                 QByteArray("closing"));
    }

    // A writer killed at any moment leaves a file that holds one whole value, old or new.
    void killedWriterLeavesWholeFile()
    {
        OpenFresh(kWriterAccount);
        const QDir folder = QFileInfo(path_).absoluteDir();
        // The kill falls at a different point of the write each time, so several rounds raise the
        // chance of hitting an awkward one.
        for (int round = 0; round < 8; ++round) {
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kConfigWriterVariable), QStringLiteral("1"));
            writer.setProcessEnvironment(env);
            writer.start(QCoreApplication::applicationFilePath(), QStringList());
            QVERIFY(writer.waitForStarted());
            // A change against this content shows that the child has come as far as writing;
            // killing it sooner would test nothing.
            const QByteArray before = ReadFileBytes(path_);
            // Read once per try: the writer goes on, and a second read may find the old value again.
            QVERIFY(QTest::qWaitFor([&] { return ReadFileBytes(path_) != before; }, 20000));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            // A copy under a new name, so that no cached parse of the file answers.
            const QString copy = folder.filePath(QStringLiteral("copy-%0.ini").arg(round));
            QVERIFY(QFile::copy(path_, copy));
            const QByteArray value = RawValue(copy, QStringLiteral("MainConfig/MainWindowGeometry")).toByteArray();
            QFile::remove(copy);
            QCOMPARE(value.size(), kGeometrySize);
            // The writer fills each value with one letter, so a count equal to the size means that
            // no two values are mixed. The size check above also makes sure that there is a first
            // byte to look at.
            QCOMPARE(value.count(value.at(0)), kGeometrySize);
            QCOMPARE(FileMode(Written()), 0600);
        }
        // Temporary files of the killed writes are all that may be left beside the file.
        for (const QString& name : folder.entryList({QStringLiteral("PALVEX_crash*")}, QDir::Files | QDir::Hidden)) {
            // Deletes the remains of the killed writes but keeps the settings file, which the next
            // round compares against.
            if (name != QFileInfo(path_).fileName())
                QFile::remove(folder.filePath(name));
        }
    }

    // Each sign-in opens the account's store anew. The one it replaces may still be writing to a busy
    // disk; the sign-in does not wait for it, and nothing it held is lost.
    void replacingStoreWaitsForNoWrite_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("same account") << kAccount;
        QTest::newRow("other account") << QStringLiteral("next.member@example.com");
    }

    void replacingStoreWaitsForNoWrite()
    {
        QFETCH(QString, next);
        const QString path = path_;
        config_->SetAutoLockTime(1);
        QVERIFY(config_->Flush());
        config_->SetAutoLockTime(9); // its write starts with the next pass of the event loop
        BusyPool busy;               // and cannot run until the pool is free
        const QString gaveUp = QStringLiteral("settings not all written");
        // Counted before the change of store, so that only a message caused by this replacement
        // would matter.
        const int before = LinesHolding(gaveUp);

        // Must return while the pool is still blocked. A store that waited for its write would
        // give up in the end and log the message checked next.
        Open(next);
        QCOMPARE(LinesHolding(gaveUp), before);
        // The file still says 1, so the 9 can only have been handed over in memory from the store
        // that was replaced.
        if (next == kAccount)
            QCOMPARE(config_->GetAutoLockTime(), 9);
        QCOMPARE(RawValue(path, QStringLiteral("MainConfig/AutoLockTime")).toInt(), 1);

        busy.Release();
        // Retries while the event loop runs, as the write can finish at any time after the
        // release.
        QTRY_COMPARE_WITH_TIMEOUT(RawValue(path, QStringLiteral("MainConfig/AutoLockTime")).toInt(), 9, 10000);
        if (next == kAccount) {
            // Writes through the new store once the old value has arrived. The 10 must stay, so no
            // late write of the old 9 may come after it.
            config_->SetAutoLockTime(10);
            QVERIFY(config_->Flush());
            QCOMPARE(RawValue(path, QStringLiteral("MainConfig/AutoLockTime")).toInt(), 10);
        }
    }

    void replacedObjectIsReleased()
    {
        QPointer<UserConfig> first = config_;
        Open(QStringLiteral("next.member"));
        QVERIFY(first.isNull());
        QCOMPARE(GetUserConfig(), config_);
        delete config_;
        // After the deletion the global getter returns null and not the address of the dead
        // object.
        QCOMPARE(GetUserConfig(), nullptr);
        // Gives config_ a live store again, since it still points to the one just deleted.
        Open();
    }
};

// Runs in the child process and never returns; the test ends it by killing it. Each value is
// flushed, so the process spends much of its time in writes, and the letter changes each time, so
// the parent can see progress.
void RunConfigWriter()
{
    UserConfig* config = CreateUserConfig(kWriterAccount);
    for (int i = 0;; ++i) {
        config->SetMainWindowGeometry(QByteArray(kGeometrySize, char('a' + i % 26)));
        config->Flush();
    }
}

// Runs in the other child process. It leaves out the flush on purpose, because the test is about
// values that are still waiting when the program ends.
void WriteBeforeExit()
{
    UserConfig* config = CreateUserConfig(kExitAccount);
    config->SetAutoLockTime(42);
    config->SetChattingDlgGeometry("closing");
}

// Runs the tests of this class. The child processes must not come here, or they would start
// children of their own.
int RunUserConfigTests(int argc, char** argv)
{
    TestUserConfig test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_userconfig.moc"
