/*
 * Tests the settings shared by all accounts: defaults, the stored form of id, token and password,
 * the autostart entry, and the behaviour with damaged or unwritable files. Setters change the
 * store in memory and the file follows later, so a test that looks at the file flushes first. The
 * expected secrets are built with the reference cipher and not with the code under test. init()
 * gives each test a store that has seen no file, and Reopen() replaces the store to prove that a
 * value outlives it.
 */
#include "ConfigTests.h"
#include "OpenSslEcb.h"

#include "common/foundation/AesCrypto.h"
#include "common/foundation/AutostartEntry.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/GlobalConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The three values below are also sealed inside the fixture file, so changing one of them needs a
// new fixture. The id has 26 bytes, which is under the limit of 31 for a usable key.
const QString kFixtureId = QStringLiteral("fixture.member@example.com");
const QString kFixtureToken = QStringLiteral("fixture-refresh-token-7f3a9c");
const QString kFixturePassword = QStringLiteral("fixture-password-Qw3!");

// The stored form computed with the reference cipher: encrypted, Base64, hexadecimal.
QByteArray ExpectedSealed(const QByteArray& plain)
{
    // The hexadecimal digits spell the Base64 text, not the cipher bytes: "member01" gives 16
    // cipher bytes, 24 Base64 characters and 48 digits.
    return OpenSslEcbEncrypt(AesCrypto::MakeKey(AesCrypto::StoredValueKey), plain).toBase64().toHex();
}

// The encrypted id serves directly as the key for the value, and that result is sealed again under
// the stored-value key. The inner cipher text goes into the outer step as raw bytes, with no
// encoding between.
QByteArray ExpectedSecret(const QString& id, const QString& value)
{
    const QByteArray inner = OpenSslEcbEncrypt(AesCrypto::MakeKey(AesCrypto::InnerValueKey), id.toUtf8());
    return ExpectedSealed(OpenSslEcbEncrypt(inner, value.toUtf8()));
}

QString FixturePath()
{
    // The macro must expand to a string literal, because the compiler joins it with the path that
    // follows.
    return QStringLiteral(NORVANE_TEST_DATA "/fixtures/PALVEX.ini");
}

} // namespace

// config_ points to the store that CreateGlobalConfig() made last. Creating another destroys the
// one before, so a test that replaces the store has to update the pointer too.
class TestGlobalConfig : public QObject
{
    Q_OBJECT

    GlobalConfig* config_ = nullptr;
    // Set by init() and good for the whole test, since reopening leads to the same file.
    QString path_;

    // The file once the store's writes are in.
    const QString& Written() const
    {
        // Without the flush a test could read the file as it was before the last setter.
        config_->Flush();
        return path_;
    }

    // Reads the file past the store, so it shows what was really written. An absent key gives an
    // invalid QVariant, which is how the tests tell removal from an empty value.
    QVariant Raw(const QString& key) const { return RawValue(Written(), QStringLiteral("Option/") + key); }

    // Does not flush by itself. Tests such as secrets() call it right after their setters and rely
    // on the new store to know those values.
    void Reopen() { config_ = CreateGlobalConfig(); }

private slots:
    void init()
    {
        // The first store serves to learn the path and to let old writes finish. Only then can the
        // file be removed for good, and the second Reopen() below makes a store that finds no
        // file.
        Reopen();
        path_ = config_->fileName();
        config_->Flush();             // the last test's values, still on their way, land before the file goes
        if (QFileInfo(path_).isDir()) // left by a failed run of the unwritable-file test
            QDir(path_).removeRecursively();
        QFile::remove(path_);
        // A start entry left by another test would otherwise be found by the ones that check for
        // it.
        RemoveAutostartEntry(QCoreApplication::applicationName());
        Reopen();
    }

    void location()
    {
        QCOMPARE(QFileInfo(path_).fileName(), QStringLiteral("PALVEX.ini"));
        QVERIFY(path_.endsWith(QStringLiteral("/QUORLIND/PALVEX/PALVEX.ini")));
        QCOMPARE(GetGlobalConfig(), config_);
        // With fallbacks on, QSettings would also look in system-wide files, and a missing key
        // might then not read as its default.
        QVERIFY(!config_->fallbacksEnabled());
    }

    void freshDefaults()
    {
        QCOMPARE(config_->GetAutoLogin(), false);
        // The one flag that starts as true, so a getter that returned false for a missing key
        // would fail here.
        QCOMPARE(config_->GetAutoRunOnBoot(), true);
        QCOMPARE(config_->GetPrevExecute(), false);
        QCOMPARE(config_->GetId(), QString());
        QCOMPARE(config_->GetToken(), QString());
        QCOMPARE(config_->GetData(), QString());
        // Reading defaults must not create the file.
        QVERIFY(!QFile::exists(path_));
    }

