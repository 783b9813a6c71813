#include "StorageWindowFixture.h"

#include "BoxAnswerer.h"

#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "storage/StorageFileListView.h"
#include "storage/StorageFileModel.h"
#include "storage/StorageFileView.h"
#include "storage/StorageImageViewer.h"
#include "transfer/FileDownloadDlg.h"

#include "app/HeadWidget.h"
#include "common/foundation/UserConfig.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool WaitForRows(StorageFileView* view)
{
    return QTest::qWaitFor([view] { return view->GetFileList()->GetDisplayState() == StorageFileListView::Rows; },
                           WaitMs);
}

// Selects the rows of the files with these names, and only them.
void SelectNames(StorageFileView* view, const QStringList& names)
{
    QItemSelectionModel* selection = view->GetFileList()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < view->GetFileModel()->rowCount(); ++row) {
        if (names.contains(view->GetFileModel()->GetFileInfo(row).name))
            selection->select(view->GetFileModel()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

int RowOf(StorageFileView* view, const QString& name)
{
    for (int row = 0; row < view->GetFileModel()->rowCount(); ++row) {
        if (view->GetFileModel()->GetFileInfo(row).name == name)
            return row;
    }
    return -1;
}

// The viewer's toolbar buttons in their order: previous, next, original, fit, save, cloud, shared files.
QList<QSkinButton*> ToolBar(StorageImageViewer* viewer)
{
    return viewer->findChild<QWidget*>(QStringLiteral("buttonWidget_"))->findChildren<QSkinButton*>();
}

QList<FileDownloadDlg*> Downloads()
{
    QList<FileDownloadDlg*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<FileDownloadDlg*>(widget);
            dialog && !dialog->testAttribute(Qt::WA_WState_Hidden))
            dialogs.append(dialog);
    }
    return dialogs;
}

QList<StorageImageViewer*> Viewers()
{
    QList<StorageImageViewer*> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<StorageImageViewer*>(widget))
            viewers.append(viewer);
    }
    return viewers;
}

} // namespace

class TestStorageActions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void selectionShowsButtons_data();
    void selectionShowsButtons();
    void saveToCloud_data();
    void saveToCloud();
    void saveToCloudAnswers_data();
    void saveToCloudAnswers();
    void download_data();
    void download();
    void viewerPagesToTheEnd();
    void viewerNeedsOneRow();
    void viewerStopsOnRepeatedPages();

private:
    QPointer<StorageFileView> view_;
};

void TestStorageActions::init()
{
    Fixture().Reset();
}

void TestStorageActions::cleanup()
{
    delete view_;
    qDeleteAll(Viewers());
}

void TestStorageActions::selectionShowsButtons_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("one file") << QStringList{"specs.pdf"} << true << true;
    QTest::newRow("two files") << QStringList{"specs.pdf", "whiteboard.jpg"} << false << true;
    QTest::newRow("only a file without owner") << QStringList{"lost-attachment.zip"} << true << false;
    QTest::newRow("with and without owner") << QStringList{"lost-attachment.zip", "specs.pdf"} << false << true;
    QTest::newRow("nothing") << QStringList{} << false << false;
}

void TestStorageActions::selectionShowsButtons()
{
    QFETCH(QStringList, names);
    QFETCH(bool, open);
    QFETCH(bool, buttons);
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, 0, DesktopRoom);
    QVERIFY(WaitForRows(view_));
    SelectNames(view_, {"specs.pdf"}); // so that every case changes the selection
    SelectNames(view_, names);
    QCOMPARE(!view_->findChild<QSkinButton*>(QStringLiteral("openBtn_"))->isHidden(), open);
    QCOMPARE(view_->findChild<QWidget*>(QStringLiteral("cloudBtns_"))->isVisible(), buttons);
    auto* menu = view_->findChild<QMenu*>(QStringLiteral("contextMenu_"));
    view_->OnFileViewContextMenu(view_->GetFileModel()->index(0, 0));
    QCOMPARE(menu->isVisible(), buttons);
    if (buttons)
        QCOMPARE(menu->actions().first()->isVisible(), open);
    menu->hide();
}

void TestStorageActions::saveToCloud_data()
{
    QTest::addColumn<quint64>("group");
    QTest::addColumn<quint64>("room");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("two files of one post")
        << Announcements << quint64(0) << QStringList{"quarterly-report.pdf", "budget-2027.xlsx"} << "group=500"
        << QJsonObject{{"feeds", QJsonArray{QJsonObject{{"feed", 3003}, {"ids", QJsonArray{"g-report"}}},
                                            QJsonObject{{"feed", 3003}, {"ids", QJsonArray{"g-budget"}}}}}};
    QTest::newRow("chat files and one without owner")
        << quint64(0) << DesktopRoom << QStringList{"specs.pdf", "lost-attachment.zip"} << "room=700"
        << QJsonObject{{"msgs", QJsonArray{"9007"}}};
}

