/*
 * Runs file transfers with their windows and message boxes inside one process and checks the
 * files, texts and states they leave. Some tests let a sending and a receiving peer of the
 * P2pPeers fixture meet; others put a hand-written sender on a raw socket, which can break the
 * protocol at a chosen step. Both kinds first wait until the receiving transfer awaits acceptance,
 * accept it, and then follow it through the fixture's pointers, which turn null when a window or
 * transfer is gone. The fixture and the two temporary folders are shared by the tests, so init()
 * and cleanup() start and end the peers and empty the folders around each row.
 */
#include "FakeShellServices.h"
#include "P2pPeers.h"

#include "transfer/P2P_Commands.h"
#include "transfer/P2P_PacketCodec.h"
#include "transfer/P2P_SessionRequest.h"

#include "common/foundation/Log.h"
#include "common/foundation/Logger.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

using Path = P2pPeers::Path;

// One frame of a peer that follows the handshake by hand.
QByteArray Frame(int number, const QByteArray& body = QByteArray())
{
    // The command number is turned into its byte form first, because Pack() takes bytes. Commands
    // without a payload leave body empty.
    QByteArray command;
    QByteArray frame;
    P2P_PacketCodec::CommandBytes(command, number);
    P2P_PacketCodec().Pack(command, body, frame);
    return frame;
}

// Reads frames from a raw peer socket until one of the command arrives; false after the bound.
bool WaitForCommand(QTcpSocket& socket, P2P_PacketCodec& codec, int number, QByteArray* body = nullptr)
{
    // This list lives for one call, so frames that were read behind the wanted one are lost when
    // the call returns. Wait for commands in the order they arrive, and not for two that may come
    // in one read.
    QList<QByteArray> payloads;
    // The event loop turns between two calls of the lambda. The receiving side runs in the same
    // process and gets to read and answer only then.
    return QTest::qWaitFor(
        [&] {
            if (socket.bytesAvailable() > 0)
                codec.ExtractAll(socket.readAll(), false, payloads);
            // Frames of other commands are taken off the list and dropped on the way to the wanted
            // one.
            while (!payloads.isEmpty()) {
                QByteArray command;
                QByteArray rest;
                codec.Unpack(payloads.takeFirst(), command, rest);
                if (P2P_PacketCodec::CommandNumber(command) == number) {
                    // The caller's body is written on a match alone, so after a failed wait it
                    // still holds its old value.
                    if (body)
                        *body = rest;
                    return true;
                }
            }
            return false;
        },
        kWaitMs);
}

// A sending peer written by hand: it connects to the receiving manager, completes the handshake
// and the request, and then says what the test makes it say.
class RawSender
{
public:
    // Each step needs the one before: the session is known to the receiver, then the connection,
    // the session request and the file request follow. A constructor cannot use QVERIFY, so the
    // outcome is kept in connected, which the tests check next.
    RawSender(P2pPeers& peers, const QString& session)
    {
        // The name given here comes back in the receiver's messages, as in "The connection with
        // Evil was lost."
        peers.receiver->AddSession(0, QStringLiteral("Evil"), session, P2P_SessionRequest::Receiver, QString(),
                                   QString(), 1, {}, QString());
        socket.connectToHost(QHostAddress::LocalHost, peers.receiver->ListenPort());
        // This blocks without turning the event loop. The system completes a connection to a
        // listening socket by itself, so the receiver need not run yet.
        connected = socket.waitForConnected(kWaitMs);
        socket.write(Frame(cmd_session_request, session.toUtf8()));
        // Once a step has failed, the && skips the later waits, so a broken handshake costs one
        // time bound and not several.
        connected = connected && Wait(cmd_session_establish);
        socket.write(Frame(cmd_file_request));
        connected = connected && Wait(cmd_file_list_next);
    }
    // Sends the list as one chunk, then its end; true once the receiver asked for more after it.
    bool List(const QByteArray& list)
    {
        // The chunk's answer must be awaited before the end is sent. Nothing is awaited after the
        // end, since what follows depends on the test: an acceptance, a refusal or a box.
        socket.write(Frame(cmd_file_list, list));
        if (!Wait(cmd_file_list_next))
            return false;
        socket.write(Frame(cmd_file_list_end));
        return true;
    }
    // One codec serves every wait on this connection, so whatever it keeps about the stream
    // carries over from one call to the next.
    bool Wait(int number, QByteArray* body = nullptr) { return WaitForCommand(socket, codec, number, body); }
    void Send(int number, const QByteArray& body = QByteArray()) { socket.write(Frame(number, body)); }

