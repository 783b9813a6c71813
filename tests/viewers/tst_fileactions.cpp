/*
 * Drives the picture viewer and the message list through their file actions (open, save to the pc,
 * save to the cloud), then checks which file names count as programs. The tests click buttons,
 * rows and menu actions and read the outcome from the requests the fixture's service recorded, the
 * texts of boxes, the files on disk and the recorded shell calls. The folder question is replaced
 * once for the whole class by a lambda that answers from members, so init resets its answer and
 * count and cleanup empties the shared folder. A download shows itself in a top-level window of
 * its own, where the tests look for it.
 */
#include "BoxAnswerer.h"
#include "FileTestSupport.h"
#include "ViewerFixture.h"

#include "app/HeadWidget.h"
#include "chat/MsgListItemDelegate.h"
#include "chat/MsgListModel.h"
#include "chat/MsgListView.h"
#include "common/foundation/ExecutableFile.h"
#include "common/foundation/FolderHelpers.h"
#include "common/widgets/FeedImageViewer.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "transfer/FileDownloadDlg.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

// The untranslated text with its place still open. QString::arg fills the lowest numbered marker,
// so kSaved.arg("my cloud") gives "It was saved to my cloud."
const QString kSaved = QStringLiteral("It was saved to %0.");

// Gives the tests a way to the viewer's non-public members and overrides nothing, so the behaviour
// under test is that of the viewer class itself.
class TestViewer : public FeedImageViewer
{
public:
    using ServerImageViewer::OnButtonOpen;
    QSkinButton* SaveToPcButton() const { return downButton_; }
    QSkinButton* SaveToCloudButton() const { return cloudButton_; }
    QMenu* Menu() { return &contextMenu_; }
    // Writes a separator as "-", so that one list comparison covers the wording, the order and the
    // grouping of the menu.
    QStringList MenuTexts() const
    {
        QStringList texts;
        for (const QAction* action : contextMenu_.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // Open, Save to pc and Save to cloud, enabled or not.
    QList<bool> FileActionStates() const
    {
        QList<bool> states;
        for (const QAction* action : {openAction_, saveToPcAction_, saveToCloudAction_})
            states << action->isEnabled();
        return states;
    }
};

// The download dialog a window opened, if any.
FileDownloadDlg* OpenDownloadDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden dialogs are passed over: a closed one can stay among the top-level widgets until
        // its deferred deletion runs, and would make a finished download look open. The first
        // match wins, so a test should have one such dialog open at a time.
        if (auto* dlg = qobject_cast<FileDownloadDlg*>(w); dlg && !dlg->isHidden())
            return dlg;
    }
    return nullptr;
}

// Finds an action by its visible text among all descendants of the view. The text has to be
// translated in the view's own context to match; null comes back if nothing does.
QAction* ViewAction(MsgListView* view, const QString& text)
{
    for (QAction* action : view->findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The window with its context menu open at a point of it, as one picture.
void GrabWithMenu(QWidget* window, QMenu* menu, const QPoint& at, const QString& name)
{
    // The point is in the window's coordinates: it is mapped to the screen for the popup here and
    // used unchanged as the paint offset below. popup returns at once, where exec would block
    // until the menu closes.
    menu->popup(window->mapToGlobal(at));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // A menu is a window of its own and is not part of what grab renders for the other window, so
    // it is grabbed separately and painted in.
    QPixmap picture = window->grab();
    {
        // The painter has a block of its own so that it has ended, and let go of the pixmap,
        // before the picture is saved.
        QPainter painter(&picture);
        painter.drawPixmap(at, menu->grab());
    }
    QVERIFY(SavePicture(picture, name));
    menu->hide();
}

// Hides the menus and does not delete them, as the viewer's menu is a member of the viewer. A menu
// left open could be mistaken for a new one where pictures looks for the visible menu.
void HideMenus()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(w))
            w->hide();
    }
}

// Makes a message row that carries a file. For a gone file, whose owner is kAllOnesId, the row
// gets Colleague in the owner's place, while the file record inside keeps the mark that tells the
// list it is gone.
msg_info FileRow(quint64 msg, const file_info& file)
{
    msg_info m = Row(MsgFile, msg, QString(), file.owner == kAllOnesId ? Colleague : file.owner);
    m.file = file;
    return m;
}