void TestStorageActions::saveToCloud()
{
    QFETCH(quint64, group);
    QFETCH(quint64, room);
    QFETCH(QStringList, names);
    QFETCH(QString, query);
    QFETCH(QJsonObject, body);
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, group, room);
    QVERIFY(WaitForRows(view_));
    SelectNames(view_, names);
    BoxAnswerer boxes;
    view_->OnFileSaveToCloud();
    view_->OnFileSaveToCloud(); // still out: sends nothing, says nothing
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, WaitMs);
    QCOMPARE(boxes.texts.first(), QStringLiteral("It was saved to my cloud."));
    QList<RecordedRequest> posts;
    for (const RecordedRequest& request : Fixture().Requests("/storage/files/10")) {
        if (request.method == "POST")
            posts.append(request);
    }
    QCOMPARE(posts.size(), 1);
    QCOMPARE(QString::fromUtf8(posts.first().query), query);
    QCOMPARE(QJsonDocument::fromJson(posts.first().body).object(), body);
}

void TestStorageActions::saveToCloudAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QStringList>("texts");
    // The window is closed while its box is still open, as the feed area closes it at sign-out.
    QTest::addColumn<bool>("closedUnderBox");
    QTest::newRow("storage full") << 400 << QByteArray("size_limit_exceeded")
                                  << QStringList{"You can not save due to insufficient my cloud space."} << false;
    QTest::newRow("failure") << 500 << QByteArray("oops") << QStringList{"It failed to save it to my cloud."} << false;
    QTest::newRow("nothing selected") << 0 << QByteArray() << QStringList{"There is no selected item."} << false;
    QTest::newRow("failure, window closed under its box")
        << 500 << QByteArray("oops") << QStringList{"It failed to save it to my cloud."} << true;
    QTest::newRow("nothing selected, window closed under its box")
        << 0 << QByteArray() << QStringList{"There is no selected item."} << true;
}

void TestStorageActions::saveToCloudAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, error);
    QFETCH(QStringList, texts);
    QFETCH(bool, closedUnderBox);
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, Announcements, 0);
    QVERIFY(WaitForRows(view_));
    if (status != 0) {
        SelectNames(view_, {"handbook.docx"});
        ServiceFault fault;
        fault.status = status;
        fault.body = "{\"error\":\"" + error + "\"}";
        fault.times = 2;
        Fixture().service.service.setFault(ServiceRole::Edge, "POST", QStringLiteral(".*/storage/files/.*"), fault);
    }
    if (closedUnderBox) {
        QStringList shown;
        QPointer<MsgBox> box;
        WhenBoxShows([&](MsgBox* open) {
            box = open;
            shown << MsgBoxText(open);
            view_->close();
        });
        view_->OnFileSaveToCloud();
        QTRY_VERIFY_WITH_TIMEOUT(!view_, WaitMs);
        QVERIFY(!box);
        QCOMPARE(shown, texts);
    } else {
        BoxAnswerer boxes;
        view_->OnFileSaveToCloud();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, texts, WaitMs);
    }
    QVERIFY(!QApplication::overrideCursor());
}

void TestStorageActions::download_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("files with an owner") << false << QStringList{"specs.pdf", "whiteboard.jpg", "lost-attachment.zip"}
                                         << 2 << QStringList{};
    QTest::newRow("only a file without owner") << false << QStringList{"lost-attachment.zip"} << 0 << QStringList{};
    QTest::newRow("nothing selected") << false << QStringList{} << 0 << QStringList{"There is no selected item."};
    QTest::newRow("open one") << true << QStringList{"specs.pdf"} << 1 << QStringList{};
    QTest::newRow("open needs one row") << true << QStringList{"specs.pdf", "whiteboard.jpg"} << 0 << QStringList{};
}

void TestStorageActions::download()
{
    QFETCH(bool, open);
    QFETCH(QStringList, names);
    QFETCH(int, files);
    QFETCH(QStringList, texts);
    QTemporaryDir folder;
    int asks = 0;
    HeadWidget::SetDialogs({[](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
                            [&](QWidget*, const QString&, const QString&) {
                                ++asks;
                                return folder.path();
                            },
                            [](QWidget*, const QString&, const QString&, bool) { return int(QMessageBox::No); }});
    GetUserConfig()->SetFirstFileDownload(false);
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, 0, DesktopRoom);
    QVERIFY(WaitForRows(view_));
    SelectNames(view_, names);
    FileDownloadDlg::FinishDelayMs = 60000; // the finished dialog stays, and opens nothing, while it is looked at
    BoxAnswerer boxes;
    open ? view_->OnFileOpen() : view_->OnFileSave();
    QCOMPARE(boxes.texts, texts);
    QCOMPARE(Downloads().size(), files > 0 ? 1 : 0);
    QCOMPARE(asks, files > 0 && !open ? 1 : 0);
    if (files > 0) {
        FileDownloadDlg* dialog = Downloads().first();
        QCOMPARE(dialog->GetFileCount(), files);
        QCOMPARE(dialog->GetSavePath().isEmpty(), false);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->IsDone(), WaitMs);
        QPointer<FileDownloadDlg> gone = dialog;
        dialog->close();
        QTRY_VERIFY_WITH_TIMEOUT(!gone, WaitMs);
    }
    HeadWidget::SetDialogs({});
}

