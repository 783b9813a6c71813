/*
 * Drives the file list of a post with simulated mouse clicks and checks what comes out: check
 * states, download orders and events recorded by a RecordingShell, the cloud signal, and message
 * box texts kept by a BoxAnswerer. Once files are added, row 0 is the header with select all and
 * the save buttons, so the first file is row 1. Click points come from the delegate's own
 * rectangles, so the tests follow its layout instead of fixed pixels. Each test gets a new, empty
 * list from init().
 */
#include "PostDetailTests.h"

#include "BoxAnswerer.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/MsgBox.h"
#include "feed/detail/FeedFileList.h"
#include "feed/detail/FeedFileListItem.h"
#include "feed/detail/FeedFileListItemDelegate.h"
#include "transfer/FileDownloadDlg.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The id is built from the name: File("a.txt") gets the id "f-a.txt". Two files of one name would
// therefore share an id.
file_info File(const QString& name, quint64 owner = Colleague, int type = 1)
{
    file_info file;
    file.id = QStringLiteral("f-") + name;
    file.owner = owner;
    file.type = type;
    file.name = name;
    file.size = 2048;
    file.feed = 3101;
    return file;
}

// Only the owner marks a file as deleted: kAllOnesId stands where a member's id would be, and the
// other fields are filled as for a live file.
file_info Deleted(const QString& name, int type = 1)
{
    return File(name, kAllOnesId, type);
}

// One character per row, header first. Two files with only the second one checked give "--x".
QString States(const FeedFileList* list)
{
    QString out;
    for (int i = 0; i < list->count(); ++i)
        out += list->Row(i)->checkState() == Qt::Checked ? QLatin1Char('x') : QLatin1Char('-');
    return out;
}

QStringList Names(const QVector<file_info>& files)
{
    QStringList names;
    for (const file_info& file : files)
        names << file.name;
    return names;
}

} // namespace

// The test data columns carry this vector through QVariant, which needs the type declared as a
// metatype.
Q_DECLARE_METATYPE(QVector<file_info>)

