/*
 * Runs the download dialog against the fixture's service, from the choice of a free local name to
 * the boxes it raises and the moment it deletes itself. A typical test stores a file, starts a
 * dialog and follows it through a QPointer, which turns null once the dialog is deleted. Holding
 * the file server's replies stops a download at a known point, where the test can cancel, close or
 * end the session; cleanup releases them in each case. The tests share one folder, and comparing
 * its whole listing shows leftovers as well as missing files.
 */
#include "BoxAnswerer.h"
#include "FileTestSupport.h"
#include "LinkRecorder.h"
#include "ViewerFixture.h"

#include "common/foundation/FileHold.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "transfer/FileDownloadDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Reaches a button by its object name, which has to match the one the dialog sets. findChild gives
// null for an unknown name, and the callers use the result directly.
QSkinButton* Button(FileDownloadDlg* dlg, const char* name)
{
    return dlg->findChild<QSkinButton*>(QLatin1String(name));
}

// A dialog as the windows make it: no parent, deleted on close, shown once the folder is accepted.
QPointer<FileDownloadDlg> Start(const FileDownloadOrder& order, const QString& folder)
{
    auto* dlg = new FileDownloadDlg(nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // The files come before the folder: SetSavePath refuses as long as there is nothing to
    // download, which savePathIsChecked shows.
    dlg->SetFiles(order);
    if (!dlg->SetSavePath(folder)) {
        dlg->close();
        return nullptr;
    }
    // Showing the dialog is what starts the transfer, so anything that a test wants to hold or to
    // fail has to be set up before Start is called.
    dlg->show();
    return dlg;
}

// With open set, the dialog opens the file after the download and closes itself; without it, the
// file is saved and the dialog stays for its buttons.
FileDownloadOrder Order(const QVector<file_info>& files, bool open = false)
{
    FileDownloadOrder order;
    order.team = TestTeam;
    order.open = open;
    order.files = files;
    return order;
}

// Holds every file-server reply until released, so that a test can act while a download runs.
void HoldFileServer()
{
    ServiceFault hold;
    hold.hold = true;
    // Only the GET requests of the file role are held, so the rest of the service goes on
    // answering while a download stands still.
    Fixture().service.setFault(ServiceRole::File, "GET", QStringLiteral("/v\\d+/file/.*"), hold);
}

// The fault is cleared before the held replies go out. In the other order a request that arrived
// in between would be held again, with nothing left to release it.
void ReleaseFileServer()
{
    Fixture().service.clearFaults();
    Fixture().service.releaseHeld();
}

// The dialog's boxes, each reached as the member would meet it.
enum class OpenBox
{
    // The first of two files fails, so its box is open while the second still waits in the queue.
    FailedFileMoreQueued,
    // The same box with no file behind it.
    LastFailedFile,
    // Raised for a file record that names neither a message nor a post.
    RefusedRequest,
    // Tells that a cancel has taken effect, so it needs a running transfer first.
    Cancellation,
    // Asked after the download and before another member's program is opened.
    ProgramQuestion,
};

QString NotFoundText(const QString& name)
{
    // The two-argument form of arg fills both markers in one pass, so a percent sign in the
    // translated text or in the name is not taken for a marker. For gone.txt the second line reads
    // "[ gone.txt ]".
    return QStringLiteral("%0\n[ %1 ]")
        .arg(FileDownloadDlg::tr("File download is fail. This authorization may be missing or its contents will be "
                                 "deleted."),
             name);
}

} // namespace

// Lets QTest carry the enum in a data column. It has to stand at global scope, outside the unnamed
// namespace, and before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(OpenBox)

class FileDownloadTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(dir_.isValid()); }
    // Runs after failed tests too, so replies that such a test left held do not stop the downloads
    // of the next one.
    void cleanup()
    {
        ReleaseFileServer();
        for (const QString& name : FolderNames(dir_.path())) {
            // Files that were downloaded for opening are left read-only, and Windows does not
            // remove such a file until it may be written again.
            QFile::setPermissions(dir_.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(dir_.filePath(name));
        }
    }

    // Each row gives a received name, the names already taken and the name expected on disk.
    // Reserved characters and path separators turn into "_", control characters are dropped, and a
    // number goes before the extension if the name is taken.
    void savesUnderAPlainFreeName_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("saved");
        QTest::newRow("plain") << "report.txt" << QStringList() << "report.txt";
        // report.txt and report(1).txt exist, so 2 is the first free number.
        QTest::newRow("two taken") << "report.txt" << QStringList{"report.txt", "report(1).txt"} << "report(2).txt";
        QTest::newRow("no extension taken") << "README" << QStringList{"README"} << "README(1)";
        QTest::newRow("colon and question mark") << "a:b?.txt" << QStringList() << "a_b_.txt";
        // The characters <, |, >, the quote and * each become one underscore, so the > and the
        // quote side by side give two: _a_b__c_.txt.
        QTest::newRow("every reserved character") << "<a|b>\"c*.txt" << QStringList() << "_a_b__c_.txt";
        // The three slashes become underscores and the dots stay, so ../../etc/passwd turns into
        // .._.._etc_passwd, a plain name inside the chosen folder.
        QTest::newRow("parent folders") << "../../etc/passwd" << QStringList() << ".._.._etc_passwd";
        QTest::newRow("backslash folders") << "..\\..\\run.exe" << QStringList() << ".._.._run.exe";
        QTest::newRow("control character") << "a\nb.txt" << QStringList() << "ab.txt";
        // This name has no separator to replace, but by itself it would mean the parent folder, so
        // it is replaced as a whole.
        QTest::newRow("dot dot") << ".." << QStringList() << "_";
    }
    void savesUnderAPlainFreeName()
    {
        QFETCH(QString, received);
        QFETCH(QStringList, existing);
        QFETCH(QString, saved);
        for (const QString& name : existing) {
            QFile file(dir_.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("older");
        }
        // The content holds the received name and so differs from the "older" written above, which
        // makes an overwritten file visible.
        const QByteArray content = "downloaded " + received.toUtf8();
        // The id is made from the row's tag with dashes for spaces: "two taken" gives n-two-taken,
        // so the rows do not share a file on the service.
        const file_info f = StoreMessageFile(QStringLiteral("n-%1").arg(QTest::currentDataTag()).replace(' ', '-'),
                                             9100, content, Colleague, received);
        BoxAnswerer boxes;
        QPointer<FileDownloadDlg> dlg = Start(Order({f}), dir_.path());
        QVERIFY(dlg);
        QTRY_VERIFY_WITH_TIMEOUT(dlg->IsDone(), WaitMs);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(dlg->GetCurrentLocalName(), saved);
        QCOMPARE(FileBytes(dir_.filePath(saved)), content);
        for (const QString& name : existing)
            QCOMPARE(FileBytes(dir_.filePath(name)), QByteArray("older")); // never overwritten
        // The listing has to be the old files plus the new one. The list is sorted because the
        // folder's names are compared in that order.
        QStringList expected = existing;
        expected << saved;
        expected.sort();
        QCOMPARE(FolderNames(dir_.path()), expected); // nothing else, nowhere else
        QCOMPARE(dlg->GetProgress(), 100);
        QVERIFY(Button(dlg, "openDirButton_")->isEnabled());
        QVERIFY(Button(dlg, "openFileButton_")->isEnabled());
        // The cancel button changes its text once there is nothing left to cancel.
        QCOMPARE(Button(dlg, "cancelButton_")->text(), FileDownloadDlg::tr("complete"));
        if (QByteArray(QTest::currentDataTag()) == "two taken")
            SavePicture(dlg, QStringLiteral("filedownload-complete"));
        dlg->close();
        QTRY_VERIFY(!dlg);
    }

    // A name is taken when a download starts, not when it ends. With both replies held, the second
    // dialog already finds same.txt in use and moves on to same(1).txt; otherwise the two would
    // end in one file.
    void twoDownloadsOfOneNameAtOnce()
    {
        const file_info first = StoreMessageFile("same-1", 9112, "first", Colleague, "same.txt");
        const file_info second = StoreMessageFile("same-2", 9113, "second", Me, "same.txt");
        HoldFileServer();
        QPointer<FileDownloadDlg> a = Start(Order({first}), dir_.path());
        QPointer<FileDownloadDlg> b = Start(Order({second}), dir_.path());
        QCOMPARE(a->GetCurrentLocalName(), QStringLiteral("same.txt"));
        QCOMPARE(b->GetCurrentLocalName(), QStringLiteral("same(1).txt"));
        ReleaseFileServer();
        QTRY_VERIFY_WITH_TIMEOUT(a->IsDone() && b->IsDone(), WaitMs);
        QCOMPARE(FileBytes(dir_.filePath("same.txt")), QByteArray("first"));
        QCOMPARE(FileBytes(dir_.filePath("same(1).txt")), QByteArray("second"));
        a->close();
        b->close();
        QTRY_VERIFY(!a && !b);
    }

    // "Clear cache" while a stored file downloads: the download is not in a cache folder and ends
    // whole, under its own name only.
    void cacheClearDuringDownload()
    {
        const file_info file = StoreMessageFile("clear-1", 9114, "kept whole", Colleague, "report.txt");
        // Holding the reply makes sure that the caches are cleared in the middle of the download.
        // A part kept in one of these folders would be lost at that point.
        HoldFileServer();
        QPointer<FileDownloadDlg> dlg = Start(Order({file}), dir_.path());
        for (const QString& folder : {GetThumbCacheDir(), GetImageCacheDir(), GetClipCacheDir()})
            QVERIFY(RemoveUnheldFiles(folder)); // what "clear cache" does
        ReleaseFileServer();
        QTRY_VERIFY_WITH_TIMEOUT(dlg->IsDone(), WaitMs);
        QCOMPARE(FileBytes(dir_.filePath("report.txt")), QByteArray("kept whole"));
        QCOMPARE(FolderNames(dir_.path()), QStringList{"report.txt"});
        dlg->close();
        QTRY_VERIFY(!dlg);
    }

    void folderButtons_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("one file selects it") << 1;
        QTest::newRow("several open the folder") << 2;
    }
    void folderButtons()
    {
        QFETCH(int, files);
        QVector<file_info> list;
        // The count is part of the id and the index part of both id and name: two files give
        // fb-2-0 and fb-2-1, saved as doc0.txt and doc1.txt.
        for (int i = 0; i < files; ++i)
            list << StoreMessageFile(QStringLiteral("fb-%1-%2").arg(files).arg(i), 9101, "x", Colleague,
                                     QStringLiteral("doc%1.txt").arg(i));
        RecordingShell shell;
        QPointer<FileDownloadDlg> dlg = Start(Order(list), dir_.path());
        QTRY_VERIFY_WITH_TIMEOUT(dlg->IsDone(), WaitMs);
        // isVisibleTo asks whether the button would show with its dialog. The button opens a
        // single file, so it is hidden when there are two.
        QCOMPARE(Button(dlg, "openFileButton_")->isVisibleTo(dlg), files == 1);
        Button(dlg, "openDirButton_")->click();
        // Showing the folder also closes the dialog, without a close from the test.
        QTRY_VERIFY(!dlg);
        if (files == 1) {
            // One file is shown selected in its folder by its full path. For several, only the
            // folder is opened, as no single file could be selected for them.
            QCOMPARE(shell.shown, QStringList{dir_.filePath("doc0.txt")});
            QVERIFY(shell.folders.isEmpty());
        } else {
            QCOMPARE(shell.folders, QStringList{dir_.path()});
            QVERIFY(shell.shown.isEmpty());
        }
        QVERIFY(shell.opened.isEmpty());
    }

    // Opening instead of saving: the dialog has its own title, hides the buttons for a saved file
    // and closes itself. The file is left read-only, so what the other program shows is a copy
    // that it cannot simply write back to.
    void openModeOpensTheFileReadOnly()
    {
        const file_info f = StoreMessageFile(QStringLiteral("open-1"), 9102, "hello", Colleague, "notes.txt");
        RecordingShell shell;
        QPointer<FileDownloadDlg> dlg = Start(Order({f}, true), dir_.path());
        // Title and buttons are checked right after the start, because the dialog deletes itself
        // once the file is opened.
        QCOMPARE(dlg->windowTitle(), FileDownloadDlg::tr("Open File"));
        QVERIFY(!Button(dlg, "openDirButton_")->isVisibleTo(dlg));
        QVERIFY(!Button(dlg, "openFileButton_")->isVisibleTo(dlg));
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, WaitMs);
        const QString path = dir_.filePath("notes.txt");
        QCOMPARE(shell.opened, QStringList{path});
        QCOMPARE(FileBytes(path), QByteArray("hello"));
        // The mode bits themselves: the "user" flags say what this process may do, which for root is anything.
        const QFile::Permissions mode = QFile::permissions(path);
        // Reading has to be allowed for the owner, the group and others, and the next check wants
        // writing off for all three.
        QCOMPARE(mode & (QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther),
                 QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QCOMPARE(mode & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther | QFile::ExeOwner),
                 QFile::Permissions());
    }

    // The desktop's opener starts, finds no program for the type and fails only then.
    void fileNoProgramOpensIsTold()
    {
        const file_info f = StoreMessageFile(QStringLiteral("open-2"), 9103, "hello", Colleague, "notes.unknown");
        // The script gets a folder of its own, so that it does not lie among the downloaded files.
        QTemporaryDir openerFolder;
        // The script starts without trouble and ends with status 3, so the failure is known only
        // from its end and not from its start.
        const QString opener = WriteOpenerScript(openerFolder.filePath(QStringLiteral("opener")), "exit 3");
        QVERIFY(!opener.isEmpty());
        qputenv("NORVANE_DESKTOP_OPENER", QFile::encodeName(opener));
        // Unsets the variable on each way out, including the early return of a failed check. If it
        // stayed set, later tests would get an opener whose folder has been removed.
        const auto unset = qScopeGuard([] { qunsetenv("NORVANE_DESKTOP_OPENER"); });
        BoxAnswerer boxes;
        QPointer<FileDownloadDlg> dlg = Start(Order({f}, true), dir_.path());
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, WaitMs);
        // Waited for separately: the opener's end is noticed on its own, possibly after the dialog
        // is gone.
        QTRY_COMPARE(boxes.texts.size(), 1);
        // Compares the beginning only and prints the whole text on a failure, since more may
        // follow the first sentence.
        QVERIFY2(boxes.texts.first().startsWith(
                     QStringLiteral("No program could open %1.").arg(dir_.filePath(QStringLiteral("notes.unknown")))),
                 qPrintable(boxes.texts.first()));
    }

    // Two things decide together: who sent the file and whether its name is a program's. A
    // colleague's setup.sh is asked for, a colleague's notes.pdf and the member's own tool.sh are
    // not. The answer column has no effect in rows where nothing is asked.
    void programsFromOthersAreAskedFor_data()
    {
        QTest::addColumn<quint64>("owner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("opened");
        QTest::newRow("someone's script, no") << Colleague << "setup.sh" << int(QMessageBox::No) << true << false;
        QTest::newRow("someone's installer, yes") << Colleague << "SETUP.EXE" << int(QMessageBox::Yes) << true << true;
        // Closing the question without an answer counts as a no.
        QTest::newRow("closed without answer")
            << Colleague << "run.desktop" << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("someone's document") << Colleague << "notes.pdf" << int(QMessageBox::No) << false << true;
        QTest::newRow("own script") << Me << "tool.sh" << int(QMessageBox::No) << false << true;
    }
    void programsFromOthersAreAskedFor()
    {
        QFETCH(quint64, owner);
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, opened);
        const file_info f =
            StoreMessageFile(QStringLiteral("ask-%1-%2").arg(owner).arg(name), 9103, "#!/bin/sh\n", owner, name);
        RecordingShell shell;
        QString question;
        // A test has either the handler that answers or the recorder of unexpected boxes, not
        // both. The optional lets the recorder be made in one branch and still live until the end
        // of the test.
        std::optional<BoxAnswerer> unexpected;
        if (asked)
            WhenBoxShows([&](MsgBox* box) {
                question = box->windowTitle();
                box->done(answer);
            });
        else
            unexpected.emplace();
        QPointer<FileDownloadDlg> dlg = Start(Order({f}, true), dir_.path());
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, WaitMs);
        // question is filled by the handler alone, so it stays empty when no box was shown.
        QCOMPARE(question, asked ? FileDownloadDlg::tr("Open File") : QString());
        if (unexpected)
            QCOMPARE(unexpected->texts, QStringList());
        QCOMPARE(shell.opened, opened ? QStringList{dir_.filePath(name)} : QStringList());
    }

    void cancelStopsTheTransfer()
    {
        const file_info f =
            StoreMessageFile(QStringLiteral("big-1"), 9104, QByteArray(2 << 20, 'b'), Colleague, "big.bin");
        HoldFileServer();
        BoxAnswerer boxes;
        QPointer<FileDownloadDlg> dlg = Start(Order({f}), dir_.path());
        QVERIFY(dlg->IsDownloading());
        dlg->close(); // a close while downloading asks for a cancel instead
        QVERIFY(dlg);
        QVERIFY(dlg->IsCancelRequested());
        // After the request the button reads "ok": pressing it again no longer waits for the
        // transfer, as secondCancelClosesAtOnce shows.
        QCOMPARE(Button(dlg, "cancelButton_")->text(), FileDownloadDlg::tr("ok"));
        // The transfer learns of the cancel as it goes on, so its held reply has to be let out
        // before the dialog can end.
        ReleaseFileServer();
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, WaitMs);
        QCOMPARE(boxes.texts, QStringList{FileDownloadDlg::tr("File download has been canceled.")});
        QCOMPARE(FolderNames(dir_.path()), QStringList()); // neither the file nor a part of it
    }

    // The end of the session closes a running download at once: no cancel to wait for, no box.
    void sessionEndClosesQuietly()
    {
        const file_info f =
            StoreMessageFile(QStringLiteral("big-3"), 9106, QByteArray(2 << 20, 'c'), Colleague, "late.bin");
        HoldFileServer();
        BoxAnswerer boxes;
        QPointer<FileDownloadDlg> dlg = Start(Order({f}), dir_.path());
        QVERIFY(dlg->IsDownloading());
        // Ended before the close, which makes the difference to cancelStopsTheTransfer: there the
        // same close on a running download becomes a cancel request and leads to a box.
        SessionStore::GetInstance()->EndSession();
        dlg->close();
        // The dialog may still wait for its deletion here, but it must already be off the screen.
        QVERIFY(!dlg || !dlg->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, WaitMs);
        // Released only after the dialog is gone: a late reply must neither raise a box nor leave
        // a file behind.
        ReleaseFileServer();
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(FolderNames(dir_.path()), QStringList());
    }

    // The window is told to close while one of its boxes is still open (the feed area closes it at
    // sign-out): the box goes first, the window with it, and nothing more happens.
    void closeOverAnOpenBox_data()
    {
        // Each row names the box that is open and whether the session ends before the close or the
        // dialog is just closed. The expected outcome is the same for both ways.
        QTest::addColumn<OpenBox>("open");
        QTest::addColumn<bool>("sessionEnds");
        QTest::newRow("failed file, more queued, session ends") << OpenBox::FailedFileMoreQueued << true;
        QTest::newRow("failed file, more queued, closed") << OpenBox::FailedFileMoreQueued << false;
        QTest::newRow("last failed file, session ends") << OpenBox::LastFailedFile << true;
        QTest::newRow("refused request, session ends") << OpenBox::RefusedRequest << true;
        QTest::newRow("cancellation, session ends") << OpenBox::Cancellation << true;
        QTest::newRow("program question, session ends") << OpenBox::ProgramQuestion << true;
        QTest::newRow("program question, closed") << OpenBox::ProgramQuestion << false;
    }
    void closeOverAnOpenBox()
    {
        QFETCH(OpenBox, open);
        QFETCH(bool, sessionEnds);
        QVector<file_info> files;
        QString expected;
        switch (open) {
        case OpenBox::FailedFileMoreQueued:
        case OpenBox::LastFailedFile:
            // Both cases fail on gone.txt. The first also queues next.txt, which would turn up in
            // the folder if the queue went on after the close.
            files << MessageFileRecord("close-gone", 9112, Colleague, "gone.txt", 10);
            if (open == OpenBox::FailedFileMoreQueued)
                files << StoreMessageFile("close-next", 9112, "next", Colleague, "next.txt");
            expected = NotFoundText(QStringLiteral("gone.txt"));
            break;
        case OpenBox::RefusedRequest:
            // With message id 0 and no feed there is no place to ask for the file.
            files << MessageFileRecord("close-nowhere", 0, Colleague, "nowhere.txt", 3);
            expected = FileDownloadDlg::tr("File download is fail. Please try again.");
            break;
        case OpenBox::Cancellation:
            files << StoreMessageFile("close-big", 9112, QByteArray(2 << 20, 'd'), Colleague, "big.bin");
            expected = FileDownloadDlg::tr("File download has been canceled.");
            // Keeps the download running until the cancel below has been requested; a transfer
            // that had already finished could not be cancelled.
            HoldFileServer();
            break;
        case OpenBox::ProgramQuestion:
            files << StoreMessageFile("close-ask", 9112, "#!/bin/sh\n", Colleague, "setup.sh");
            expected = FileDownloadDlg::tr("\"%0\" is a program or script that another member sent. Opening it can "
                                           "run it on this computer.\nDo you want to open it?")
                           .arg(QStringLiteral("setup.sh"));
            break;
        }
        RecordingShell shell;
        QPointer<FileDownloadDlg> dlg;
        QPointer<MsgBox> box;
        QString text;
        // Runs inside the box's own loop, so the dialog is closed while its box is still on the
        // call stack. dlg is captured by reference because it is filled only further down.
        WhenBoxShows([&](MsgBox* shown) {
            box = shown;
            text = MsgBoxText(shown);
            // The session ends first, so the close finds it already over, in the same order as in
            // sessionEndClosesQuietly.
            if (sessionEnds)
                SessionStore::GetInstance()->EndSession();
            dlg->close();
        });
        // Known to the box's handler before the first show, which may already open the box.
        auto* made = new FileDownloadDlg(nullptr);
        made->setAttribute(Qt::WA_DeleteOnClose);
        made->SetFiles(Order(files, open == OpenBox::ProgramQuestion));
        QVERIFY(made->SetSavePath(dir_.path()));
        dlg = made;
        dlg->show();
        if (open == OpenBox::Cancellation) {
            QVERIFY(dlg->IsDownloading());
            // Requests the cancel and then lets the reply go. The box comes when the transfer
            // notices the request, not from this call.
            dlg->OnCancelButtonClicked();
            ReleaseFileServer();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, WaitMs);
        // The box has to be deleted by the time the dialog is, as the dialog must not go first.
        QVERIFY(!box);
        QCOMPARE(text, expected);
        QCOMPARE(QApplication::activeModalWidget(), nullptr); // no box after the first
        QCOMPARE(shell.opened, QStringList());
        // The question about a program comes after its download, so setup.sh is already saved and
        // stays. In the other cases no file was finished and the folder has to be empty.
        const QStringList kept = open == OpenBox::ProgramQuestion ? QStringList{"setup.sh"} : QStringList();
        QCOMPARE(FolderNames(dir_.path()), kept); // the next file was not started
    }

    // The reply is held throughout, so the first click cannot be followed by an end of the
    // transfer. The second click closes the dialog without waiting for it.
    void secondCancelClosesAtOnce()
    {
        const file_info f = StoreMessageFile(QStringLiteral("big-2"), 9105, "abc", Colleague, "held.txt");
        HoldFileServer();
        QPointer<FileDownloadDlg> dlg = Start(Order({f}), dir_.path());
        QCOMPARE(FolderNames(dir_.path()), QStringList{"held.txt"}); // the name is taken while it runs
        Button(dlg, "cancelButton_")->click();
        QVERIFY(dlg);
        Button(dlg, "cancelButton_")->click();
        QTRY_VERIFY(!dlg);
        // The file that held the name is removed on this way out as well.
        QCOMPARE(FolderNames(dir_.path()), QStringList());
    }

    void failedFilesLeaveTheQueueGoing()
    {
        // Only a record is made for the first file, so the request for it fails, while the two
        // others are stored and can be fetched.
        const QVector<file_info> files = {MessageFileRecord("gone-1", 9106, Colleague, "gone.txt", 10),
                                          StoreMessageFile("q-2", 9106, "two", Colleague, "two.txt"),
                                          StoreMessageFile("q-3", 9106, "three", Colleague, "three.txt")};
        BoxAnswerer boxes;
        // Held so that the counter can be read while the first file is still running.
        HoldFileServer();
        QPointer<FileDownloadDlg> dlg = Start(Order(files), dir_.path());
        QCOMPARE(dlg->CounterText(), QStringLiteral("(1/3)"));
        SavePicture(dlg, QStringLiteral("filedownload-several"));
        ReleaseFileServer();
        QTRY_VERIFY_WITH_TIMEOUT(dlg->IsDone(), WaitMs);
        QCOMPARE(boxes.texts,
                 QStringList{QStringLiteral("%0\n[ %1 ]")
                                 .arg(FileDownloadDlg::tr("File download is fail. This authorization may be missing "
                                                          "or its contents will be deleted."),
                                      QStringLiteral("gone.txt"))});
        // The failed file leaves the list: three become two, and the counter ends at (2/2) and not
        // at (3/3).
        QCOMPARE(dlg->GetFileCount(), 2);
        QCOMPARE(dlg->CounterText(), QStringLiteral("(2/2)"));
        QCOMPARE(FolderNames(dir_.path()), (QStringList{"three.txt", "two.txt"}));
        dlg->close();
        QTRY_VERIFY(!dlg);
    }

    // With its single file failed, the dialog has nothing left to show, so it closes itself after
    // the box. Compare failedFilesLeaveTheQueueGoing, where other files remain.
    void lastFailureClosesTheDialog()
    {
        BoxAnswerer boxes;
        ServiceFault broken;
        broken.status = 500;
        broken.body = R"({"error":"server_error"})";
        Fixture().service.setFault(ServiceRole::File, "GET", QStringLiteral("/v\\d+/file/.*"), broken);
        QPointer<FileDownloadDlg> dlg =
            Start(Order({StoreMessageFile("err-1", 9107, "x", Colleague, "x.txt")}), dir_.path());
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, WaitMs);
        QCOMPARE(boxes.texts, QStringList{FileDownloadDlg::tr("File download is fail. Please try again.")});
        QCOMPARE(FolderNames(dir_.path()), QStringList());
    }

    // The dialog gives the general failure text and closes, and no file that would hold the name
    // stays in the folder.
    void refusedRequestClosesTheDialog()
    {
        BoxAnswerer boxes;
        file_info nowhere = MessageFileRecord("nowhere", 0, Colleague, "nowhere.txt", 3); // neither message nor post
        QPointer<FileDownloadDlg> dlg = Start(Order({nowhere}), dir_.path());
        QTRY_VERIFY(!dlg);
        QCOMPARE(boxes.texts, QStringList{FileDownloadDlg::tr("File download is fail. Please try again.")});
        QCOMPARE(FolderNames(dir_.path()), QStringList());
    }

    void folderGoneBeforeTheStart()
    {
        const QString folder = dir_.filePath("sub");
        QVERIFY(QDir().mkpath(folder));
        // Made without Start, because the folder has to disappear between SetSavePath, which
        // accepts it, and show, which begins the download.
        auto* dlg = new FileDownloadDlg(nullptr);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<FileDownloadDlg> guard(dlg);
        dlg->SetFiles(Order({StoreMessageFile("sub-1", 9111, "s", Colleague, "sub.txt")}));
        QVERIFY(dlg->SetSavePath(folder));
        QVERIFY(QDir(folder).removeRecursively());
        // Leaves only the requests made from show onwards in the log, for the count at the end.
        Fixture().service.clearRequests();
        BoxAnswerer boxes;
        dlg->show();
        QTRY_VERIFY(!guard);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("%0\n[ %1 ]")
                                              .arg(FileDownloadDlg::tr("File Open is fail. Please try again."),
                                                   QStringLiteral("sub.txt"))});
        // The local file is opened before the server is asked, so a folder that is gone costs no
        // request. The dialog does not make the folder again either.
        QCOMPARE(Fixture().Requests("/file/"), 0);
        QVERIFY(!QFileInfo::exists(folder));
    }

    void savePathIsChecked()
    {
        // On the stack and not shown, so no transfer starts and nothing deletes it early.
        FileDownloadDlg dlg;
        QVERIFY(!dlg.SetSavePath(dir_.path())); // nothing to download
        dlg.SetFiles(Order({MessageFileRecord("p", 1, Colleague, "p.txt", 1)}));
        QVERIFY(!dlg.SetSavePath(dir_.filePath("missing")));
        // A refused path is not kept.
        QVERIFY(dlg.GetSavePath().isEmpty());
        // The slash at the end is dropped, so the stored path compares equal to the folder's own.
        QVERIFY(dlg.SetSavePath(dir_.path() + "/"));
        QCOMPARE(dlg.GetSavePath(), dir_.path());
    }

    void progressWithoutTotal()
    {
        const file_info f = StoreMessageFile(QStringLiteral("total-1"), 9108, "abc", Colleague, "total.txt");
        // With the real reply held, only the calls below move the bar.
        HoldFileServer();
        QPointer<FileDownloadDlg> dlg = Start(Order({f}), dir_.path());
        const QString path = dir_.filePath("total.txt");
        // Starts as true, so the callback has to write false for the check to hold.
        bool cancel = true;
        struct Step
        {
            qint64 received, expected;
            int shown;
        };
        // 50 of 200 is 25 percent. Totals of -1 and 0 tell nothing and leave the bar at 25, and
        // the 0 must not be divided by. 300 of 200 would be 150 and is held at 100.
        for (const Step& step : {Step{50, 200, 25}, Step{80, -1, 25}, Step{90, 0, 25}, Step{300, 200, 100}}) {
            FileDownloadDlg::_get_file_progress_callback(dlg, path, step.received, step.expected, &cancel);
            QCOMPARE(dlg->GetProgress(), step.shown);
            QVERIFY(!cancel);
            if (step.expected == 0)
                SavePicture(dlg, QStringLiteral("filedownload-progress"));
        }
        FileDownloadDlg::_get_file_progress_callback(dlg, path, 0, 0, &cancel);
        QCOMPARE(dlg->GetProgress(), 100); // unknown totals never move the bar back
        dlg->OnCancelButtonClicked();
        // The flag is how a cancel reaches the transfer: the click only notes the request, and the
        // next progress call hands it over, even with an unknown total.
        FileDownloadDlg::_get_file_progress_callback(dlg, path, 100, -1, &cancel);
        QVERIFY(cancel);
        // The second cancel closes the dialog although the reply is still held.
        dlg->OnCancelButtonClicked();
        QTRY_VERIFY(!dlg);
    }

    void completeWithUnknownTotalShowsAll()
    {
        const file_info f = StoreMessageFile(QStringLiteral("total-2"), 9109, "abcd", Colleague, "all.txt");
        HoldFileServer();
        QPointer<FileDownloadDlg> dlg = Start(Order({f}), dir_.path());
        // Passes no cancel flag, so the callback has to accept null. Four bytes of an unknown
        // total leave the bar at 0.
        FileDownloadDlg::_get_file_progress_callback(dlg, dir_.filePath("all.txt"), 4, -1, nullptr);
        QCOMPARE(dlg->GetProgress(), 0);
        get_file_Ret ret;
        // The end is reported by hand, with code 0 for success and the record of the file it
        // belongs to.
        ret.code = 0;
        ret.arg.file = f;
        FileDownloadDlg::_get_file_finished_callback(dlg, &ret);
        QVERIFY(dlg->IsDone());
        // The finish sets the bar to 100 by itself, since no progress call could work out a share.
        QCOMPARE(dlg->GetProgress(), 100);
        dlg->close();
        QTRY_VERIFY(!dlg);
    }

    void finishedDialogClosesItselfWhenAsked()
    {
        // The setting outlives this test and is turned off again below, as the other tests need a
        // finished dialog to stay open.
        GetUserConfig()->SetCloseDownWnd(true);
        QPointer<FileDownloadDlg> dlg =
            Start(Order({StoreMessageFile("close-1", 9110, "c", Colleague, "c.txt")}), dir_.path());
        // The test itself does not close the dialog: it goes once its download is done.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, WaitMs);
        GetUserConfig()->SetCloseDownWnd(false);
        QCOMPARE(FolderNames(dir_.path()), QStringList{"c.txt"});
    }

private:
    // Target folder of the downloads, shared by all tests and emptied by cleanup. Names left in it
    // would change the numbers that the next test expects.
    QTemporaryDir dir_;
};

// Gives a caller the test without the class declaration. The object has no parent, so the caller
// owns it.
QObject* NewFileDownloadTest()
{
    return new FileDownloadTest;
}

#include "tst_filedownload.moc"
