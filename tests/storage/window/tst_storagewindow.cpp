#include "StorageWindowFixture.h"

#include "app/HeadWidget.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/QSkinTabButton.h"
#include "storage/StorageChatRoomListWidget.h"
#include "storage/StorageFeedGroupListWidget.h"
#include "storage/StorageFileListHeaderView.h"
#include "storage/StorageFileListView.h"
#include "storage/StorageFileModel.h"
#include "storage/StorageFileView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QMutexLocker>
#include <QPointer>
#include <QScopeGuard>
#include <QUrlQuery>
#include <QtTest>

namespace {

QAction* MenuAction(StorageFileView* view, const QString& text)
{
    for (QAction* action : view->findChild<QMenu*>(QStringLiteral("filterMenu_"))->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QString QueryItem(const RecordedRequest& request, const char* key)
{
    return QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QLatin1String(key));
}

bool WaitForRows(StorageFileView* view)
{
    return QTest::qWaitFor([view] { return view->GetFileList()->GetDisplayState() >= StorageFileListView::NoFiles; },
                           WaitMs);
}

} // namespace

class TestStorageWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstShowDefaults();
    void selectLocation_data();
    void selectLocation();
    void headerSorting_data();
    void headerSorting();
    void filtersReload();
    void lastPageAsksNoMore();
    void failedPageKeepsRowsAndRetries();
    void overlappingLoadsEndWithoutBusyCursor();
    void teamChangeClearsPlace();
    void escapeClearsThenCloses();
    void oneWindowAtATime();
    void pictures();

private:
    QPointer<StorageFileView> view_;
};

void TestStorageWindow::init()
{
    Fixture().Reset();
}

void TestStorageWindow::cleanup()
{
    delete view_;
}

void TestStorageWindow::firstShowDefaults()
{
    GetUserConfig()->SetFileViewSelectedTeam(OtherTeam);
    view_ = Fixture().OpenWindow();
    QVERIFY(view_->findChild<QSkinTabButton*>(QStringLiteral("tabGroupBtn_"))->isChecked());
    QVERIFY(MenuAction(view_, "All Files")->isChecked());
    QVERIFY(MenuAction(view_, "Sort by Date")->isChecked());
    QVERIFY(MenuAction(view_, "Descending Order")->isChecked());
    QVERIFY(!MenuAction(view_, "My File Only")->isChecked());
    auto* header = view_->findChild<StorageFileListHeaderView*>(QStringLiteral("fileListHeader_"));
    QCOMPARE(header->sortOrders.value(StorageFileModel::DateColumn), SkinSortDown);
    QCOMPARE(header->sortOrders.value(StorageFileModel::NameColumn), SkinSortNone);
    QCOMPARE(view_->GetFileList()->viewMode(), QListView::ListMode);
    QCOMPARE(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::NoPlace));
    // The team saved by the last window is selected again.
    QCOMPARE(view_->findChild<QComboBox*>(QStringLiteral("teamCombo_"))->currentData().toULongLong(), OtherTeam);
    QVERIFY(Fixture().Requests("/files/").isEmpty());

    // A second show keeps what the member changed.
    view_->OnSortName();
    view_->hide();
    view_->show();
    QCOMPARE(view_->GetSortColumn(), int(StorageFileView::SortByName));
    QVERIFY(MenuAction(view_, "Sort by Name")->isChecked());
}

void TestStorageWindow::selectLocation_data()
{
    QTest::addColumn<quint64>("group");
    QTest::addColumn<quint64>("room");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("postColumn");
    QTest::addColumn<int>("rows");
    QTest::newRow("feed group") << Announcements << quint64(0) << QByteArray("/v3/feedgroup/files/500/") << true << 7;
    QTest::newRow("chat room") << quint64(0) << DesktopRoom << QByteArray("/v3/room/files/700/") << false << 8;
    QTest::newRow("team only") << quint64(0) << quint64(0) << QByteArray() << true << 0;
    QTest::newRow("room not listed") << quint64(0) << quint64(702) << QByteArray() << true << 0;
}