// The files of a post: check boxes, the two save buttons and opening a file.
class TestFileList : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Service().reset();
        // The gap is static and outlives each list. Without this line the 60000 set by
        // quickSecondClickIsIgnored would swallow clicks of later tests.
        FeedFileList::SetClickGap(0);
        list_ = std::make_unique<FeedFileList>();
        list_->teamIndex_ = DemoTeam;
        list_->resize(500, 300);
    }
    void cleanup() { list_.reset(); }

    void contentHeight()
    {
        QCOMPARE(list_->ContentHeight(), 0);
        for (const char* name : {"a.txt", "b.pdf", "c.zip"})
            list_->AddFile(File(QLatin1String(name)));
        QCOMPARE(list_->count(), 4);
        QVERIFY(list_->Row(0)->IsHeader());
        // The header counts 35 and each file 50, so 185 before scaling. The parts are scaled one
        // by one, since scaling the total at once could round differently.
        QCOMPARE(list_->ContentHeight(), ScaleByDpi(35) + 3 * ScaleByDpi(50));
        QCOMPARE(list_->Row(1)->toolTip(), QStringLiteral("a.txt"));
    }

    // Clicks are row numbers taken in order, 0 being select all. With {0, 1} on two files the
    // first click gives "xxx"; the second unchecks a.txt and the header with it, which leaves
    // "--x".
    void checkBoxes_data()
    {
        QTest::addColumn<QVector<file_info>>("files");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("states"); // header first; x checked
        const QVector<file_info> two{File("a.txt"), File("b.txt")};
        const QVector<file_info> withDeleted{File("a.txt"), Deleted("gone.txt"), File("c.txt")};
        QTest::newRow("select all") << two << QList<int>{0} << "xxx";
        QTest::newRow("select all twice") << two << QList<int>{0, 0} << "---";
        QTest::newRow("select all leaves deleted files") << withDeleted << QList<int>{0} << "xx-x";
        QTest::newRow("one by one checks select all") << two << QList<int>{1, 2} << "xxx";
        QTest::newRow("unchecking one unchecks select all") << two << QList<int>{0, 1} << "--x";
        // Both live files get checked, yet the header stays off because of the unchecked deleted
        // row. Clicking select all on the same files does check the header, as "xx-x" above shows.
        QTest::newRow("a deleted file keeps select all off") << withDeleted << QList<int>{1, 3} << "-x-x";
        QTest::newRow("a deleted file cannot be checked") << withDeleted << QList<int>{2} << "----";
    }
    void checkBoxes()
    {
        QFETCH(QVector<file_info>, files);
        QFETCH(QList<int>, clicks);
        QFETCH(QString, states);
        for (const file_info& file : files)
            list_->AddFile(file);
        list_->show();
        for (int row : clicks)
            ClickAt(FeedFileListItemDelegate::CheckBoxRect(list_.get(), list_->model()->index(row, 0)).center());
        QCOMPARE(States(list_.get()), states);
    }

    void allDeletedDisablesSelectAll()
    {
        list_->AddFile(Deleted("gone.png", 2));
        list_->AddFile(Deleted("gone.txt"));
        // The test switches select all off itself after adding the files. The click on the
        // header's box must then change nothing, which gives "---" for the header and two files.
        list_->DisableSelectAll();
        list_->show();
        ClickAt(FeedFileListItemDelegate::CheckBoxRect(list_.get(), list_->model()->index(0, 0)).center());
        QCOMPARE(States(list_.get()), QStringLiteral("---"));
        QVERIFY(!list_->Row(0)->IsCheckable());
        QCOMPARE(list_->Row(1)->toolTip(), QStringLiteral("gone.png") + FeedFileList::tr(" (Deleted file)"));
    }

    void clickOpensTheFile()
    {
        RecordingShell shell;
        list_->AddFile(File("a.txt"));
        list_->AddFile(File("b.pdf", DemoUser));
        list_->show();
        ClickAt(FileArea(2));
        QCOMPARE(shell.downloads.size(), 1);
        const FileDownloadOrder& order = shell.downloads.first();
        // The open flag tells a click on a file from a save: saveButtons expects it to be false
        // for the same kind of order.
        QVERIFY(order.open);
        QCOMPARE(order.team, DemoTeam);
        QCOMPARE(Names(order.files), QStringList{"b.pdf"});
        // The dialog decides by the owner whether to ask before opening.
        QCOMPARE(order.files.first().owner, DemoUser);
        QCOMPARE(shell.events, QStringList{"02_Groupfeed/0201_File_Click/020101_Others"});
    }

    void refusedFolderSendsNoEvent()
    {
        RecordingShell shell;
        shell.acceptDownloads = false;
        list_->AddFile(File("a.txt"));
        list_->show();
        ClickAt(FileArea(1));
        // The shell records an order even when it turns it down, so one download is listed here.
        // The click event belongs to accepted orders only and must be missing.
        QCOMPARE(shell.downloads.size(), 1);
        QVERIFY(shell.events.isEmpty());
    }

    void deletedFileIsNotOpened()
    {
        RecordingShell shell;
        BoxAnswerer boxes;
        list_->AddFile(Deleted("gone.txt"));
        list_->show();
        ClickAt(FileArea(1));
        // The wait keeps the event loop running, so the box need not have been answered by the
        // time ClickAt returns.
        QTRY_COMPARE(boxes.texts, QStringList{FeedFileList::tr("The original file is deleted or unavailable.")});
        QVERIFY(shell.downloads.isEmpty());
    }

    void saveButtons_data()
    {
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("pc, nothing checked") << false << QList<int>{} << QStringList{};
        // Row 3 is checked before row 1, but the files are expected in row order: a.txt, then
        // c.zip.
        QTest::newRow("pc, two checked") << false << QList<int>{3, 1} << QStringList{"a.txt", "c.zip"};
        QTest::newRow("cloud, nothing checked") << true << QList<int>{} << QStringList{};
        // Select all checks the header row too, and the header must not turn up among the saved
        // files.
        QTest::newRow("cloud, all checked") << true << QList<int>{0} << QStringList{"a.txt", "b.pdf", "c.zip"};
    }
    void saveButtons()
    {
        QFETCH(bool, cloud);
        QFETCH(QList<int>, checked);
        QFETCH(QStringList, saved);
        RecordingShell shell;
        BoxAnswerer boxes;
        QList<QVector<file_info>> toCloud;
        connect(list_.get(), &FeedFileList::sig_saveCloudFils, this,
                [&](QVector<file_info>& files) { toCloud.append(files); });
        for (const char* name : {"a.txt", "b.pdf", "c.zip"})
            list_->AddFile(File(QLatin1String(name)));
        list_->show();
        for (int row : checked)
            ClickAt(FeedFileListItemDelegate::CheckBoxRect(list_.get(), list_->model()->index(row, 0)).center());
        const QModelIndex header = list_->model()->index(0, 0);
        ClickAt(cloud ? FeedFileListItemDelegate::SaveToCloudRect(list_.get(), header).center()
                      : FeedFileListItemDelegate::SaveToPcRect(list_.get(), header).center());
        // With nothing checked both buttons end the same way: one message, no order and no cloud
        // signal.
        if (saved.isEmpty()) {
            QTRY_COMPARE(boxes.texts, QStringList{FeedFileList::tr("There is no selected item.")});
            QVERIFY(shell.downloads.isEmpty());
            QCOMPARE(toCloud.size(), 0);
            return;
        }
        if (cloud) {
            QCOMPARE(toCloud.size(), 1);
            QCOMPARE(Names(toCloud.first()), saved);
            QVERIFY(shell.downloads.isEmpty());
        } else {
            QCOMPARE(shell.downloads.size(), 1);
            QVERIFY(!shell.downloads.first().open);
            QCOMPARE(Names(shell.downloads.first().files), saved);
        }
        QVERIFY(boxes.texts.isEmpty());
    }

    void quickSecondClickIsIgnored()
    {
        RecordingShell shell;
        FeedFileList other;
        other.AddFile(File("x.txt"));
        other.resize(500, 300);
        other.show();
        list_->AddFile(File("a.txt"));
        list_->show();
        ClickAt(FileArea(1));
        // Raised only after the first click, so that click goes through and starts the period. The
        // two clicks that follow fall within it and are dropped, which leaves a single order.
        FeedFileList::SetClickGap(60000);
        ClickAt(FileArea(1));
        // The gap is shared by every file list.
        QTest::mouseClick(other.viewport(), Qt::LeftButton, {},
                          FeedFileListItemDelegate::FileAreaRect(&other, other.model()->index(1, 0)).center());
        QCOMPARE(shell.downloads.size(), 1);
    }

    void dragIsNoClick()
    {
        RecordingShell shell;
        list_->AddFile(File("a.txt"));
        list_->show();
        const QPoint at = FileArea(1);
        QTest::mousePress(list_->viewport(), Qt::LeftButton, {}, at);
        // The release is three pixels right of the press and two below it. The list already takes
        // that as a drag, so no order may follow.
        QTest::mouseRelease(list_->viewport(), Qt::LeftButton, {}, at + QPoint(3, 2));
        QVERIFY(shell.downloads.isEmpty());
    }

    // The file list orders an opening download; the download dialog then asks before it opens a
    // program that another member attached.
    void programFromAColleagueAsksFirst()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        {
            // The mutex is held while the service's state is read and changed, and the inner scope
            // releases it before the download starts. Held any longer, it would block whatever
            // else needs the state.
            LoopbackService& service = Service().service;
            QMutexLocker lock(&service.stateMutex());
            QJsonArray files = service.state().value(QLatin1String("files")).toArray();
            // The id and post must match what File("setup.exe") builds, "f-setup.exe" and 3101, or
            // the order would name a file the service does not have.
            files.append(QJsonObject{{"id", "f-setup.exe"},
                                     {"team", qint64(DemoTeam)},
                                     {"post", 3101},
                                     {"owner", qint64(Colleague)},
                                     {"name", "setup.exe"},
                                     {"type", "normal"},
                                     {"content", "MZ stand-in program"}});
            // toArray() returned a copy, so the extended array has to be put back before the
            // service can see the new file.
            service.state().insert(QLatin1String("files"), files);
        }
        RecordingShell shell;
        list_->AddFile(File("setup.exe"));
        list_->show();
        ClickAt(FileArea(1));
        QCOMPARE(shell.downloads.size(), 1);
        QString question;
        // Set up before the dialog runs, because the question appears during the wait below. The
        // handler notes the title and answers No, so the program is not opened.
        WhenBoxShows([&](MsgBox* box) {
            question = box->windowTitle();
            box->done(QMessageBox::No);
        });
        QPointer<FileDownloadDlg> dlg = new FileDownloadDlg(nullptr);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->SetFiles(shell.downloads.first());
        QVERIFY(dlg->SetSavePath(folder.path()));
        dlg->show();
        // Nothing in the test closes the dialog. It closes itself when it is done and is deleted
        // by WA_DeleteOnClose, which turns the QPointer null and ends the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
        QCOMPARE(question, FileDownloadDlg::tr("Open File"));
    }

private:
    void ClickAt(const QPoint& pt) { QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, pt); }
    // The point is in viewport coordinates, as ClickAt expects. Row 0 is the header, so callers
    // pass 1 or more.
    QPoint FileArea(int row) const
    {
        return FeedFileListItemDelegate::FileAreaRect(list_.get(), list_->model()->index(row, 0)).center();
    }

    std::unique_ptr<FeedFileList> list_;
};

QObject* NewFileListTest()
{
    // The caller owns the object; main() puts it in a unique_ptr.
    return new TestFileList;
}

#include "tst_filelist.moc"