    // Open to the tests, which also write bytes that are no frame or close the connection from
    // this end.
    QTcpSocket socket;
    P2P_PacketCodec codec;
    // True when the whole handshake went through, up to the receiver's request for the list.
    bool connected = false;
};

// The text of the receiving window's status line, whole.
QString StatusLine(FileTransDlg* window)
{
    // The label is found by its object name. A renamed label gives a null pointer here, not a
    // failed comparison.
    return window->findChild<QLabel*>(QStringLiteral("infoLabel_"))->toolTip();
}

// The caption tells how a transfer ended: "Complete" after success, "Close" when it stopped early
// and the window stays for the member to read.
QString ButtonText(FileTransDlg* window)
{
    return window->findChild<QSkinButton*>(QStringLiteral("cancelButton_"))->text();
}

// Answers the folder chooser with folder.
void ChooseFolderWhenAsked(const QString& folder)
{
    // Must be called before the chooser opens. The folder is captured by value because the lambda
    // runs after this function has returned.
    WhenModalShows<QFileDialog>([folder](QFileDialog* chooser) {
        chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(folder);
        // QFileDialog::accept() is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
}

// How a box of a transfer window is open when the peer's cancel comes.
enum class OpenBox
{
    AcceptRefused,     // the receiving member pressed Accept; the folder has no room
    AutoAcceptRefused, // the same, accepted automatically
    SessionEnds,       // the same, and the session ends under it (signing out)
    SizeError,         // the sender's "file size error." while the receiver cancels
};

// What a hostile sender does once its list is through.
enum class Hostile
{
    ParentName,   // "../evil.txt"
    AbsoluteName, // "/tmp/evil.txt"
    // 20 bytes for a file listed with 10.
    MoreThanListed,
    // 70000 bytes in one block of a file listed with 200000, so the block is too large while the
    // file's size is not yet exceeded.
    OversizedBlock,
    // cmd_file_end arrives while the member has not accepted anything.
    EndBeforeAccept,
};

// Keeps the results the sending side writes into its chat room.
class ResultShell : public FakeShellServices
{
public:
    void PostFileSendResult(int kind, quint64 room, const QString& peerName, const QString& listing) override
    {
        // The two strings go into one arg() call, so a "%1" inside a name would not be replaced by
        // the listing. Only the listing's first line is kept, which gives for example "1 7 Mina
        // [Docs]".
        results << QStringLiteral("%1 %2 %3 %4")
                       .arg(kind)
                       .arg(room)
                       .arg(peerName, listing.section(QLatin1Char('\n'), 0, 0));
    }
    QStringList results;
};

} // namespace

// The data columns store these types in a QVariant. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Hostile)
Q_DECLARE_METATYPE(OpenBox)
Q_DECLARE_METATYPE(P2pPeers::Path)

class P2pDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once and init() and cleanup() around every row. A slot ending
    // in _data fills the rows for the slot of the same name.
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
    void peerCancelOverAnOpenBox_data();
    void peerCancelOverAnOpenBox();
    void refusedStreamEndsTheTransfer_data();
    void refusedStreamEndsTheTransfer();
    void shortFileIsNotCompleted_data();
    void shortFileIsNotCompleted();
    void receivedNamesAreCleaned();
    void stallIsShown();
    void junkFloodIsOneLogLine();
    void remainTime_data();
    void remainTime();

private:
    P2pPeers peers_;
    // source_ holds the files that are offered, target_ is the receiver's side. Both keep their
    // paths for the whole run; only their contents go between rows.
    QTemporaryDir source_;
    QTemporaryDir target_;
};

void P2pDialogsTest::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, so the service's own error text is
    // the one to show.
    QVERIFY2(peers_.StartService(), qPrintable(peers_.fixture.service.errorString()));
}

void P2pDialogsTest::init()
{
    peers_.Begin();
    QVERIFY(source_.isValid() && target_.isValid());
}