void TestStorageWindow::selectLocation()
{
    QFETCH(quint64, group);
    QFETCH(quint64, room);
    QFETCH(QByteArray, path);
    QFETCH(bool, postColumn);
    QFETCH(int, rows);
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, group, room);
    auto* header = view_->findChild<StorageFileListHeaderView*>(QStringLiteral("fileListHeader_"));
    if (path.isEmpty()) {
        QVERIFY(Fixture().Requests("/files/").isEmpty());
        QCOMPARE(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::NoPlace));
        return;
    }
    QVERIFY(WaitForRows(view_));
    const QList<RecordedRequest> requests = Fixture().Requests("/files/");
    QCOMPARE(requests.size(), 1);
    QVERIFY(requests.first().path.startsWith(path));
    QVERIFY(requests.first().path.endsWith("/0"));
    QCOMPARE(QueryItem(requests.first(), "order"), QStringLiteral("created"));
    QCOMPARE(QueryItem(requests.first(), "reverse"), QStringLiteral("1"));
    QCOMPARE(QueryItem(requests.first(), "own"), QStringLiteral("0"));
    QVERIFY(!QUrlQuery(QString::fromUtf8(requests.first().query)).hasQueryItem(QStringLiteral("type")));
    QCOMPARE(view_->GetFileModel()->rowCount(), rows);
    QCOMPARE(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::Rows));
    QCOMPARE(!header->isSectionHidden(StorageFileModel::FeedColumn), postColumn);
    // Newest first.
    const QVector<file_info> files = view_->GetFileModel()->GetFileList();
    for (int i = 1; i < files.size(); ++i)
        QVERIFY(files.at(i - 1).created >= files.at(i).created);
    QCOMPARE(view_->GetFileModel()->GetTeamIndex(), DemoTeam);
    QCOMPARE(view_->GetFileModel()->GetFeedGroupIndex(), group);
    QCOMPARE(view_->GetFileModel()->GetRoomIndex(), room);
}

void TestStorageWindow::headerSorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("proposed");
    QTest::addColumn<int>("newColumn");
    QTest::addColumn<int>("newOrder");
    QTest::addColumn<QString>("query");
    QTest::newRow("date while by name") << 0 << 1 << 3 << 1 << 3 << 2 << "order=created&reverse=1";
    QTest::newRow("date again toggles") << 3 << 2 << 3 << 1 << 3 << 1 << "order=created&reverse=0";
    QTest::newRow("name while by date") << 3 << 2 << 0 << 2 << 0 << 1 << "order=name&reverse=0";
    QTest::newRow("owner is no sort") << 3 << 2 << 2 << 1 << 3 << 2 << "";
    QTest::newRow("size is no sort") << 3 << 2 << 4 << 1 << 3 << 2 << "";
}

void TestStorageWindow::headerSorting()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(int, clicked);
    QFETCH(int, proposed);
    QFETCH(int, newColumn);
    QFETCH(int, newOrder);
    QFETCH(QString, query);
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, Announcements, 0);
    QVERIFY(WaitForRows(view_));
    column == 0 ? view_->OnSortName() : view_->OnSortDate();
    order == 1 ? view_->OnAscendingOrder() : view_->OnDescendingOrder();
    QVERIFY(WaitForRows(view_));
    Fixture().service.service.clearRequests();
    view_->OnHeaderSectionClicked(clicked, SkinSortOrder(proposed));
    QCOMPARE(view_->GetSortColumn(), newColumn);
    QCOMPARE(view_->GetSortOrder(), newOrder);
    QVERIFY(MenuAction(view_, newColumn == 0 ? "Sort by Name" : "Sort by Date")->isChecked());
    QVERIFY(MenuAction(view_, newOrder == 1 ? "Ascending Order" : "Descending Order")->isChecked());
    const auto* header = view_->findChild<StorageFileListHeaderView*>(QStringLiteral("fileListHeader_"));
    QCOMPARE(int(header->sortOrders.value(newColumn)), newOrder);
    if (query.isEmpty()) {
        QVERIFY(Fixture().Requests("/files/").isEmpty());
        return;
    }
    QVERIFY(WaitForRows(view_));
    const QList<RecordedRequest> requests = Fixture().Requests("/files/");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(QString::fromUtf8(requests.first().query), query + QStringLiteral("&own=0"));
    // The service sorted: by name A to Z, or by date.
    const QVector<file_info> files = view_->GetFileModel()->GetFileList();
    for (int i = 1; i < files.size(); ++i) {
        if (newColumn == 0)
            QVERIFY(files.at(i - 1).name.compare(files.at(i).name, Qt::CaseInsensitive) <= 0);
        else if (newOrder == 1)
            QVERIFY(files.at(i - 1).created <= files.at(i).created);
    }
}