    void prevExecuteFalseRemovesKey()
    {
        config_->SetPrevExecute(true);
        QCOMPARE(Raw(QStringLiteral("PrevExecute")).toString(), QStringLiteral("true"));
        config_->SetPrevExecute(false);
        // False is stored by removing the key, unlike AutoLogin and AutoRunOnBoot, which write the
        // word false.
        QVERIFY(!Raw(QStringLiteral("PrevExecute")).isValid());
        QVERIFY(!ReadFileBytes(Written()).contains("PrevExecute"));
        QCOMPARE(config_->GetPrevExecute(), false);
    }

    void idStoredForm()
    {
        config_->SetId(QStringLiteral("member01"));
        const QByteArray stored = Raw(QStringLiteral("Id")).toByteArray();
        // Compared byte for byte with the reference, since a change of encoding would make
        // existing files unreadable.
        QCOMPARE(stored, ExpectedSealed("member01"));
        QCOMPARE(stored, stored.toLower());
        Reopen();
        QCOMPARE(config_->GetId(), QStringLiteral("member01"));
    }

    void secrets_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("innerKeySize");
        // The padded size of the id in UTF-8 decides: up to 15 bytes give 16, 16 to 31 give 32,
        // and 32 give 48, which is no AES key size. Three Hangul syllables take 9 bytes, so
        // counting characters would be wrong.
        QTest::newRow("15 bytes") << QString(15, QLatin1Char('a')) << 16;
        QTest::newRow("16 bytes") << QString(16, QLatin1Char('b')) << 32;
        QTest::newRow("31 bytes") << QString(31, QLatin1Char('c')) << 32;
        QTest::newRow("non-ASCII, 9 bytes") << QStringLiteral("김철수") << 16;
        QTest::newRow("32 bytes") << QString(32, QLatin1Char('d')) << 48;
    }

    // Token and password: encrypted with a key derived from the id, then like the id. An id of 32
    // bytes or more gives no valid key: the values are stored empty and read back empty.
    void secrets()
    {
        QFETCH(QString, id);
        QFETCH(int, innerKeySize);
        QCOMPARE(AesCrypto::Encrypt(id.toUtf8(), AesCrypto::InnerValueKey).size(), innerKeySize);
        config_->SetId(id);
        config_->SetToken(kFixtureToken);
        config_->SetData(kFixturePassword);
        Reopen();
        // The sizes go up in steps of 16, so 16 and 32 are the usable ones that can occur; a
        // 24-byte key cannot.
        const bool usable = innerKeySize <= 32;
        QCOMPARE(config_->GetToken(), usable ? kFixtureToken : QString());
        QCOMPARE(config_->GetData(), usable ? kFixturePassword : QString());
        QCOMPARE(Raw(QStringLiteral("Token")).toByteArray(), usable ? ExpectedSecret(id, kFixtureToken) : QByteArray());
        QCOMPARE(Raw(QStringLiteral("Data")).toByteArray(),
                 usable ? ExpectedSecret(id, kFixturePassword) : QByteArray());
    }

    void emptyIdRemovesKeyAndHidesToken()
    {
        config_->SetId(kFixtureId);
        config_->SetToken(kFixtureToken);
        config_->SetId(QString());
        QVERIFY(!Raw(QStringLiteral("Id")).isValid());
        // Clearing the id leaves the token in the file. It cannot be read because its key came
        // from the id.
        QVERIFY(Raw(QStringLiteral("Token")).isValid());
        QCOMPARE(config_->GetToken(), QString());
    }

    void emptyValueRemovesKey()
    {
        config_->SetId(kFixtureId);
        config_->SetToken(kFixtureToken);
        config_->SetData(kFixturePassword);
        config_->SetToken(QString());
        config_->SetData(QString());
        QVERIFY(!Raw(QStringLiteral("Token")).isValid());
        QVERIFY(!Raw(QStringLiteral("Data")).isValid());
    }

    void tokenWithoutIdLeavesFileUnchanged()
    {
        // Puts something into the file first, so that there is content to compare with afterwards.
        config_->SetAutoLogin(true);
        const QByteArray before = ReadFileBytes(Written());
        config_->SetToken(kFixtureToken);
        config_->SetData(kFixturePassword);
        QCOMPARE(ReadFileBytes(Written()), before);
    }

    void changedIdMakesSecretsUnreadable()
    {
        config_->SetId(kFixtureId);
        config_->SetToken(kFixtureToken);
        config_->SetData(kFixturePassword);
        config_->SetId(QStringLiteral("another.member@example.com"));
        // The new id yields a different key, and the old cipher text no longer ends in valid
        // padding. SetId() does not re-encrypt the secrets.
        QCOMPARE(config_->GetToken(), QString());
        QCOMPARE(config_->GetData(), QString());
        config_->SetId(kFixtureId);
        // Going back to the first id makes the token readable again, so the change of id neither
        // erased nor rewrote it.
        QCOMPARE(config_->GetToken(), kFixtureToken);
    }

    void foreignValuesReadEmpty_data()
    {
        QTest::addColumn<QByteArray>("stored");
        // The rows get further one after the other: no digits, digits that give no Base64, a
        // cipher text that is no whole number of blocks, and a well-formed one under a foreign
        // key.
        QTest::newRow("not hexadecimal") << QByteArray("zzzz");
        QTest::newRow("hexadecimal, not Base64") << QByteArray("2a2a2a2a");
        QTest::newRow("Base64 of 20 bytes") << QByteArray(20, 'x').toBase64().toHex();
        QTest::newRow("sealed under another key")
            << AesCrypto::Encrypt("member", QByteArray(32, 'k')).toBase64().toHex();
    }

    void foreignValuesReadEmpty()
    {
        QFETCH(QByteArray, stored);
        config_->SetId(kFixtureId);
        // WriteBytes() stores the bytes as given, without sealing them. The token is checked while
        // the id is still good; with the id spoiled first, the token would read empty for the
        // wrong reason.
        config_->WriteBytes(QStringLiteral("Option"), QStringLiteral("Token"), stored);
        QCOMPARE(config_->GetToken(), QString());
        config_->WriteBytes(QStringLiteral("Option"), QStringLiteral("Id"), stored);
        QCOMPARE(config_->GetId(), QString());
    }

    void emptyNamesWriteNothing()
    {
        // An empty group and an empty key each make the write do nothing, so not even an empty
        // file appears.
        config_->WriteBool(QString(), QStringLiteral("AutoLogin"), true);
        config_->WriteBytes(QStringLiteral("Option"), QString(), "x");
        QVERIFY(!QFile::exists(path_));
    }

    void autoRunOnBoot()
    {
        const QString entry = AutostartEntryPath(QStringLiteral("PALVEX"));
        QVERIFY(config_->SetAutoRunOnBoot(true));
        QCOMPARE(Raw(QStringLiteral("AutoRunOnBoot")).toString(), QStringLiteral("true"));
        const QString text = QString::fromUtf8(ReadFileBytes(entry));
        // The path is compared unescaped, so the test program has to lie in a folder whose name
        // needs no escaping in a desktop entry.
        QVERIFY2(text.contains(QStringLiteral("\nExec=\"%0\"\n").arg(GetModulePath())), qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        // The session shows the program's own icon beside the entry.
        const QString icon =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/program-icon.png");
        QVERIFY2(text.contains(QStringLiteral("\nIcon=%0\n").arg(icon)), qPrintable(text));
        QCOMPARE(QImage(icon).size(), QSize(256, 256));
        QVERIFY(config_->SetAutoRunOnBoot(false));
        // Switching off keeps the key with the value false, because a missing key would read as
        // true. The start entry itself is deleted.
        QCOMPARE(Raw(QStringLiteral("AutoRunOnBoot")).toString(), QStringLiteral("false"));
        QCOMPARE(config_->GetAutoRunOnBoot(), false);
        QVERIFY(!QFile::exists(entry));
    }

    // A start entry that cannot be written is reported, though the choice itself was stored.
    void autoRunOnBootThatCannotBeWritten()
    {
        const QString folder = QFileInfo(AutostartEntryPath(QStringLiteral("PALVEX"))).absolutePath();
        QDir(folder).removeRecursively();
        // A plain file takes the place of the folder, so no entry can be created under that path.
        WriteFileBytes(folder, "not a folder");
        QVERIFY(!config_->SetAutoRunOnBoot(true));
        QVERIFY(config_->LastWriteStored());
        QFile::remove(folder);
        // Here neither folder nor entry exists. Removing what is not there counts as success.
        QVERIFY(config_->SetAutoRunOnBoot(false));
    }

    // A write that cannot reach the file is logged and its values stay in memory, for readers and
    // for the next write, also one that only the flush at the end makes.
    void writeThatDoesNotReachTheFile()
    {
        config_->SetAutoLogin(true);
        QVERIFY(config_->Flush());
        QVERIFY(config_->LastWriteStored());
        QFile::remove(path_);
        // A folder blocks the write even when the tests run as root, which a file without write
        // permission would not.
        QVERIFY(QDir().mkpath(path_)); // a folder where the file belongs
        // The log holds the lines of earlier tests as well, so the check is for one line more and
        // not for a total.
        const int linesBefore = LogText().count(QStringLiteral("settings not written"));
        config_->SetAutoLogin(false);
        QVERIFY(!config_->Flush());
        QVERIFY(!config_->LastWriteStored());
        QCOMPARE(LogText().count(QStringLiteral("settings not written")), linesBefore + 1);
        QCOMPARE(config_->GetAutoLogin(), false);
        config_->SetPrevExecute(true);
        QVERIFY(!config_->Flush());
        // The second failed write adds to the values waiting in memory; AutoLogin from the first
        // is still among them.
        QCOMPARE(config_->GetPrevExecute(), true);
        QVERIFY(QDir(path_).removeRecursively());
        // No setter was called since the folder went away. The flush alone writes both waiting
        // values.
        QVERIFY(config_->Flush());
        QVERIFY(config_->LastWriteStored());
        QCOMPARE(Raw(QStringLiteral("AutoLogin")).toString(), QStringLiteral("false"));
        QCOMPARE(Raw(QStringLiteral("PrevExecute")).toString(), QStringLiteral("true"));
    }

    // Characters of the program path that the session would read as quoting, variables or field
    // codes are escaped.
    void autostartQuoting()
    {
        QVERIFY(WriteAutostartEntry(QStringLiteral("QuoteTest"), QStringLiteral(R"(/opt/a b/$x"`\%y)")));
        const QString text = QString::fromUtf8(ReadFileBytes(AutostartEntryPath(QStringLiteral("QuoteTest"))));
        // Two rules apply in turn. Quoting puts a backslash before $, ", ` and the backslash, then
        // the string rule doubles each backslash: $ becomes \\$ and a single backslash becomes
        // four. The percent sign is doubled so that %y is not taken for a field code.
        QVERIFY2(text.contains(QStringLiteral(R"(Exec="/opt/a b/\\$x\\"\\`\\\\%%y")")), qPrintable(text));
        QVERIFY(RemoveAutostartEntry(QStringLiteral("QuoteTest")));
        // The second removal finds nothing and still reports success.
        QVERIFY(RemoveAutostartEntry(QStringLiteral("QuoteTest")));
    }

    // Every sign-in stores the start entry again; one that holds the same text is left as it is, with
    // its icon (writing syncs the file to the disk, which may take seconds on a busy one); another
    // entry replaces it.
    void autostartRewrittenOnlyWhenChanged()
    {
        const QString name = QStringLiteral("RewriteTest");
        const QString path = AutostartEntryPath(name);
        const QString icon =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/program-icon.png");
        QVERIFY(WriteAutostartEntry(name, QStringLiteral("/opt/one")));
        // A file that is replaced by a new one gets another inode, so equal numbers mean that it
        // was left alone. Zero is ruled out first, because two zeros would pass for an unchanged
        // file.
        const quint64 first = Inode(path);
        const quint64 iconFirst = Inode(icon);
        QVERIFY(first != 0 && iconFirst != 0);
        QVERIFY(WriteAutostartEntry(name, QStringLiteral("/opt/one")));
        QCOMPARE(Inode(path), first);
        QCOMPARE(Inode(icon), iconFirst); // the entry's icon, written for it
        QVERIFY(WriteAutostartEntry(name, QStringLiteral("/opt/two")));
        QVERIFY(Inode(path) != first);
        QVERIFY(QString::fromUtf8(ReadFileBytes(path)).contains(QStringLiteral("\nExec=\"/opt/two\"\n")));
        QVERIFY(RemoveAutostartEntry(name));
    }

    // A file written by an earlier build reads with the same values and is written back byte for byte.
    void fixtureRoundTrip()
    {
        const QByteArray fixture = ReadFileBytes(FixturePath());
        QVERIFY(!fixture.isEmpty());
        WriteFileBytes(path_, fixture);
        // A new store has to be made, as the current one was opened before the fixture was in
        // place.
        Reopen();
        QCOMPARE(config_->GetId(), kFixtureId);
        QCOMPARE(config_->GetToken(), kFixtureToken);
        QCOMPARE(config_->GetData(), kFixturePassword);
        QCOMPARE(config_->GetAutoLogin(), true);
        QCOMPARE(config_->GetAutoRunOnBoot(), false);
        QCOMPARE(config_->GetPrevExecute(), true);
        QFile::remove(path_);
        Reopen();
        // The id comes first because both secrets are encrypted with it. The cipher uses no random
        // start value, so equal input gives equal bytes and the whole file can be compared.
        config_->SetId(kFixtureId);
        config_->SetData(kFixturePassword);
        config_->SetToken(kFixtureToken);
        config_->SetAutoLogin(true);
        config_->SetAutoRunOnBoot(false);
        config_->SetPrevExecute(true);
        QCOMPARE(ReadFileBytes(Written()), fixture);
    }

    void privateFile()
    {
        config_->SetAutoLogin(true);
        QCOMPARE(FileMode(Written()), 0600);
        QCOMPARE(FileMode(QFileInfo(Written()).absolutePath()), 0700);
        config_->SetAutoLogin(false);
        QCOMPARE(FileMode(Written()), 0600);
        // Opens the file to others. No setter follows, so reopening and flushing must be enough to
        // bring the mode back to 0600.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        Reopen();
        QCOMPARE(FileMode(Written()), 0600);
        // The pattern and the hidden flag would also show a lock or temporary file left beside the
        // settings.
        QCOMPARE(QDir(QFileInfo(path_).absolutePath())
                     .entryList({QStringLiteral("PALVEX.ini*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("PALVEX.ini")});
    }

    void corruptFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<bool>("autoLogin");
        QByteArray noise("[Opt\n");
        // 131 is odd, so each run of 256 steps yields every byte value once. The noise covers
        // control characters and high bytes, yet is the same in each run.
        for (int i = 0; i < 600; ++i)
            noise += char((i * 131 + 7) % 256);
        const QByteArray fixture = ReadFileBytes(FixturePath());
        QTest::newRow("broken section and noise") << noise << true << false;
        QTest::newRow("truncated in a section name") << fixture.left(4) << true << false;
        // Cut inside the "Data" value: the keys before it stay readable, the rest read as absent.
        QTest::newRow("truncated fixture") << fixture.left(fixture.indexOf("Data=") + 20) << false << true;
        // These lines are well-formed as a file, so nothing is logged; the values just cannot be
        // used, and AutoLogin=maybe reads false.
        QTest::newRow("broken values") << QByteArray(
                                              "[Option]\nId=@ByteArray(\nToken=\"unterminated\nAutoLogin=maybe\n")
                                       << false << false;
    }

    void corruptFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, logged);
        QFETCH(bool, autoLogin);
        WriteFileBytes(path_, content);
        const int linesBefore = LogText().count(QStringLiteral("damaged settings file"));
        Reopen();
        QCOMPARE(config_->GetAutoLogin(), autoLogin);
        QCOMPARE(config_->GetToken(), QString());
        QCOMPARE(config_->GetData(), QString());
        QCOMPARE(LogText().count(QStringLiteral("damaged settings file")) > linesBefore, logged);
        // A damaged file must not block later writes: the opposite of what was read is stored and
        // has to survive a reopening.
        config_->SetAutoLogin(!autoLogin);
        Reopen();
        QCOMPARE(config_->GetAutoLogin(), !autoLogin);
    }

    void secretsNeverInClear_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("usable id") << kFixtureId;
        // 40 bytes give an encrypted id of 48, which is no key. The secrets must then be dropped
        // rather than stored as they are.
        QTest::newRow("id without a key") << QString(40, QLatin1Char('i'));
    }

    void secretsNeverInClear()
    {
        QFETCH(QString, id);
        config_->SetId(id);
        config_->SetData(kFixturePassword);
        config_->SetToken(kFixtureToken);
        for (const QString& secret : {kFixtureToken, kFixturePassword}) {
            // Looks for the plain text in the files and in the log, since an error message could
            // give a secret away as well.
            QCOMPARE(FilesHolding(secret), QStringList());
            QVERIFY(!LogText().contains(secret));
        }
    }

    void replacedObjectIsReleased()
    {
        // QPointer turns null when its object is destroyed, so it can be asked safely after the
        // replacement, which a plain pointer could not.
        QPointer<GlobalConfig> first = GetGlobalConfig();
        GlobalConfig* second = CreateGlobalConfig();
        QVERIFY(first.isNull());
        QCOMPARE(GetGlobalConfig(), second);
        config_ = second;
    }
};

// Called with the arguments of the program, so that Qt Test's own options, such as the name of a
// single test, work here too.
int RunGlobalConfigTests(int argc, char** argv)
{
    TestGlobalConfig test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_globalconfig.moc"