void P2pDialogsTest::cleanup()
{
    // The peers end before the folders are emptied, so no transfer is still using files in them.
    // On failure QVERIFY returns and the folders stay as they are.
    QVERIFY(peers_.End());
    for (QTemporaryDir* dir : {&source_, &target_}) {
        // The folder is removed and made again at the same path, so the QTemporaryDir object stays
        // usable and still removes it at the end.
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
    // 327687 bytes: five full blocks and a last one of 7 bytes.
    WriteRandomFile(source.filePath(QStringLiteral("Docs/A/B/deep.bin")), 5 * 65536 + 7);
    WriteRandomFile(source.filePath(QStringLiteral("Docs/A/empty.txt")), 0);
    WriteRandomFile(source.filePath(QStringLiteral("Docs/A/blocks.bin")), 2 * 65536);
    WriteRandomFile(source.filePath(QStringLiteral("Docs/문서.txt")), 1000);
    WriteRandomFile(source.filePath(QStringLiteral("Docs/.secret")), 12);
    // 82 characters, but 81 * 3 + 1 = 244 bytes in UTF-8, since each Hangul syllable takes three.
    const QString longName = QString(81, QChar(0xD55C)) + QStringLiteral("a");
    WriteRandomFile(source.filePath(QStringLiteral("Docs/") + longName), 33);
    WriteRandomFile(source.filePath(QStringLiteral(".hidden")), 20);
    WriteRandomFile(source.filePath(QStringLiteral("clash.txt")), 40);
    WriteRandomFile(QDir(target_.path()).filePath(QStringLiteral("clash.txt")), 3);
    // Taken before the transfer, so that the comparison at the end shows the member's own file was
    // left alone.
    const QByteArray existing = FileDigest(QDir(target_.path()).filePath(QStringLiteral("clash.txt")));

    ResultShell shell;
    peers_.Connect(path, peers_.OfferSession(),
                   {source.filePath(QStringLiteral("Docs")), source.filePath(QStringLiteral(".hidden")),
                    source.filePath(QStringLiteral("clash.txt"))});
    // The pointers are tested first because the macro evaluates this again and again, starting
    // before the window exists.
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvDlg && peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(),
                             kWaitMs);
    QVERIFY(peers_.sendDlg);
    QVERIFY(peers_.recvDlg->isVisible() && peers_.sendDlg->isVisible());
    QString error;
    // Called on the transfer itself, so no folder chooser opens in this test.
    QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    // Each side finds its own end, so both are awaited; one being done does not mean the other is.
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer->IsDone() && peers_.sendTransfer->IsDone(), kWaitMs);

    const QDir target(target_.path());
    // Docs/.secret is missing here on purpose, while .hidden is present because it was chosen
    // itself.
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
    // The list above is not in sorted order: the long name begins with U+D55C and so sorts behind
    // 문서.txt, which begins with U+BB38.
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(FolderListing(target.path()), sorted);
    for (const QString& file :
         {QStringLiteral("Docs/A/B/deep.bin"), QStringLiteral("Docs/A/blocks.bin"), QStringLiteral("Docs/A/empty.txt"),
          QStringLiteral("Docs/문서.txt"), QStringLiteral("Docs/") + longName, QStringLiteral(".hidden")})
        QCOMPARE(FileDigest(target.filePath(file)), FileDigest(source.filePath(file)));
    // The arriving file gives way and takes the number; the one already in the folder keeps its
    // name and content.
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
    RawSender evil(peers_, QStringLiteral("relay-hostile"));
    QVERIFY(evil.connected);

    // An entry is a '?' followed by name, size, 1 for a file or 0 for a folder, id and parent id,
    // separated by '|'. Parent 0 is the save folder itself. This one is a.txt with 10 bytes and id
    // 1.
    QByteArray list = "?a.txt|10|1|1|0";
    if (hostile == Hostile::ParentName)
        list = "?../evil.txt|10|1|1|0";
    else if (hostile == Hostile::AbsoluteName)
        list = "?" + QDir(target_.path()).filePath(QStringLiteral("evil.txt")).toUtf8() + "|10|1|1|0";
    else if (hostile == Hostile::OversizedBlock)
        list = "?a.txt|200000|1|1|0";
    // The answer to a refused name is the cancel awaited below. List() would read and drop that
    // frame while it waits for cmd_file_list_next.
    if (hostile == Hostile::ParentName || hostile == Hostile::AbsoluteName) {
        evil.Send(cmd_file_list, list);
    } else {
        QVERIFY(evil.List(list));
        QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
        if (hostile == Hostile::EndBeforeAccept) {
            evil.Send(cmd_file_end);
        } else {
            QString error;
            QVERIFY2(peers_.recvTransfer->Accept(save, error), qPrintable(error));
            QByteArray id;
            // The receiver asks for a file by its id, sent as text, and data is expected only
            // after that.
            QVERIFY(evil.Wait(cmd_file_get, &id));
            QCOMPARE(id, QByteArray("1"));
            evil.Send(cmd_file_data, QByteArray(hostile == Hostile::MoreThanListed ? 20 : 70000, 'e'));
        }
    }
    // Every row ends the same way: the receiver tells the peer that it cancels, and its own
    // transfer counts as cancelled.
    QVERIFY(evil.Wait(cmd_file_request_cancel));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsCancelled(), kWaitMs);
    if (hostile == Hostile::ParentName || hostile == Hostile::AbsoluteName) {
        // The member reads which name was refused, and why.
        QTRY_COMPARE_WITH_TIMEOUT(peers_.boxes->texts.size(), 1, kWaitMs);
        // The name lies between the leading '?' and the first '|'. For "?../evil.txt|10|1|1|0" the
        // bar is at index 12, so 11 bytes are taken from index 1.
        const QString name = QString::fromUtf8(list.mid(1, list.indexOf('|') - 1));
        QVERIFY2(peers_.boxes->texts[0].contains(QLatin1Char('"') + name + QStringLiteral("\": the name holds")),
                 qPrintable(peers_.boxes->texts[0]));
    }
    // The entries that may exist are counted against all entries: the save folder and a temporary
    // file in it. An evil.txt beside save would make it 1 against 2.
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
    // 64 blocks, so that there is still data to come when the first progress signal triggers the
    // cancel.
    WriteRandomFile(QDir(source_.path()).filePath(QStringLiteral("big.bin")), 64 * 65536);
    peers_.Connect(Path::Direct, peers_.OfferSession(), {QDir(source_.path()).filePath(QStringLiteral("big.bin"))});
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    // The receiver's progress is the trigger in both rows; only the window that cancels differs.
    // Both windows live in this process, so the sender's can be reached directly.
    connect(peers_.recvTransfer, &FileTransfer::sig_Progress, this, [this, bySender](qint64 done) {
        FileTransDlg* window = bySender ? static_cast<FileTransDlg*>(peers_.sendDlg) : peers_.recvDlg;
        // Waits until bytes have arrived, and the IsCancelled() test keeps later progress signals
        // from cancelling a second time.
        if (done > 0 && window && !window->Transfer()->IsCancelled())
            window->OnButtonCancel();
    });
    QString error;
    QVERIFY(peers_.recvTransfer->Accept(target_.path(), error));
    // The pointers turn null when the windows are destroyed, so this waits for both to be gone and
    // not just hidden.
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
    // Starts at -1, so a chooser that was never answered fails the comparison with 0 at the end.
    qint64 sendClockWhileDeciding = -1;
    WhenModalShows(
        [&deciding](QWidget* modal) {
            // At least 30 ms must pass while the chooser is open; a sending clock that was already
            // running would then show more than 0.
            return qobject_cast<QFileDialog*>(modal) && modal->isVisible() && deciding.elapsed() >= 30;
        },
        [&](QWidget* modal) {
            // Read before the chooser is accepted, because the transfer starts after that.
            sendClockWhileDeciding = peers_.sendTransfer ? peers_.sendTransfer->ElapsedMs() : -1;
            modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(target.filePath(QStringLiteral("Chosen")));
            QMetaObject::invokeMethod(modal, "accept");
        },
        kModalWaitMs);
    // The watcher above has to be in place before this click, since the click is what brings up
    // the chooser.
    peers_.recvDlg->findChild<QSkinButton*>(QStringLiteral("acceptButton_"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsDone(), kWaitMs);
    QCOMPARE(FolderListing(target.path()), QStringList({QStringLiteral("Chosen"), QStringLiteral("Chosen/a.txt")}));
    // Nothing moved while the member decided: the sender's speed does not count that time.
    QCOMPARE(sendClockWhileDeciding, 0);
}

