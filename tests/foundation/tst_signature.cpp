/*
 * Runs the signature check and the version reader over small program files from the test data
 * folder, some used as they are and some damaged on purpose. EditedCopy changes a fixture in
 * memory and writes it to a temporary folder, so the originals stay untouched. The direct check
 * gets its CA file as an argument, while the program's own check takes it from a registry value
 * that the test sets and removes.
 */
#include "TestRegistry.h"

#include "common/foundation/DataExchange.h"
#include "common/foundation/FileNameHelpers.h"
#include "platform/Authenticode.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// NORVANE_TEST_DATA is a string literal from the build, joined to "/data/" at compile time.
QString Fixture(const char* name)
{
    return QStringLiteral(NORVANE_TEST_DATA "/data/") + QLatin1String(name);
}

QString TestCa()
{
    return Fixture("test-ca.pem");
}

// A copy of a fixture changed by `edit`, in a folder that lives as long as the test object.
QString EditedCopy(QTemporaryDir& dir, const char* fixture, const std::function<void(QByteArray&)>& edit)
{
    QFile in(Fixture(fixture));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = in.readAll();
    edit(bytes);
    // The copy keeps the fixture's name, so a later edit of the same fixture overwrites it;
    // opening with WriteOnly cuts off the old content.
    const QString path = dir.filePath(QString::fromLatin1(fixture));
    QFile out(path);
    // A short write counts as a failure, or a test could take a cut file for the damage it meant
    // to make.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

class TestSignature : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("error");
        QTest::newRow("signed, test CA trusted") << Fixture("signed.exe") << TestCa() << true << QString();
        // The same file as in the row above: without the CA the result turns to untrusted, so
        // trust comes from the CA given and not from the file.
        QTest::newRow("signed, CA not trusted")
            << Fixture("signed.exe") << QString() << false << "signer is not trusted";
        QTest::newRow("tampered") << Fixture("tampered.exe") << TestCa() << false << "image digest differs";
        QTest::newRow("unsigned") << Fixture("unsigned.exe") << TestCa() << false << "no signature";
        QTest::newRow("foreign chain") << Fixture("untrusted.exe") << TestCa() << false << "signer is not trusted";
        QTest::newRow("not a PE file") << Fixture("make_pe.py") << TestCa() << false << "not a PE file";
        // A file that can't be opened gives the same error as one of the wrong format.
        QTest::newRow("missing file") << Fixture("missing.exe") << TestCa() << false << "not a PE file";
        QTest::newRow("unreadable CA file")
            << Fixture("signed.exe") << Fixture("missing.pem") << false << "signer is not trusted";
    }
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(QString, ca);
        QFETCH(bool, valid);
        QFETCH(QString, error);
        const AuthenticodeResult result = VerifyAuthenticode(file, ca);
        QCOMPARE(result.valid, valid);
        QCOMPARE(result.error, error);
        // The signer's names are compared for the valid row alone; the other rows fix just the
        // verdict and the error text.
        if (valid) {
            QCOMPARE(result.signerCommonName, QStringLiteral("Norvane Test Publisher"));
            QCOMPARE(result.signerSubject, QStringLiteral("CN=Norvane Test Publisher,O=Norvane Tests"));
        }
    }

    void damagedFilesFailClosed_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("truncated signature") << 0;
        QTest::newRow("trailing data") << 1;
        QTest::newRow("signature byte flipped") << 2;
        QTest::newRow("header checksum changed") << 3;
    }
    void damagedFilesFailClosed()
    {
        QFETCH(int, edit);
        // Each row starts from a fresh copy of the valid file, so its one edit is the sole reason
        // for a changed result.
        const QString path = EditedCopy(dir_, "signed.exe", [edit](QByteArray& b) {
            switch (edit) {
            case 0:
                b.chop(100);
                break;
            case 1:
                b.append("appended");
                break;
            case 2:
                // XOR with a value other than zero always changes the byte, whatever it was.
                b[b.size() - 40] = char(b[b.size() - 40] ^ 0x55);
                break;
            default:
                // The PE header is taken to start at 0x40. Its 4-byte signature and 20-byte file
                // header make 24, and the checksum lies 64 bytes into the optional header, so this
                // is byte 64 + 24 + 64 = 152.
                b[0x40 + 24 + 64] = char(b[0x40 + 24 + 64] ^ 0x01);
                break;
            }
        });
        QVERIFY(!path.isEmpty());
        const AuthenticodeResult result = VerifyAuthenticode(path, TestCa());
        // Edits 0 to 2 must be rejected; edit 3 passes here and is decided below.
        QVERIFY2(!result.valid || edit == 3, qPrintable(result.error));
        // The checksum is outside the image digest, as on Windows: editing it keeps the signature.
        if (edit == 3)
            QVERIFY(result.valid);
    }

    void programCheckUsesConfiguredCa()
    {
        const auto key = OpenRegistryKey(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Larkspin\\%1").arg(QCoreApplication::applicationName()));
        // A value left by an earlier run would make the first check pass, so the test starts
        // without one.
        key->remove(QStringLiteral("CodeSigningCaFile"));
        QVERIFY(!VerifyFileSignature(Fixture("signed.exe")));
        key->setValue(QStringLiteral("CodeSigningCaFile"), TestCa());
        // The same file is now accepted in the same process, so the setting takes effect without a
        // restart.
        QVERIFY(VerifyFileSignature(Fixture("signed.exe")));
        QVERIFY(!VerifyFileSignature(Fixture("tampered.exe")));
        QVERIFY(!VerifyFileSignature(Fixture("unsigned.exe")));
        key->remove(QStringLiteral("CodeSigningCaFile"));
    }

    void fileVersion()
    {
        QCOMPARE(GetFileVersionText(Fixture("unsigned.exe")), QStringLiteral("1.2.3.4"));
        QCOMPARE(GetFileVersionText(Fixture("signed.exe")), QStringLiteral("1.2.3.4"));
        QCOMPARE(GetFileVersionText(Fixture("make_pe.py")), QString());
        QCOMPARE(GetFileVersionText(QString()), QString());
        // For the running program the reader must give the version set here.
        QCoreApplication::setApplicationVersion(QStringLiteral("3.6.3.6"));
        QCOMPARE(GetFileVersionText(QCoreApplication::applicationFilePath()), QStringLiteral("3.6.3.6"));
    }

    void versionResourceOutOfBounds()
    {
        // Point the resource directory far outside the file: no version, no crash.
        const QString path = EditedCopy(dir_, "unsigned.exe", [](QByteArray& b) {
            // Offset of the resource entry in a PE32 header: 64 to the header, 4 for the
            // signature, 20 for the file header, 96 to the data directories and 2 entries of 8
            // bytes, 200 in all. Addresses are little-endian, so 0x7F in the second byte makes it
            // at least 0x7F00.
            const int resourceEntry = 0x40 + 4 + 20 + 96 + 2 * 8;
            b[resourceEntry + 1] = char(0x7F);
        });
        QCOMPARE(GetFileVersionText(path), QString());
    }
};

NORVANE_REGISTER_TEST(TestSignature);

#include "tst_signature.moc"
