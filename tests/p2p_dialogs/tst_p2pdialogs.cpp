#include "FakeShellServices.h"
#include "P2pPeers.h"

#include "transfer/P2P_Commands.h"
#include "transfer/P2P_PacketCodec.h"
#include "transfer/P2P_SessionRequest.h"

#include "common/widgets/QSkinButton.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Path = P2pPeers::Path;

// One frame of a peer that follows the handshake by hand.
QByteArray Frame(int number, const QByteArray& body = QByteArray())
{
    QByteArray command;
    QByteArray frame;
    P2P_PacketCodec::CommandBytes(command, number);
    P2P_PacketCodec().Pack(command, body, frame);
    return frame;
}

// Reads frames from a raw peer socket until one of the command arrives; false after the bound.
bool WaitForCommand(QTcpSocket& socket, P2P_PacketCodec& codec, int number, QByteArray* body = nullptr)
{
    QList<QByteArray> payloads;
    return QTest::qWaitFor(
        [&] {
            if (socket.bytesAvailable() > 0)
                codec.ExtractAll(socket.readAll(), false, payloads);
            while (!payloads.isEmpty()) {
                QByteArray command;
                QByteArray rest;
                codec.Unpack(payloads.takeFirst(), command, rest);
                if (P2P_PacketCodec::CommandNumber(command) == number) {
                    if (body)
                        *body = rest;
                    return true;
                }
            }
            return false;
        },
        kWaitMs);
}

// What a hostile sender does once its list is through.
enum class Hostile
{
    ParentName,   // "../evil.txt"
    AbsoluteName, // "/tmp/evil.txt"
    MoreThanListed,
    OversizedBlock,
    EndBeforeAccept,
};

// Keeps the results the sending side writes into its chat room.
class ResultShell : public FakeShellServices
{
public:
    void PostFileSendResult(int kind, quint64 room, const QString& peerName, const QString& listing) override
    {
        results << QStringLiteral("%1 %2 %3 %4")
                       .arg(kind)
                       .arg(room)
                       .arg(peerName, listing.section(QLatin1Char('\n'), 0, 0));
    }
    QStringList results;
};

} // namespace

Q_DECLARE_METATYPE(Hostile)
Q_DECLARE_METATYPE(P2pPeers::Path)

class P2pDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void treeArrives_data();
    void treeArrives();
    void hostileSenderWritesNothingOutside_data();
    void hostileSenderWritesNothingOutside();
    void cancelClosesBothWindows_data();
    void cancelClosesBothWindows();
    void acceptGoesToTheChosenFolder();
    void remainTime_data();
    void remainTime();

private:
    P2pPeers peers_;
    QTemporaryDir source_;
    QTemporaryDir target_;
};

void P2pDialogsTest::initTestCase()
{
    QVERIFY2(peers_.StartService(), qPrintable(peers_.fixture.service.errorString()));
}

void P2pDialogsTest::init()
{
    peers_.Begin();
    QVERIFY(source_.isValid() && target_.isValid());
}

void P2pDialogsTest::cleanup()
{
    QVERIFY(peers_.End());
    for (QTemporaryDir* dir : {&source_, &target_}) {
        QDir(dir->path()).removeRecursively();
        QDir().mkpath(dir->path());
    }
}

void P2pDialogsTest::treeArrives_data()
{
    QTest::addColumn<Path>("path");
    QTest::newRow("direct") << Path::Direct;
    QTest::newRow("relay") << Path::Relay;
}