void P2pDialogsTest::peerCancelOverAnOpenBox_data()
{
    QTest::addColumn<OpenBox>("open");
    QTest::newRow("accept refused, sender cancels") << OpenBox::AcceptRefused;
    QTest::newRow("automatic accept refused, sender cancels") << OpenBox::AutoAcceptRefused;
    QTest::newRow("accept refused, session ends") << OpenBox::SessionEnds;
    QTest::newRow("size error, receiver cancels") << OpenBox::SizeError;
}

void P2pDialogsTest::peerCancelOverAnOpenBox()
{
    QFETCH(OpenBox, open);
    // Boxes stay open until the test answers them.
    peers_.boxes.reset();
    std::unique_ptr<RawSender> evil;
    std::function<void()> peerCancels;
    // The first box stays open; the peer's cancel comes meanwhile and its box opens over the first.
    QStringList texts;
    // Turns null when the box is destroyed, which is how the end of the test knows that the window
    // took its box along.
    QPointer<MsgBox> first;
    const auto armBoxes = [&] {
        WhenBoxShows([&](MsgBox* box) {
            first = box;
            texts << MsgBoxText(box);
            // Called while the first box is still open, which is the situation under test.
            // peerCancels must therefore be set before armBoxes().
            peerCancels();
            // When the session itself ends there is no message from the peer, so no second box is
            // awaited.
            if (open == OpenBox::SessionEnds)
                return;
            // The first box is still modal and would match by type alone, so it is excluded by its
            // address.
            WhenModalShows([&first](QWidget* modal) { return qobject_cast<MsgBox*>(modal) && modal != first; },
                           [&texts](QWidget* modal) {
                               texts << MsgBoxText(static_cast<MsgBox*>(modal));
                               static_cast<MsgBox*>(modal)->done(QMessageBox::Ok);
                           },
                           kModalWaitMs);
        });
    };
    QPointer<FileTransDlg> window; // the one whose box is open
    QString firstText;
    QString peerText;
    if (open == OpenBox::SizeError) {
        const QDir source(source_.path());
        // Offered with 1000 bytes and rewritten with 2000 once the list has arrived, so the size
        // no longer agrees when the file is to be sent.
        WriteRandomFile(source.filePath(QStringLiteral("changes.bin")), 1000);
        // Still moving when the receiver cancels.
        WriteRandomFile(source.filePath(QStringLiteral("big.bin")), 768 * FileTransfer::BlockSize);
        peers_.Connect(Path::Direct, peers_.OfferSession(),
                       {source.filePath(QStringLiteral("changes.bin")), source.filePath(QStringLiteral("big.bin"))});
        QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
        WriteRandomFile(source.filePath(QStringLiteral("changes.bin")), 2000);
        // The size error shows at the sender, so here the receiver is the peer that cancels; in
        // the other rows it is the other way round.
        window = peers_.sendDlg;
        firstText = QStringLiteral("file size error.");
        peerText = QStringLiteral("cancel by receiver.");
        peerCancels = [this] { peers_.recvDlg->OnButtonCancel(); };
        armBoxes();
        QString error;
        QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    } else {
        evil = std::make_unique<RawSender>(peers_, QStringLiteral("relay-box"));
        QVERIFY(evil->connected);
        QTRY_VERIFY_WITH_TIMEOUT(peers_.recvDlg, kWaitMs);
        window = peers_.recvDlg;
        // The size listed below is 2^62 bytes, which still fits a signed 64-bit number.
        firstText = QStringLiteral("There is not enough free space in the folder.");
        peerText = QStringLiteral("cancel by sender.");
        if (open == OpenBox::SessionEnds)
            peerCancels = [this] { peers_.receiver.reset(); };
        else
            peerCancels = [&evil] { evil->Send(cmd_file_request_cancel); };
        // The chooser is answered here; the box that armBoxes() waits for is the refusal that
        // follows the choice of folder.
        ChooseFolderWhenAsked(target_.path());
        armBoxes();
        const bool automatic = open == OpenBox::AutoAcceptRefused;
        // The box has to be ticked before the list ends, as that is when an automatic acceptance
        // takes place.
        if (automatic)
            peers_.recvDlg->findChild<QSkinCheckButton*>(QStringLiteral("autoAcceptCheck_"))->setChecked(true);
        // More than any disk holds.
        QVERIFY(evil->List("?huge.bin|4611686018427387904|1|1|0"));
        if (!automatic) {
            QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
            // The click comes from the event loop, so this function goes on to set its time bound
            // below even though a modal box opens out of the click.
            QTimer::singleShot(0, peers_.recvDlg->findChild<QSkinButton*>(QStringLiteral("acceptButton_")),
                               &QAbstractButton::click);
        }
    }
    // Without this, a window that had already gone, or was never there, would pass the wait for
    // null below.
    QVERIFY(window);
    // A window that never closes its first box is a fault; the bound only keeps the test from hanging.
    bool firstLeftOpen = false;
    // Fires after two modal waits, inside the three that the wait below allows. A box left open is
    // thus closed and recorded, and the test fails on the flag rather than hanging.
    QTimer::singleShot(2 * kModalWaitMs, this, [&] {
        if (first) {
            firstLeftOpen = true;
            first->done(QMessageBox::Ok);
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 3 * kModalWaitMs);
    QVERIFY(!firstLeftOpen);
    QVERIFY(first.isNull());
    // The first box and the peer's message, or the first box alone when the session ended.
    QCOMPARE(texts.size(), open == OpenBox::SessionEnds ? 1 : 2);
    QVERIFY2(texts[0].startsWith(firstText), qPrintable(texts[0]));
    if (open != OpenBox::SessionEnds)
        QCOMPARE(texts[1], peerText);
    // Puts back the object that answers boxes and collects their texts, which this test had taken
    // away.
    peers_.boxes = std::make_unique<BoxAnswerer>();
}

void P2pDialogsTest::refusedStreamEndsTheTransfer_data()
{
    // A frame begins with its payload length as five digits, as in "00016" before 16 bytes. These
    // headers take that place; two of them, "-0001" and "   12", would still pass a lenient number
    // parser.
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("zero length") << QByteArray("00000");
    QTest::newRow("sign") << QByteArray("-0001");
    QTest::newRow("blank padded") << QByteArray("   12");
    QTest::newRow("letters") << QByteArray("abcde");
}

void P2pDialogsTest::refusedStreamEndsTheTransfer()
{
    QFETCH(QByteArray, header);
    RawSender evil(peers_, QStringLiteral("relay-refused"));
    QVERIFY(evil.connected);
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvDlg, kWaitMs);
    // Set up before the bytes are sent, so that the disconnect cannot be missed.
    QSignalSpy closed(&evil.socket, &QAbstractSocket::disconnected);
    // Written straight to the socket, because Frame() would put a valid length in front.
    evil.socket.write(header + QByteArray(16, 'x'));
    // This side ends the transfer and says why; the peer sees its connection close.
    QTRY_VERIFY_WITH_TIMEOUT(peers_.boxes->texts.size() == 1, kWaitMs);
    QVERIFY2(peers_.boxes->texts[0].contains(QStringLiteral("not part of a transfer")),
             qPrintable(peers_.boxes->texts[0]));
    QVERIFY(peers_.recvTransfer && peers_.recvTransfer->IsCancelled());
    // The window stays open so the member can read what happened, whereas a cancel by either side
    // closes both windows.
    QCOMPARE(ButtonText(peers_.recvDlg), QStringLiteral("Close"));
    QTRY_VERIFY_WITH_TIMEOUT(closed.count() == 1, kWaitMs);
}

void P2pDialogsTest::shortFileIsNotCompleted_data()
{
    QTest::addColumn<bool>("connectionEnds");
    QTest::newRow("file end before its last block") << false;
    QTest::newRow("connection ends before its last block") << true;
}

void P2pDialogsTest::shortFileIsNotCompleted()
{
    QFETCH(bool, connectionEnds);
    RawSender evil(peers_, QStringLiteral("relay-short"));
    QVERIFY(evil.connected);
    // A folder with id 1 and in it a.txt with id 2. 131073 is 2 * 65536 + 1, so the file needs
    // three blocks, and just the first is sent.
    QVERIFY(evil.List("?Docs|0|0|1|0?a.txt|131073|1|2|1"));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    QString error;
    QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    QVERIFY(evil.Wait(cmd_file_get));
    evil.Send(cmd_file_data, QByteArray(FileTransfer::BlockSize, 'a'));
    // The receiver answers a block with cmd_file_data. Waiting for it makes sure the block was
    // taken in before the stream ends, so the count of 65536 below is settled.
    QVERIFY(evil.Wait(cmd_file_data));
    if (connectionEnds) {
        evil.socket.disconnectFromHost();
    } else {
        evil.Send(cmd_file_end);
        // Nothing is left to ask for.
        QVERIFY(evil.Wait(cmd_file_complete));
    }
    QTRY_VERIFY_WITH_TIMEOUT(peers_.boxes->texts.size() == 1, kWaitMs);
    const QString text = peers_.boxes->texts[0];
    QVERIFY2(text.contains(connectionEnds ? QStringLiteral("The connection with Evil was lost.")
                                          : QStringLiteral("The transfer did not complete.")),
             qPrintable(text));
    // The message gives the path from the list but the temporary name on disk: the stem, an
    // underscore, digits and the extension .norvane.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Docs/a.txt: 65536 of 131073 bytes arrived; kept as "
                                                             "a_\\d+\\.norvane"))),
             qPrintable(text));
    QVERIFY(!peers_.recvTransfer->IsDone());
    // 65536 of 131073 bytes is just under half; the early end must not push the bar to 100.
    QVERIFY(peers_.recvTransfer->ProgressPercent() < 100);
    QCOMPARE(ButtonText(peers_.recvDlg), QStringLiteral("Close"));
    // The bytes that came stay under the temporary name; nothing has the final one.
    const QStringList listing = FolderListing(target_.path());
    QCOMPARE(listing.size(), 2);
    QCOMPARE(listing[0], QStringLiteral("Docs"));
    QVERIFY2(listing[1].contains(QRegularExpression(QStringLiteral("^Docs/a_\\d+\\.norvane$"))),
             qPrintable(listing[1]));
    // The kept file holds the complete first block, so what was acknowledged was also written out.
    QCOMPARE(QFileInfo(QDir(target_.path()).filePath(listing[1])).size(), qint64(FileTransfer::BlockSize));
}