void TestStorageActions::viewerPagesToTheEnd()
{
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, Announcements, 0);
    QVERIFY(WaitForRows(view_));
    const int rows = view_->GetFileModel()->rowCount();
    const QModelIndex last = view_->GetFileModel()->index(rows - 1, 0);
    view_->GetFileList()->selectionModel()->select(last, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Fixture().service.service.clearRequests();
    view_->OnRunFile(last);
    QCOMPARE(Viewers().size(), 1);
    StorageImageViewer* viewer = Viewers().first();
    QCOMPARE(viewer->GetPosition(), rows - 1);
    // The last listed file: the next page is asked first, from the end of the list; it is short.
    QTRY_COMPARE_WITH_TIMEOUT(viewer->GetFiles().size(), rows + 1, WaitMs);
    QVERIFY(StorageImageViewer::IsEndMarker(viewer->GetFiles().last()));
    const RecordedRequest page = Fixture().Requests("/feedgroup/files/").first();
    QVERIFY(page.path.endsWith(QStringLiteral("/500/20/%1").arg(rows).toUtf8()));
    QCOMPARE(QString::fromUtf8(page.query), QStringLiteral("order=created&reverse=1&own=0"));
    const QList<QSkinButton*> buttons = ToolBar(viewer);
    QVERIFY(buttons.at(0)->isEnabled());  // previous
    QVERIFY(!buttons.at(1)->isEnabled()); // next: the end marker follows
    QVERIFY(buttons.last()->isHidden());  // the shared-files button of the other viewers
    QVERIFY(viewer->windowTitle().contains(QStringLiteral("( Announcements )")));

    // Another file replaces the viewer.
    const QModelIndex first = view_->GetFileModel()->index(RowOf(view_, QStringLiteral("handbook.docx")), 0);
    view_->GetFileList()->selectionModel()->clearSelection();
    view_->GetFileList()->selectionModel()->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QPointer<StorageImageViewer> old = viewer;
    view_->OnRunFile(first);
    QTRY_VERIFY_WITH_TIMEOUT(!old, WaitMs);
    QCOMPARE(Viewers().size(), 1);
    QCOMPARE(Viewers().first()->GetPosition(), first.row());
    SavePicture(Viewers().first(), QStringLiteral("storage-viewer"));
    // Closing the browser closes its viewer.
    QPointer<StorageImageViewer> shown = Viewers().first();
    delete view_;
    QTRY_VERIFY_WITH_TIMEOUT(!shown, WaitMs);
}

void TestStorageActions::viewerNeedsOneRow()
{
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, Announcements, 0);
    QVERIFY(WaitForRows(view_));
    SelectNames(view_, {"handbook.docx", "office-map.png"});
    view_->OnRunFile(view_->GetFileModel()->index(0, 0));
    QVERIFY(Viewers().isEmpty());
}

void TestStorageActions::viewerStopsOnRepeatedPages()
{
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, Announcements, 0);
    QVERIFY(WaitForRows(view_));
    const int rows = view_->GetFileModel()->rowCount();
    Fixture().AnswerSamePage(QStringLiteral(".*/feedgroup/files/.*"), StorageImageViewer::PageCount);
    Fixture().service.service.clearRequests();
    const QModelIndex last = view_->GetFileModel()->index(rows - 1, 0);
    view_->GetFileList()->selectionModel()->select(last, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view_->OnRunFile(last);
    QCOMPARE(Viewers().size(), 1);
    StorageImageViewer* viewer = Viewers().first();
    // The first page is new; stepping on asks again, gets the same page, and the list ends there.
    QTRY_COMPARE_WITH_TIMEOUT(viewer->GetFiles().size(), rows + StorageImageViewer::PageCount, WaitMs);
    const QList<QSkinButton*> buttons = ToolBar(viewer);
    const auto idle = [viewer] { return !viewer->IsRequestPending() && viewer->GetApi()->GetRequestCount() == 0; };
    while (buttons.at(1)->isEnabled()) {
        QTRY_VERIFY_WITH_TIMEOUT(idle(), WaitMs); // the viewer pages only when nothing is in flight
        const int position = viewer->GetPosition();
        buttons.at(1)->click();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->GetPosition() > position || !buttons.at(1)->isEnabled(), WaitMs);
        QVERIFY(Fixture().Requests("/feedgroup/files/").size() <= 2);
    }
    QTRY_VERIFY_WITH_TIMEOUT(StorageImageViewer::IsEndMarker(viewer->GetFiles().last()), WaitMs);
    QCOMPARE(Fixture().Requests("/feedgroup/files/").size(), 2);
    QCOMPARE(viewer->GetFiles().size(), rows + StorageImageViewer::PageCount + 1);
    QCOMPARE(viewer->GetPosition(), rows + StorageImageViewer::PageCount - 1);
    QVERIFY(!QApplication::overrideCursor());
}

QObject* NewStorageActionTest()
{
    return new TestStorageActions;
}

#include "tst_storageactions.moc"