void P2pDialogsTest::treeArrives()
{
    QFETCH(Path, path);
    const QDir source(source_.path());
    // Nested folders, an empty file, an empty folder, a Hangul name, a name at the length limit,
    // a file that ends on a block boundary (the read after its last block finds the end) followed by
    // another, a hidden file inside a folder (not sent: the walk leaves hidden entries out) and a hidden file
    // chosen on its own (sent), and a name that is already taken in the save folder.
    source.mkpath(QStringLiteral("Docs/A/B"));
    source.mkpath(QStringLiteral("Docs/Empty"));
    WriteRandomFile(source.filePath(QStringLiteral("Docs/A/B/deep.bin")), 5 * 65536 + 7);
    WriteRandomFile(source.filePath(QStringLiteral("Docs/A/empty.txt")), 0);
    WriteRandomFile(source.filePath(QStringLiteral("Docs/A/blocks.bin")), 2 * 65536);
    WriteRandomFile(source.filePath(QStringLiteral("Docs/문서.txt")), 1000);
    WriteRandomFile(source.filePath(QStringLiteral("Docs/.secret")), 12);
    const QString longName = QString(81, QChar(0xD55C)) + QStringLiteral("a");
    WriteRandomFile(source.filePath(QStringLiteral("Docs/") + longName), 33);
    WriteRandomFile(source.filePath(QStringLiteral(".hidden")), 20);
    WriteRandomFile(source.filePath(QStringLiteral("clash.txt")), 40);
    WriteRandomFile(QDir(target_.path()).filePath(QStringLiteral("clash.txt")), 3);
    const QByteArray existing = FileDigest(QDir(target_.path()).filePath(QStringLiteral("clash.txt")));

    ResultShell shell;
    peers_.Connect(path, peers_.OfferSession(),
                   {source.filePath(QStringLiteral("Docs")), source.filePath(QStringLiteral(".hidden")),
                    source.filePath(QStringLiteral("clash.txt"))});
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvDlg && peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(),
                             kWaitMs);
    QVERIFY(peers_.sendDlg);
    QVERIFY(peers_.recvDlg->isVisible() && peers_.sendDlg->isVisible());
    QString error;
    QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer->IsDone() && peers_.sendTransfer->IsDone(), kWaitMs);

    const QDir target(target_.path());
    const QStringList expected = {QStringLiteral(".hidden"),
                                  QStringLiteral("Docs"),
                                  QStringLiteral("Docs/A"),
                                  QStringLiteral("Docs/A/B"),
                                  QStringLiteral("Docs/A/B/deep.bin"),
                                  QStringLiteral("Docs/A/blocks.bin"),
                                  QStringLiteral("Docs/A/empty.txt"),
                                  QStringLiteral("Docs/Empty"),
                                  QStringLiteral("Docs/") + longName,
                                  QStringLiteral("Docs/문서.txt"),
                                  QStringLiteral("clash(1).txt"),
                                  QStringLiteral("clash.txt")};
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(FolderListing(target.path()), sorted);
    for (const QString& file :
         {QStringLiteral("Docs/A/B/deep.bin"), QStringLiteral("Docs/A/blocks.bin"), QStringLiteral("Docs/A/empty.txt"),
          QStringLiteral("Docs/문서.txt"), QStringLiteral("Docs/") + longName, QStringLiteral(".hidden")})
        QCOMPARE(FileDigest(target.filePath(file)), FileDigest(source.filePath(file)));
    QCOMPARE(FileDigest(target.filePath(QStringLiteral("clash(1).txt"))),
             FileDigest(source.filePath(QStringLiteral("clash.txt"))));
    QCOMPARE(FileDigest(target.filePath(QStringLiteral("clash.txt"))), existing);
    // The folders' own sizes count nothing: both bars end at 100.
    QCOMPARE(peers_.recvTransfer->ProgressPercent(), 100);
    QCOMPARE(peers_.sendTransfer->ProgressPercent(), 100);
    QCOMPARE(peers_.sendDlg->findChild<QSkinButton*>(QStringLiteral("cancelButton_"))->text(),
             QStringLiteral("Complete"));
    // The sender reports the transfer into the room it came from, once.
    QCOMPARE(shell.results, QStringList({QStringLiteral("1 7 Mina [Docs]")}));
}

void P2pDialogsTest::hostileSenderWritesNothingOutside_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::newRow("parent in a name") << Hostile::ParentName;
    QTest::newRow("absolute name") << Hostile::AbsoluteName;
    QTest::newRow("more bytes than listed") << Hostile::MoreThanListed;
    QTest::newRow("oversized block") << Hostile::OversizedBlock;
    QTest::newRow("file end before acceptance") << Hostile::EndBeforeAccept;
}

void P2pDialogsTest::hostileSenderWritesNothingOutside()
{
    QFETCH(Hostile, hostile);
    // The save folder is one below the temporary folder; nothing may appear beside it.
    const QString save = QDir(target_.path()).filePath(QStringLiteral("save"));
    QDir().mkpath(save);
    const QString session = QStringLiteral("relay-hostile");
    peers_.receiver->AddSession(0, QStringLiteral("Evil"), session, P2P_SessionRequest::Receiver, QString(), QString(),
                                1, {}, QString());
    QTcpSocket evil;
    P2P_PacketCodec codec;
    evil.connectToHost(QHostAddress::LocalHost, peers_.receiver->ListenPort());
    QVERIFY(evil.waitForConnected(kWaitMs));
    evil.write(Frame(cmd_session_request, session.toUtf8()));
    QVERIFY(WaitForCommand(evil, codec, cmd_session_establish));
    evil.write(Frame(cmd_file_request));
    QVERIFY(WaitForCommand(evil, codec, cmd_file_list_next));

    QByteArray list = "?a.txt|10|1|1|0";
    if (hostile == Hostile::ParentName)
        list = "?../evil.txt|10|1|1|0";
    else if (hostile == Hostile::AbsoluteName)
        list = "?" + QDir(target_.path()).filePath(QStringLiteral("evil.txt")).toUtf8() + "|10|1|1|0";
    else if (hostile == Hostile::OversizedBlock)
        list = "?a.txt|200000|1|1|0";
    evil.write(Frame(cmd_file_list, list));
    if (hostile == Hostile::ParentName || hostile == Hostile::AbsoluteName) {
        QVERIFY(WaitForCommand(evil, codec, cmd_file_request_cancel));
    } else {
        QVERIFY(WaitForCommand(evil, codec, cmd_file_list_next));
        evil.write(Frame(cmd_file_list_end));
        QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
        if (hostile == Hostile::EndBeforeAccept) {
            evil.write(Frame(cmd_file_end));
        } else {
            QString error;
            QVERIFY2(peers_.recvTransfer->Accept(save, error), qPrintable(error));
            QByteArray id;
            QVERIFY(WaitForCommand(evil, codec, cmd_file_get, &id));
            QCOMPARE(id, QByteArray("1"));
            evil.write(Frame(cmd_file_data, QByteArray(hostile == Hostile::MoreThanListed ? 20 : 70000, 'e')));
        }
        QVERIFY(WaitForCommand(evil, codec, cmd_file_request_cancel));
    }
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsCancelled(), kWaitMs);
    QCOMPARE(FolderListing(target_.path())
                 .filter(QRegularExpression(QStringLiteral("^save$|^save/a_\\d+\\.norvane$")))
                 .size(),
             FolderListing(target_.path()).size());
    QVERIFY(!QFileInfo::exists(QDir(save).filePath(QStringLiteral("a.txt"))));
}