void P2pDialogsTest::receivedNamesAreCleaned()
{
    RawSender evil(peers_, QStringLiteral("relay-names"));
    QVERIFY(evil.connected);
    // Folders with a trailing dot and blank, a newline and a control character; files with names
    // Linux allows but that are cleaned all the same; an id listed twice, which would turn the
    // folder into a file, and an entry below a file.
    QVERIFY(evil.List("?Docs. |0|0|1|0?new\nline\x01|0|0|2|1?C:x|3|1|3|2?a\\b|0|1|4|0"
                      "?Docs|5|1|1|0?under a file|1|1|5|3"));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    QString error;
    QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    QByteArray id;
    QVERIFY(evil.Wait(cmd_file_get, &id));
    // Ids 1 and 2 are folders and are created without being asked for, so the first request is for
    // id 3.
    QCOMPARE(id, QByteArray("3"));
    evil.Send(cmd_file_data, "abc");
    QVERIFY(evil.Wait(cmd_file_data));
    // The end of one file makes the receiver ask for the next, here id 4.
    evil.Send(cmd_file_end);
    QVERIFY(evil.Wait(cmd_file_get, &id));
    QCOMPARE(id, QByteArray("4"));
    // a\b is listed with 0 bytes, so its end follows at once without any data.
    evil.Send(cmd_file_end);
    QVERIFY(evil.Wait(cmd_file_complete));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer->IsDone(), kWaitMs);
    // "Docs. " became Docs, the newline and the control character were dropped, and ':' and '\'
    // each became '_'. The second entry with id 1 and the one below file 3 left nothing behind.
    QCOMPARE(FolderListing(target_.path()), QStringList({QStringLiteral("Docs"), QStringLiteral("Docs/newline"),
                                                         QStringLiteral("Docs/newline/C_x"), QStringLiteral("a_b")}));
    // Names are cleaned without telling the member; only a refused name opens a box.
    QVERIFY(peers_.boxes->texts.isEmpty());
}