void TestStorageWindow::filtersReload()
{
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, Announcements, 0);
    QVERIFY(WaitForRows(view_));
    Fixture().service.service.clearRequests();
    view_->OnFilterOnlyMedia();
    QVERIFY(WaitForRows(view_));
    QCOMPARE(QueryItem(Fixture().Requests("/files/").last(), "type"), QStringLiteral("media"));
    for (const file_info& file : view_->GetFileModel()->GetFileList())
        QVERIFY(file.type == 2 || file.type == 3);
    view_->OnFilterOnlyMyFiles();
    QVERIFY(WaitForRows(view_));
    QCOMPARE(QueryItem(Fixture().Requests("/files/").last(), "own"), QStringLiteral("1"));
    QVERIFY(MenuAction(view_, "My File Only")->isChecked());
    view_->OnFilterOnlyMyFiles();
    QVERIFY(WaitForRows(view_));
    QCOMPARE(QueryItem(Fixture().Requests("/files/").last(), "own"), QStringLiteral("0"));
    QCOMPARE(Fixture().Requests("/files/").size(), 3);
    view_->OnFilterOnlyNormalFiles();
    QVERIFY(WaitForRows(view_));
    for (const file_info& file : view_->GetFileModel()->GetFileList())
        QCOMPARE(file.type, 1);
    // A filter that leaves nothing shows the group's empty state.
    view_->OnFilterOnlyMyFiles();
    view_->OnFilterOnlyMedia();
    QTRY_COMPARE_WITH_TIMEOUT(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::NoFiles), WaitMs);
    QCOMPARE(view_->GetFileModel()->rowCount(), 0);
}

void TestStorageWindow::lastPageAsksNoMore()
{
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, 0, PairRoom);
    QVERIFY(WaitForRows(view_));
    QCOMPARE(view_->GetFileModel()->rowCount(), 1);
    QCOMPARE(view_->GetFileModel()->GetTotalCount(), 1);
    view_->OnFileViewScrollEnd();
    view_->OnFileViewScrollStop();
    QCOMPARE(Fixture().Requests("/files/").size(), 1);
}

void TestStorageWindow::failedPageKeepsRowsAndRetries()
{
    // Six more files in the room, so that its files take more than one page.
    LoopbackService& service = Fixture().service.service;
    QJsonArray saved;
    {
        QMutexLocker lock(&service.stateMutex());
        saved = service.state().value(QStringLiteral("files")).toArray();
        QJsonArray files = saved;
        for (int i = 0; i < 6; ++i)
            files.append(QJsonObject{{"id", QStringLiteral("extra-%1").arg(i)},
                                     {"team", 10},
                                     {"msg", 9001},
                                     {"owner", 1003},
                                     {"name", QStringLiteral("extra-%1.txt").arg(i)},
                                     {"type", "normal"},
                                     {"time", 1766000000 + i},
                                     {"content", "x"}});
        service.state().insert(QStringLiteral("files"), files);
    }
    const auto restore = qScopeGuard([&] {
        QMutexLocker lock(&service.stateMutex());
        service.state().insert(QStringLiteral("files"), saved);
    });
    view_ = Fixture().OpenWindow();
    view_->resize(1005, 300);
    ServiceFault fault;
    fault.status = 500;
    fault.times = 1;
    service.setFault(ServiceRole::Edge, "GET", QStringLiteral(".*/room/files/.*"), fault);
    view_->SelectLocation(DemoTeam, 0, DesktopRoom);
    // A failed first page: nothing listed, the empty state, the cursor back; F5 asks again.
    QTRY_COMPARE_WITH_TIMEOUT(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::NoFiles), WaitMs);
    QVERIFY(!QApplication::overrideCursor());
    view_->OnRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(view_->GetFileModel()->rowCount() > 0, WaitMs);
    const int firstPage = view_->GetFileModel()->rowCount();
    QCOMPARE(view_->GetFileModel()->GetTotalCount(), 14);
    QVERIFY(firstPage < 14);

    // A later page that fails leaves the rows already listed, and the same page can be asked again.
    service.setFault(ServiceRole::Edge, "GET", QStringLiteral(".*/room/files/.*"), fault);
    const int before = Fixture().Requests("/room/files/").size();
    view_->OnFileViewScrollEnd();
    QTRY_COMPARE_WITH_TIMEOUT(Fixture().Requests("/room/files/").size(), before + 1, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::overrideCursor(), WaitMs);
    QCOMPARE(view_->GetFileModel()->rowCount(), firstPage);
    QCOMPARE(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::Rows));
    view_->OnFileViewScrollEnd();
    QTRY_VERIFY_WITH_TIMEOUT(view_->GetFileModel()->rowCount() > firstPage, WaitMs);
    const QList<RecordedRequest> pages = Fixture().Requests("/room/files/");
    QCOMPARE(pages.at(before + 1).path, pages.at(before).path);
    QVERIFY(pages.at(before).path.endsWith("/" + QByteArray::number(firstPage)));
}