void P2pDialogsTest::cancelClosesBothWindows_data()
{
    QTest::addColumn<bool>("bySender");
    QTest::newRow("sender cancels") << true;
    QTest::newRow("receiver cancels") << false;
}

void P2pDialogsTest::cancelClosesBothWindows()
{
    QFETCH(bool, bySender);
    WriteRandomFile(QDir(source_.path()).filePath(QStringLiteral("big.bin")), 64 * 65536);
    peers_.Connect(Path::Direct, peers_.OfferSession(), {QDir(source_.path()).filePath(QStringLiteral("big.bin"))});
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    connect(peers_.recvTransfer, &FileTransfer::sig_Progress, this, [this, bySender](qint64 done) {
        FileTransDlg* window = bySender ? static_cast<FileTransDlg*>(peers_.sendDlg) : peers_.recvDlg;
        if (done > 0 && window && !window->Transfer()->IsCancelled())
            window->OnButtonCancel();
    });
    QString error;
    QVERIFY(peers_.recvTransfer->Accept(target_.path(), error));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.sendDlg.isNull() && peers_.recvDlg.isNull(), kWaitMs);
    // The one who did not cancel was told.
    QCOMPARE(peers_.boxes->texts,
             QStringList({bySender ? QStringLiteral("cancel by sender.") : QStringLiteral("cancel by receiver.")}));
    QVERIFY(!QFileInfo::exists(QDir(target_.path()).filePath(QStringLiteral("big.bin"))));
}

void P2pDialogsTest::acceptGoesToTheChosenFolder()
{
    const QDir target(target_.path());
    target.mkpath(QStringLiteral("Chosen"));
    WriteRandomFile(QDir(source_.path()).filePath(QStringLiteral("a.txt")), 100);
    peers_.Connect(Path::Direct, peers_.OfferSession(), {QDir(source_.path()).filePath(QStringLiteral("a.txt"))});
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvDlg && peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(),
                             kWaitMs);
    // The member takes a moment, then types the folder's path into the chooser, which still shows
    // the folder it started in.
    QElapsedTimer deciding;
    deciding.start();
    qint64 sendClockWhileDeciding = -1;
    WhenModalShows(
        [&deciding](QWidget* modal) {
            return qobject_cast<QFileDialog*>(modal) && modal->isVisible() && deciding.elapsed() >= 30;
        },
        [&](QWidget* modal) {
            sendClockWhileDeciding = peers_.sendTransfer ? peers_.sendTransfer->ElapsedMs() : -1;
            modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(target.filePath(QStringLiteral("Chosen")));
            QMetaObject::invokeMethod(modal, "accept");
        },
        kModalWaitMs);
    peers_.recvDlg->findChild<QSkinButton*>(QStringLiteral("acceptButton_"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsDone(), kWaitMs);
    QCOMPARE(FolderListing(target.path()), QStringList({QStringLiteral("Chosen"), QStringLiteral("Chosen/a.txt")}));
    // Nothing moved while the member decided: the sender's speed does not count that time.
    QCOMPARE(sendClockWhileDeciding, 0);
}

void P2pDialogsTest::remainTime_data()
{
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("hours") << 3725u << "1 hours 2 minutes 5 seconds";
    QTest::newRow("seconds") << 59u << "59 seconds";
    QTest::newRow("minutes") << 60u << "1 minutes 0 seconds";
}

void P2pDialogsTest::remainTime()
{
    QFETCH(quint32, seconds);
    QTEST(FileTransDlg::FormatRemainTime(seconds), "text");
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    P2pDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_p2pdialogs.moc"