void P2pDialogsTest::stallIsShown()
{
    // Checks every 10 ms and counts 100 ms without data as a stall. The setting is static and thus
    // shared by all windows, so it is made before this window exists and put back at the end.
    FileTransDlg::SetStallDelays(10, 100);
    RawSender evil(peers_, QStringLiteral("relay-stall"));
    QVERIFY(evil.connected);
    QVERIFY(evil.List("?a.txt|131073|1|1|0"));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    QString error;
    QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    QVERIFY(evil.Wait(cmd_file_get));
    // One of three blocks: the transfer has had a rate and still has data to wait for when the
    // silence starts.
    evil.Send(cmd_file_data, QByteArray(FileTransfer::BlockSize, 'a'));
    QVERIFY(evil.Wait(cmd_file_data));
    // The block came, then nothing: the status line says so instead of the last rate.
    QTRY_VERIFY_WITH_TIMEOUT(StatusLine(peers_.recvDlg).startsWith(QStringLiteral("No data for")), kWaitMs);
    QVERIFY2(StatusLine(peers_.recvDlg).contains(QStringLiteral("speed : 0 bytes/s")),
             qPrintable(StatusLine(peers_.recvDlg)));
    FileTransDlg::SetStallDelays(FileTransDlg::DefaultStallCheckMs, FileTransDlg::DefaultStallMs);
}