// Walks the whole log and overwrites the result at each match, so the latest copy request wins.
// Without a match the result is a default-made record, which fails the comparisons of path and
// query.
RecordedRequest LastCloudCopy()
{
    RecordedRequest last;
    for (const RecordedRequest& r : Fixture().service.requests()) {
        if (r.method == "POST" && r.path.contains("/storage/files/"))
            last = r;
    }
    return last;
}

int CloudCopies()
{
    int count = 0;
    // The whole condition is added as 0 or 1: a POST to a storage path counts one, and a GET of
    // the same path counts nothing.
    for (const RecordedRequest& r : Fixture().service.requests())
        count += r.method == "POST" && r.path.contains("/storage/files/");
    return count;
}

} // namespace

// One object serves all the test slots, so its members outlive a single test. What a test changes
// in them has to be reset by init, by cleanup or by the test itself.
class FileActionTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this once, before the first test. If the check of the folder fails, no test of
    // the class is run.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Installed through a static call, and the folder lambda holds this, so the question
        // relies on the test object being alive. The first and the last lambda answer with nothing
        // chosen: an empty string and No.
        HeadWidget::SetDialogs({[](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
                                [this](QWidget* parent, const QString&, const QString&) {
                                    // Counted before the answer is known, so a question that ends
                                    // in a cancel counts too.
                                    ++folderAsks_;
                                    if (modalFolderQuestion_) {
                                        // As the toolkit's own folder question: a modal dialog on the
                                        // stack, a child of the window that asks.
                                        QDialog question(parent);
                                        question.setModal(true);
                                        // exec runs an event loop of its own, in which the viewer
                                        // can be told to close. Were the viewer deleted there, it
                                        // would delete this child as well, although the stack owns
                                        // it, so the question has to return first. An end other
                                        // than Accepted gives the empty string, the same answer as
                                        // a cancelled folder dialog.
                                        if (question.exec() != QDialog::Accepted)
                                            return QString();
                                    }
                                    return folderAnswer_;
                                },
                                [](QWidget*, const QString&, const QString&, bool) { return int(QMessageBox::No); }});
    }
    // Runs before each test and each data row. Without the cleared log, CloudCopies would count
    // the copies of earlier rows.
    void init()
    {
        folderAnswer_ = dir_.path();
        folderAsks_ = 0;
        Fixture().service.clearRequests();
    }
    // Runs after a failed test as well, so a fault or an open menu does not reach the next one.
    // The saved files go too: with a keep.txt left in the folder, the next download of that name
    // would have to take another, such as keep(1).txt.
    void cleanup()
    {
        Fixture().service.clearFaults();
        HideMenus();
        for (const QString& name : FolderNames(dir_.path()))
            QFile::remove(dir_.filePath(name));
    }

    void viewerMenuHoldsTheFileActions()
    {
        const file_info f = MessageFileRecord("menu-1", 9300, Colleague, "menu.txt", 4);
        TestViewer viewer;
        viewer.SetFeedImages(TestTeam, TestRoom, 0, {f}, f);
        viewer.show();
        // Each text is translated in the context of the class named with it, so the list also
        // holds with a translation loaded. The comparison is exact: a new menu action has to be
        // added here.
        QCOMPARE(viewer.MenuTexts(),
                 (QStringList{ImageViewer::tr("Zoom In"), ImageViewer::tr("Zoom Out"), ImageViewer::tr("Copy"), "-",
                              ServerImageViewer::tr("Open"), ServerImageViewer::tr("Save to pc"),
                              ServerImageViewer::tr("Save to cloud")}));
    }

    // The rows differ in the owner alone: kAllOnesId marks the file as gone, and that mark by
    // itself has to switch off all three actions and both buttons.
    void goneFilesOfferNoFileAction_data()
    {
        QTest::addColumn<quint64>("owner");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("available") << Colleague << true;
        QTest::newRow("gone") << kAllOnesId << false;
    }
    void goneFilesOfferNoFileAction()
    {
        QFETCH(quint64, owner);
        QFETCH(bool, enabled);
        const file_info f = MessageFileRecord("gone-2", 9301, owner, "gone.txt", 4);
        TestViewer viewer;
        viewer.SetFeedImages(TestTeam, TestRoom, 0, {f}, f);
        viewer.show();
        QCOMPARE(viewer.FileActionStates(), (QList<bool>{enabled, enabled, enabled}));
        QCOMPARE(viewer.SaveToPcButton()->isEnabled(), enabled);
        QCOMPARE(viewer.SaveToCloudButton()->isEnabled(), enabled);
        if (enabled)
            return;
        // Even when reached another way, nothing is asked for or sent for a gone file.
        viewer.OnButtonOpen();
        // click does nothing on a disabled button, so these two lines show that the buttons stay
        // off. OnButtonOpen above is called past its disabled action and has to refuse by itself.
        viewer.SaveToPcButton()->click();
        viewer.SaveToCloudButton()->click();
        QCOMPARE(folderAsks_, 0);
        QVERIFY(!OpenDownloadDialog());
        QCOMPARE(CloudCopies(), 0);
    }

    // The place of the file decides what is sent. With msg 9302 and feed 0 the query names the
    // room and the body the message id, as a string. With msg 0 and feed 3001 the query names
    // group 500 and the body the feed, as a number, with the file's id.
    void cloudCopyNamesTheFilesPlace_data()
    {
        QTest::addColumn<quint64>("msg");
        QTest::addColumn<quint64>("feed");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a message's file")
            << quint64(9302) << quint64(0) << QByteArray("room=800") << QByteArray("{\"msgs\":[\"9302\"]}");
        QTest::newRow("a post's file") << quint64(0) << quint64(3001) << QByteArray("group=500")
                                       << QByteArray("{\"feeds\":[{\"feed\":3001,\"ids\":[\"f-welcome\"]}]}");
    }
    void cloudCopyNamesTheFilesPlace()
    {
        QFETCH(quint64, msg);
        QFETCH(quint64, feed);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        // A zero msg picks the post's file, whose record has no message id and gets its feed on
        // the next statement. For the message's file that statement sets the feed to 0.
        file_info f = msg ? StoreMessageFile("cloud-1", msg, "c", Colleague, "cloud.txt")
                          : MessageFileRecord("f-welcome", 0, 1004, "welcome.txt", 20);
        f.feed = feed;
        // Made before the click, so that it is in place when the service's answer raises a box.
        BoxAnswerer boxes;
        TestViewer viewer;
        // The viewer is given the room and group 500 in both rows, so the right one of the two has
        // to be chosen from the file and not from what happens to be set.
        viewer.SetFeedImages(TestTeam, TestRoom, 500, {f}, f);
        viewer.show();
        viewer.SaveToCloudButton()->click();
        viewer.SaveToCloudButton()->click(); // ignored while the first copy runs
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, WaitMs);
        QCOMPARE(boxes.texts.first(), kSaved.arg(ServerImageViewer::tr("my cloud")));
        // Counted once the box is up: the two clicks are long over by then, and a second request
        // would show here as 2.
        QCOMPARE(CloudCopies(), 1);
        const RecordedRequest copy = LastCloudCopy();
        QVERIFY(copy.path.endsWith("/storage/files/10"));
        QCOMPARE(copy.query, query);
        // Parsed and written again, so white space and key order in the sent body do not matter.
        // QJsonObject writes its keys sorted, which is why "feed" stands before "ids" in the
        // expected bytes.
        QCOMPARE(QJsonDocument::fromJson(copy.body).toJson(QJsonDocument::Compact), body);
    }

    // The service's answer chooses the wording: 400 with size_limit_exceeded tells of too little
    // space, 500 with server_error gives the general text. %0 stays open here and is filled with
    // the translated place in the test.
    void cloudCopyFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("no space") << 400 << QByteArray("size_limit_exceeded")
                                  << "You can not save due to insufficient %0 space.";
        QTest::newRow("other") << 500 << QByteArray("server_error") << "It failed to save it to %0.";
    }
    void cloudCopyFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, error);
        QFETCH(QString, text);
        ServiceFault fault;
        fault.status = status;
        fault.body = "{\"error\":\"" + error + "\"}";
        // The fault is bound to the role, the method and the path, so it meets the copy and leaves
        // other requests alone. The pattern leaves the version number and the storage id open.
        Fixture().service.setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/storage/files/.*"), fault);
        const file_info f = StoreMessageFile("cloud-2", 9303, "c", Colleague, "full.txt");
        BoxAnswerer boxes;
        TestViewer viewer;
        viewer.SetFeedImages(TestTeam, TestRoom, 0, {f}, f);
        viewer.show();
        viewer.SaveToCloudButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, WaitMs);
        QCOMPARE(boxes.texts.first(), text.arg(ServerImageViewer::tr("my cloud")));
        QVERIFY(QApplication::overrideCursor() == nullptr); // the wait cursor is gone
    }

    // The viewer is told to close while a box it raised inside an answer is open, and its owner goes
    // on in a loop of its own (as a sign-out does): the box and the viewer go from the screen at once,
    // and the viewer is deleted once its box has returned, never under it.
    void closedUnderItsOwnBox_data()
    {
        QTest::addColumn<bool>("download"); // else a copy to the cloud
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("failed download") << true << 500 << QStringLiteral("File download is fail. Please try again.");
        QTest::newRow("cloud copy saved") << false << 200 << kSaved.arg(ServerImageViewer::tr("my cloud"));
        QTest::newRow("cloud copy failed")
            << false << 500 << QStringLiteral("It failed to save it to %0.").arg(ServerImageViewer::tr("my cloud"));
    }
    void closedUnderItsOwnBox()
    {
        QFETCH(bool, download);
        QFETCH(int, status);
        QFETCH(QString, text);
        file_info f = download ? MessageFileRecord("closed-box", 9306, Colleague, "broken.png", 30)
                               : StoreMessageFile("closed-cloud", 9307, "c", Colleague, "kept.txt");
        if (download)
            f.type = 2; // a picture, fetched as the viewer opens
        // A status of 200 means that no fault is set and the service answers by itself.
        if (status != 200) {
            ServiceFault fault;
            fault.status = status;
            fault.body = R"({"error":"server_error"})";
            if (download)
                Fixture().service.setFault(ServiceRole::File, "GET", QStringLiteral(".*"), fault);
            else
                Fixture().service.setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/storage/files/.*"), fault);
        }
        // Made on the heap, because the viewer is deleted through its own close, which an object
        // on the stack would not survive.
        auto* made = new TestViewer;
        made->setAttribute(Qt::WA_DeleteOnClose);
        // A QPointer turns null when its object is deleted, so the checks can tell a hidden viewer
        // from a deleted one.
        QPointer<TestViewer> viewer(made);
        QPointer<MsgBox> box;
        QString shown;
        bool gone = false;
        // Set before the viewer gets its picture, as a failed fetch raises its box without a
        // click. The handler runs while the box is still open.
        WhenBoxShows([&](MsgBox* open) {
            box = open;
            shown = MsgBoxText(open);
            viewer->close();
            // This wait is the loop of the owner: it runs events on top of the box's own loop.
            // Deleted and hidden both count as gone, and the pointer is tested first because the
            // viewer may be deleted between two looks.
            gone = QTest::qWaitFor([&] { return !viewer || !viewer->isVisible(); }, WaitMs);
            QVERIFY(!box || !box->isVisible());
        });
        viewer->SetFeedImages(TestTeam, TestRoom, 0, {f}, f);
        viewer->show();
        if (!download)
            viewer->SaveToCloudButton()->click();
        // The deletion is waited for out here, after the handler, since the viewer has to outlive
        // the box that it raised.
        QTRY_VERIFY_WITH_TIMEOUT(!viewer, WaitMs);
        QVERIFY(gone);
        QVERIFY(!box);
        QCOMPARE(shown, text);
        // A modal window left behind would block the input of the other windows, those of later
        // tests included.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void viewerSavesToPc_data()
    {
        QTest::addColumn<bool>("chooses");
        QTest::newRow("folder chosen") << true;
        QTest::newRow("folder dialog cancelled") << false;
    }
    // The folder lambda returns folderAnswer_ as it is, so clearing it acts as a cancelled dialog.
    // Both rows ask once, but a download window appears only for a chosen folder.
    void viewerSavesToPc()
    {
        QFETCH(bool, chooses);
        if (!chooses)
            folderAnswer_.clear();
        const file_info f = StoreMessageFile("pc-1", 9304, "kept on the pc", Colleague, "keep.txt");
        TestViewer viewer;
        viewer.SetFeedImages(TestTeam, TestRoom, 0, {f}, f);
        viewer.show();
        viewer.SaveToPcButton()->click();
        QCOMPARE(folderAsks_, 1);
        // Needs no wait: the question is answered inside the click, and the download window is
        // open when the click returns.
        QPointer<FileDownloadDlg> dlg = OpenDownloadDialog();
        QCOMPARE(bool(dlg), chooses);
        if (!chooses)
            return;
        QTRY_VERIFY_WITH_TIMEOUT(dlg->IsDone(), WaitMs);
        QCOMPARE(FileBytes(dir_.filePath("keep.txt")), QByteArray("kept on the pc"));
        // A download to the pc leaves its window open when done, so the test closes it. The
        // deletion follows from the event loop, hence the wait for the pointer to clear.
        dlg->close();
        QTRY_VERIFY(!dlg);
    }

    // The viewer is told to close while its folder question is open: the question goes first, and the
    // viewer after it, not under it.
    void closedWhileItsFolderQuestionRuns()
    {
        const file_info f = StoreMessageFile("pc-asked", 9308, "asked", Colleague, "asked.txt");
        auto* made = new TestViewer;
        made->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TestViewer> viewer(made);
        viewer->SetFeedImages(TestTeam, TestRoom, 0, {f}, f);
        viewer->show();
        // Turned on just around the click, because init does not reset it and the other tests need
        // an answer without a dialog.
        modalFolderQuestion_ = true;
        // In place before the click, which does not return until the question has ended.
        WhenModalShows<QDialog>([&](QDialog*) { viewer->close(); });
        viewer->SaveToPcButton()->click();
        modalFolderQuestion_ = false;
        QTRY_VERIFY_WITH_TIMEOUT(!viewer, WaitMs);
        QCOMPARE(folderAsks_, 1);
        // folderAnswer_ still holds a usable folder here, so a question that was taken as accepted
        // would have opened a download.
        QVERIFY(!OpenDownloadDialog());
    }

    void viewerOpensThroughTheFileCache()
    {
        const file_info f = StoreMessageFile("open-2", 9305, "to read", Colleague, "read-me.txt");
        RecordingShell shell;
        TestViewer viewer;
        viewer.SetFeedImages(TestTeam, TestRoom, 0, {f}, f);
        viewer.show();
        viewer.OnButtonOpen();
        QCOMPARE(folderAsks_, 0); // opened files go to the cache without a question
        QTRY_COMPARE_WITH_TIMEOUT(shell.opened.size(), 1, WaitMs);
        // Only the start of the name is compared. cleanup does not empty the cache folder, so a
        // read-me.txt may be there from an earlier run and the new file then needs another name.
        QVERIFY(shell.opened.first().startsWith(GetFileCacheDir() + "/read-me"));
        QCOMPARE(FileBytes(shell.opened.first()), QByteArray("to read"));
        QTRY_VERIFY(!OpenDownloadDialog());
    }

    // One row of the list has three places to click, each with an outcome of its own: open, save
    // to the pc, save to the cloud.
    void messageListFileClicks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("bubble opens") << "bubble";
        QTest::newRow("left half saves to the pc") << "pc";
        QTest::newRow("right half saves to the cloud") << "cloud";
    }
    void messageListFileClicks()
    {
        QFETCH(QString, where);
        // The place is part of the id, so the three data rows use three different files.
        const file_info f = StoreMessageFile("row-" + where, 9310, "row file", Colleague, "row.txt");
        RecordingShell shell;
        BoxAnswerer boxes;
        MsgListView view;
        view.resize(500, 400);
        view.setMouseTracking(true);
        view.GetModel()->AddMessage(-1, FileRow(9310, f));
        view.show();
        // The view has to be laid out before the delegate is asked for rectangles, or the click
        // points would not match what is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QModelIndex row = view.GetModel()->index(0);
        MsgListItemDelegate* painter = view.GetDelegate();
        const QRect pc = painter->SaveToPcRect(row);
        const QRect cloud = painter->SaveToCloudRect(row);
        // The centre of an empty rectangle is no point to click, so a missing save area is
        // reported here and not as a click that did nothing.
        QVERIFY(!pc.isEmpty() && !cloud.isEmpty());
        const QPoint point = where == "pc"      ? pc.center()
                             : where == "cloud" ? cloud.center()
                                                : painter->ContentRect(row).topLeft() + QPoint(20, 10);
        // Sent to the viewport, which is the widget that receives the mouse events of an item view
        // and whose coordinates the row's rectangles use.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        if (where == "cloud") {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, WaitMs);
            QCOMPARE(boxes.texts.first(), kSaved.arg(MsgListView::tr("my cloud")));
            QCOMPARE(QUrlQuery(QString::fromUtf8(LastCloudCopy().query)).queryItemValue("room"),
                     QString::number(TestRoom));
            QCOMPARE(folderAsks_, 0);
            return;
        }
        if (where == "pc") {
            QCOMPARE(folderAsks_, 1);
            // The bytes are waited for first, then the window is looked up: it stays open after a
            // save to the pc.
            QTRY_COMPARE_WITH_TIMEOUT(FileBytes(dir_.filePath("row.txt")), QByteArray("row file"), WaitMs);
            QPointer<FileDownloadDlg> dlg = OpenDownloadDialog();
            QVERIFY(dlg);
            QTRY_VERIFY_WITH_TIMEOUT(dlg->IsDone(), WaitMs);
            dlg->close();
            QTRY_VERIFY(!dlg);
            // Saving must not open the file as well. The check for boxes at the end covers both
            // this branch and the opening one.
            QVERIFY(shell.opened.isEmpty());
        } else {
            QCOMPARE(folderAsks_, 0);
            QTRY_COMPARE_WITH_TIMEOUT(shell.opened.size(), 1, WaitMs);
            QCOMPARE(FileBytes(shell.opened.first()), QByteArray("row file"));
        }
        QVERIFY(boxes.texts.isEmpty());
    }

    // Clicks the same point that opens an available file in messageListFileClicks. With the owner
    // gone, the click may lead to one box and to nothing else.
    void messageListGoneFile()
    {
        const file_info f = MessageFileRecord("row-gone", 9311, kAllOnesId, "gone.txt", 5);
        BoxAnswerer boxes;
        MsgListView view;
        view.resize(500, 400);
        view.GetModel()->AddMessage(-1, FileRow(9311, f));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.GetDelegate()->ContentRect(view.GetModel()->index(0)).topLeft() + QPoint(20, 10));
        // Compares the whole list of texts, so a second box would fail the test as well.
        QTRY_COMPARE(boxes.texts, QStringList{MsgListView::tr("The original file is deleted or unavailable.")});
        QCOMPARE(folderAsks_, 0);
        QVERIFY(!OpenDownloadDialog());
        QCOMPARE(CloudCopies(), 0);
    }

    // While the box of a click in one conversation is open, a click in another conversation's list
    // is handled by that list: each list keeps its own state of the click.
    void messageListsHandleTheirOwnClicks()
    {
        const file_info f = MessageFileRecord("row-gone-two", 9314, kAllOnesId, "gone.txt", 5);
        MsgListView first;
        MsgListView second;
        for (MsgListView* view : {&first, &second}) {
            view->resize(500, 400);
            view->GetModel()->AddMessage(-1, FileRow(9314, f));
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
        }
        // Both lists have the same size and the same single row, so a point measured in the first
        // also hits the file in the second.
        const QPoint onFile = first.GetDelegate()->ContentRect(first.GetModel()->index(0)).topLeft() + QPoint(20, 10);
        QStringList texts;
        bool secondAnswered = false;
        // The handlers are nested: the outer one sets the next handler before it clicks in the
        // second list, so the inner box is answered while the outer one is still open.
        WhenBoxShows([&](MsgBox* box) {
            texts << MsgBoxText(box);
            WhenBoxShows([&](MsgBox* inner) {
                texts << MsgBoxText(inner);
                inner->done(QMessageBox::Ok);
            });
            QTest::mouseClick(second.viewport(), Qt::LeftButton, {}, onFile);
            // Read while the first box is open. Two texts at this point mean that the second list
            // answered within the click; a list that waited for the first box would give 1 here,
            // and the later check of the size alone would not notice.
            secondAnswered = texts.size() == 2;
            box->done(QMessageBox::Ok);
        });
        QTest::mouseClick(first.viewport(), Qt::LeftButton, {}, onFile);
        QTRY_COMPARE(texts.size(), 2);
        QVERIFY(secondAnswered);
        QCOMPARE(texts.first(), MsgListView::tr("The original file is deleted or unavailable."));
        QCOMPARE(texts.last(), texts.first());
    }

    // Makes pictures of the two menus for people to look at, and checks on the way that a loaded
    // picture has its three file actions on.
    void pictures()
    {
        file_info picture;
        picture.id = QStringLiteral("m-12");
        picture.owner = Colleague;
        picture.type = 2;
        picture.name = QStringLiteral("harbour.png");
        picture.size = 1012;
        picture.feed = 3001;
        // Removes a cached copy of an earlier run, so that the viewer has to fetch the picture
        // from the service.
        QFile::remove(ServerImageViewer::PictureCachePath(TestTeam, picture));
        TestViewer viewer;
        viewer.SetFeedImages(TestTeam, 0, 500, {picture}, picture);
        viewer.show();
        QTRY_VERIFY_WITH_TIMEOUT(!viewer.GetPixmap().isNull(), WaitMs);
        QCOMPARE(viewer.FileActionStates(), (QList<bool>{true, true, true}));
        GrabWithMenu(&viewer, viewer.Menu(), QPoint(420, 120), QStringLiteral("viewer-file-actions"));

        const file_info document = StoreMessageFile("doc-pic", 9320, "doc", Colleague, "quarterly plan.docx");
        MsgListView list;
        list.resize(520, 300);
        // With -1 a row goes to the end: the text becomes row 0 and the document row 1, the index
        // used below.
        list.GetModel()->AddMessage(-1, Row(MsgText, 9319, QStringLiteral("Here is the plan for the quarter.")));
        list.GetModel()->AddMessage(-1, FileRow(9320, document));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QModelIndex row = list.GetModel()->index(1);
        const QPoint at = list.GetDelegate()->ContentRect(row).topLeft() + QPoint(30, 15);
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
        // The click returns with the menu still open, and the test has no pointer to it, so the
        // visible menu is looked for among the top-level widgets.
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                menu = m;
        }
        QVERIFY(menu);
        // Drawn beside the row, which it would hide at the click point.
        const QRect bubble = list.GetDelegate()->ContentRect(row);
        // The bubble's rectangle is in viewport coordinates, but GrabWithMenu takes a point of the
        // window. mapTo adds the offset between the two, such as the frame.
        GrabWithMenu(&list, menu, list.viewport()->mapTo(&list, bubble.topRight() + QPoint(60, 0)),
                     QStringLiteral("msglist-file-actions"));
    }

    void messageListMenuSavesTheClickedFile()
    {
        const file_info f = StoreMessageFile("menu-row", 9312, "from the menu", Colleague, "menu-row.txt");
        MsgListView view;
        view.resize(500, 400);
        view.GetModel()->AddMessage(-1, Row(MsgText, 9313, QStringLiteral("a text row")));
        view.GetModel()->AddMessage(-1, FileRow(9312, f));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Looked up before a menu was opened: the view keeps the same two actions and switches
        // them for the row under the mouse, so these pointers serve for both right clicks.
        QAction* saveToPc = ViewAction(&view, MsgListView::tr("Save to pc"));
        QAction* saveToCloud = ViewAction(&view, MsgListView::tr("Save to cloud"));
        QVERIFY(saveToPc && saveToCloud);

        const QModelIndex textRow = view.GetModel()->index(0);
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.GetDelegate()->ContentRect(textRow).center());
        QVERIFY(!saveToPc->isEnabled());
        QVERIFY(!saveToCloud->isEnabled());
        HideMenus();

        const QModelIndex fileRow = view.GetModel()->index(1);
        QTest::mouseClick(view.viewport(), Qt::RightButton, {},
                          view.GetDelegate()->ContentRect(fileRow).topLeft() + QPoint(20, 10));
        QVERIFY(saveToPc->isEnabled());
        QVERIFY(saveToCloud->isEnabled());
        // The right click has to select the row it hit, and that row alone.
        QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{fileRow});
        HideMenus();
        // Triggered after the menu was hidden, so the view must still know which file was clicked.
        // The folder question is answered within the call, and the window can be looked up at
        // once.
        saveToPc->trigger();
        QPointer<FileDownloadDlg> dlg = OpenDownloadDialog();
        QVERIFY(dlg);
        QTRY_VERIFY_WITH_TIMEOUT(dlg->IsDone(), WaitMs);
        QCOMPARE(FileBytes(dir_.filePath("menu-row.txt")), QByteArray("from the menu"));
        dlg->close();
        QTRY_VERIFY(!dlg);
    }
    void executableRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("executeBit");
        QTest::addColumn<bool>("executable");
        // Covers upper case (run.BAT), the last of two extensions (a.tar.sh) and a trailing dot or
        // space, which Windows drops from a name, so that "trailing.exe." would still name a
        // program.
        for (const char* name :
             {"setup.exe", "run.BAT", "x.cmd", "old.com", "pkg.msi", "saver.scr", "job.ps1", "m.vbs", "app.js",
              "tool.jar", "build.sh", "start.desktop", "Tool.AppImage", "a.tar.sh", "trailing.exe.", "spaced.exe "})
            QTest::newRow(name) << QString::fromLatin1(name) << false << true;
        // Near misses: "exe" and "sh" are whole names without a dot, and json.json and shell.txt
        // merely begin like a script's extension.
        for (const char* name :
             {"notes.txt", "photo.png", "report.pdf", "archive.zip", "exe", "sh", "README", "json.json", "shell.txt"})
            QTest::newRow(name) << QString::fromLatin1(name) << false << false;
        // With the execute bit the name no longer matters, neither a document's extension nor a
        // missing one.
        QTest::newRow("document with execute bit") << "notes.txt" << true << true;
        QTest::newRow("no extension with execute bit") << "tool" << true << true;
    }
    void executableRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, executeBit);
        QFETCH(bool, executable);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The permissions are set in full and not added to those the new file got, so the execute
        // bit is there only if the row asks for it.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executeBit)
            permissions |= QFile::ExeOwner;
        QVERIFY(QFile::setPermissions(path, permissions));
        QCOMPARE(IsExecutableFile(path), executable);
        // HasExecutableExtension sees the name alone, so the two rules are compared only without
        // the execute bit. "tool" with the bit is an executable file, though its name has no such
        // extension.
        if (!executeBit)
            QCOMPARE(HasExecutableExtension(name), executable);
    }

private:
    // Shared by all tests and removed with this object. cleanup empties it, so each test starts
    // with all names free.
    QTemporaryDir dir_;
    // What the folder question returns; empty stands for a cancelled question.
    QString folderAnswer_;
    int folderAsks_ = 0;
    // When set, the question first shows a real modal dialog and gives the folder only if that is
    // accepted.
    bool modalFolderQuestion_ = false;
};

// Hands the test out as a plain QObject, so a caller needs no declaration of the class. The object
// has no parent and belongs to the caller.
QObject* NewFileActionTest()
{
    return new FileActionTest;
}

#include "tst_fileactions.moc"