void TestStorageWindow::overlappingLoadsEndWithoutBusyCursor()
{
    LoopbackService& service = Fixture().service.service;
    ServiceFault hold;
    hold.hold = true;
    service.setFault(ServiceRole::Edge, "GET", QStringLiteral(".*/room/files/.*"), hold);
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, 0, DesktopRoom);
    view_->OnFileViewScrollEnd();
    QTRY_COMPARE_WITH_TIMEOUT(Fixture().Requests("/room/files/").size(), 2, WaitMs);
    QVERIFY(QApplication::overrideCursor());
    // A filter change drops both pages in flight and asks again.
    service.clearFaults();
    view_->OnFilterOnlyMedia();
    service.releaseHeld();
    QVERIFY(WaitForRows(view_));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::overrideCursor(), WaitMs);
    QVERIFY(view_->isVisible());
}

void TestStorageWindow::teamChangeClearsPlace()
{
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, 0, DesktopRoom);
    QVERIFY(WaitForRows(view_));
    auto* rooms = view_->findChild<StorageChatRoomListWidget*>(QStringLiteral("chatRoomList_"));
    QCOMPARE(rooms->count(), 2); // the room the member left is not listed
    QCOMPARE(rooms->GetSelectedRoomTitle(), QStringLiteral("Desktop client"));
    view_->SelectLocation(OtherTeam, 0, 0);
    QCOMPARE(view_->GetFileModel()->rowCount(), 0);
    QCOMPARE(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::NoPlace));
    QCOMPARE(rooms->count(), 0);
    // With the setting on, the left room is listed too.
    GetUserConfig()->SetShowExitRoom(true);
    view_->SelectLocation(DemoTeam, 0, 0);
    QCOMPARE(rooms->count(), 3);
    // Back to the groups: no group chosen, nothing asked.
    Fixture().service.service.clearRequests();
    view_->findChild<QSkinTabButton*>(QStringLiteral("tabGroupBtn_"))->setChecked(true);
    QCOMPARE(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::NoPlace));
    QVERIFY(Fixture().Requests("/files/").isEmpty());
}