void P2pDialogsTest::junkFloodIsOneLogLine()
{
    // Turned on for this test alone and set back to 0 in its last line.
    SetLogTraceLevel(1);
    // The checks count lines in the log file, so lines from earlier tests must not be in it.
    QFile::remove(Logger::FilePath());
    RawSender evil(peers_, QStringLiteral("relay-flood"));
    QVERIFY(evil.connected);
    // Frames whose payload does not decode, in one burst; then a block, which a cancelled receiver
    // still acknowledges: once its acknowledgement is back, every junk frame was read.
    constexpr int junk = 300;
    QByteArray burst;
    // The length "00016" is correct, so the stream stays in step and each payload is refused by
    // itself; a bad length would end the transfer at the first frame.
    for (int i = 0; i < junk; ++i)
        burst += "00016" + QByteArray(16, char(i));
    evil.socket.write(burst);
    evil.Send(cmd_file_data, "x");
    QVERIFY(evil.Wait(cmd_file_data));
    // Reads the file anew on each call, since the log grows between the checks. A file that cannot
    // be opened gives an empty list and so fails the counts.
    const auto lines = [] {
        QFile log(Logger::FilePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"))
                                             : QStringList();
    };
    // 300 junk frames have been read by now, yet only the first one made a line.
    QCOMPARE(lines().filter(QStringLiteral("FileRecvDlg socket recv error.")).size(), 1);
    // The count follows when the transfer goes.
    peers_.receiver.reset();
    // Waits for the transfer to be destroyed, because the line with the total is written as it
    // goes.
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer.isNull(), kWaitMs);
    // The first line and the closing one; the latter carries the total, "[300 unexpected frames in
    // all]".
    QCOMPARE(lines().filter(QStringLiteral("FileRecvDlg socket recv error.")).size(), 2);
    QCOMPARE(lines().filter(QStringLiteral("[%1 unexpected frames in all]").arg(junk)).size(), 1);
    SetLogTraceLevel(0);
}

void P2pDialogsTest::remainTime_data()
{
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<QString>("text");
    // 3725 is 1 * 3600 + 2 * 60 + 5. Units above the largest one needed are left out, smaller ones
    // stay even at 0, and the words are plural also for 1.
    QTest::newRow("hours") << 3725u << "1 hours 2 minutes 5 seconds";
    QTest::newRow("seconds") << 59u << "59 seconds";
    QTest::newRow("minutes") << 60u << "1 minutes 0 seconds";
}

void P2pDialogsTest::remainTime()
{
    QFETCH(quint32, seconds);
    // QTEST compares the result with the "text" column of the current row.
    QTEST(FileTransDlg::FormatRemainTime(seconds), "text");
}

int main(int argc, char** argv)
{
    // The application object comes first and is destroyed last, because the test's widgets and
    // sockets need it.
    QApplication app(argc, argv);
    P2pDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_p2pdialogs.moc"