void TestStorageWindow::escapeClearsThenCloses()
{
    view_ = Fixture().OpenWindow();
    view_->SelectLocation(DemoTeam, Announcements, 0);
    QVERIFY(WaitForRows(view_));
    view_->GetFileList()->selectionModel()->select(view_->GetFileModel()->index(0, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view_->OnEscapeKeyPressed();
    QVERIFY(view_->isVisible());
    QVERIFY(view_->GetFileList()->selectionModel()->selectedRows().isEmpty());
    view_->OnEscapeKeyPressed();
    QTRY_VERIFY_WITH_TIMEOUT(!view_, WaitMs);
    QCOMPARE(GetUserConfig()->GetFileViewSelectedTeam(), DemoTeam);
}

void TestStorageWindow::oneWindowAtATime()
{
    HeadWidget* head = HeadWidget::GetInstance();
    head->ShowStorageFileView(DemoTeam, 0, DesktopRoom);
    QVERIFY(!head->GetStorageFileView()); // no feed area, no window
    QVERIFY(head->Start());
    head->ShowStorageFileView(DemoTeam, 0, DesktopRoom);
    QPointer<StorageFileView> first = head->GetStorageFileView();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(first->findChild<QSkinTabButton*>(QStringLiteral("tabChatBtn_"))->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(first->GetFileModel()->GetRoomIndex(), DesktopRoom, WaitMs);
    head->OnFilesAction();
    QCOMPARE(head->GetStorageFileView(), first.data());
    // The bar's command keeps the place shown.
    QCOMPARE(first->GetFileModel()->GetRoomIndex(), DesktopRoom);
    first->close();
    QTRY_VERIFY_WITH_TIMEOUT(!first, WaitMs);
    QVERIFY(!head->GetStorageFileView());
    // A group page's request: the group list is the feed area's, once it has loaded its groups.
    head->ReloadFeedGroupList();
    QTRY_VERIFY_WITH_TIMEOUT(
        [head] {
            QVector<feedgroups_info> groups;
            qulonglong team = 0;
            qulonglong group = 0;
            head->GetCurrentFeedGroup(groups, team, group);
            return !groups.isEmpty();
        }(),
        WaitMs);
    head->ShowStorageFileView(DemoTeam, Announcements, 0);
    QPointer<StorageFileView> second = head->GetStorageFileView();
    QVERIFY(second);
    QVERIFY(second->findChild<QSkinTabButton*>(QStringLiteral("tabGroupBtn_"))->isChecked());
    QCOMPARE(second->findChild<StorageFeedGroupListWidget*>(QStringLiteral("feedGroupList_"))->GetSelectedGroupName(),
             QStringLiteral("Announcements"));
    QTRY_COMPARE_WITH_TIMEOUT(second->GetFileModel()->rowCount(), 7, WaitMs);
    // Sign-out closes it with the feed area.
    head->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!second, WaitMs);
    QVERIFY(!head->GetStorageFileView());
}

void TestStorageWindow::pictures()
{
    view_ = Fixture().OpenWindow();
    QVERIFY(QTest::qWaitForWindowExposed(view_));
    SavePicture(view_, QStringLiteral("storage-no-place"));
    view_->SelectLocation(DemoTeam, Announcements, 0);
    QVERIFY(WaitForRows(view_));
    view_->GetFileList()->selectionModel()->select(view_->GetFileModel()->index(1, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The thumbnails of the rows on screen arrive after the scroll stop.
    QTRY_VERIFY_WITH_TIMEOUT(!Fixture().Requests("/r300x300/").isEmpty(), WaitMs);
    const file_info photo = view_->GetFileModel()->GetFileInfo(1);
    QCOMPARE(photo.type, 2);
    QTRY_VERIFY_WITH_TIMEOUT(view_->GetFileModel()->HasThumbnail(StorageFileModel::ThumbnailUrl(photo)), WaitMs);
    SavePicture(view_, QStringLiteral("storage-group-list"));
    view_->OnClickViewModeBtn();
    QCOMPARE(view_->GetFileList()->viewMode(), QListView::IconMode);
    QVERIFY(!GetUserConfig()->GetFileViewListMode());
    // The header leaves the grid its place once the layout has run.
    QTRY_COMPARE_WITH_TIMEOUT(view_->GetFileList()->y(), 1, WaitMs);
    SavePicture(view_, QStringLiteral("storage-group-icons"));
    view_->OnClickViewModeBtn();
    view_->SelectLocation(DemoTeam, 0, DesktopRoom);
    QVERIFY(WaitForRows(view_));
    const file_info board = view_->GetFileModel()->GetFileInfo(1);
    QCOMPARE(board.name, QStringLiteral("whiteboard.jpg"));
    QTRY_VERIFY_WITH_TIMEOUT(view_->GetFileModel()->HasThumbnail(StorageFileModel::ThumbnailUrl(board)), WaitMs);
    SavePicture(view_, QStringLiteral("storage-room-list"));
    view_->OnFilterOnlyMyFiles();
    view_->OnFilterOnlyMedia();
    QTRY_COMPARE_WITH_TIMEOUT(view_->GetFileList()->GetDisplayState(), int(StorageFileListView::NoFiles), WaitMs);
    SavePicture(view_, QStringLiteral("storage-room-empty"));
}

QObject* NewStorageWindowTest()
{
    return new TestStorageWindow;
}

#include "tst_storagewindow.moc"
