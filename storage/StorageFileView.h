/*
 * Declares the window and the state its parts share. The place and its files are held by the
 * model, while the filter type, sort column, direction and own-files flag here form the query.
 * Listing and saving to the cloud each have their own service object and wait cursor, so one can
 * run or be cancelled without the other. Service results come back through static callbacks that
 * get the window as context, and user input comes through slots. Widget and action pointers have
 * no initial value: the constructor sets them before anything reads them.
 */
#pragma once

#include "api/Norvaneapi.h"
#include "common/widgets/QSkinHeaderView.h"
#include "common/widgets/WaitCursor.h"
#include "common/widgets/WindowBoxes.h"

#include <QDialog>
#include <QItemSelection>
#include <QPixmap>
#include <QVector>

class QAction;
class QActionGroup;
class QButtonGroup;
class QMenu;
class QPushButton;
class QSkinButton;
class QSkinTabButton;
class QSplitter;
class StorageChatRoomListWidget;
class StorageFeedGroupListWidget;
class StorageFileListHeaderView;
class StorageFileListView;
class StorageFileModel;
class StorageImageViewer;
class TeamComboBox;
struct get_feedgroup_files_Ret;
struct get_room_files_Ret;
struct post_storage_files_Ret;

// The shared-files browser: a team, then one of its feed groups or chat rooms on the left, and that
// place's files on the right, page by page, as a detail list or an icon grid, filtered and sorted by
// the service. One window at a time, opened by the head bar.
class StorageFileView : public QDialog
{
    Q_OBJECT
public:
    // The most files one page asks for.
    static constexpr int MaxPageCount = 100;
    // OnRunFile takes any value other than SortByName as the date, so a third sort column would
    // need a change there too.
    enum SortColumn
    {
        SortByName = 0,
        SortByDate = 3
    };

    explicit StorageFileView(QWidget* parent = nullptr);
    ~StorageFileView() override;

    // Shows the team and, when given, the feed group or the chat room; the text is kept.
    void SelectLocation(quint64 team, quint64 feedGroup, quint64 room, const QString& text = QString());

    // The window keeps ownership of the model and the list. Both pointers end with it, so callers
    // should not store them.
    StorageFileModel* GetFileModel() const { return model_; }
    StorageFileListView* GetFileList() const { return fileList_; }
    QString GetFilterType() const { return filterType_; }
    int GetSortColumn() const { return sortColumn_; }
    int GetSortOrder() const { return sortOrder_; }
    bool IsOwnFilesOnly() const { return ownFiles_; }

    // These are static because the service takes a plain function address. It is passed as void*,
    // so the compiler does not check the signature: the parameters must stay a context pointer,
    // which is this window, and the matching result struct.
    static void _get_feedgroup_files_finished_callback(void* context, get_feedgroup_files_Ret* ret);
    static void _get_room_files_finished_callback(void* context, get_room_files_Ret* ret);
    static void _post_storage_files_finished_callback(void* context, post_storage_files_Ret* ret);

public slots:
    void OnSelChangeTeam(int index);
    // Called twice for one switch of tabs, once for each button. The id is 0 for feed groups and 1
    // for chat rooms.
    void OnSelectView(int buttonId, bool checked);
    void OnSelChangeGroupFeed();
    void OnSelChangeChatRoom();
    void OnFilterOnlyMyFiles();
    void OnFilterAllFiles();
    void OnFilterOnlyMedia();
    void OnFilterOnlyNormalFiles();
    void OnFilterBtnClicked();
    void OnFilterMenuHide();
    void OnSortName();
    void OnSortDate();
    void OnAscendingOrder();
    void OnDescendingOrder();
    void OnHeaderSectionClicked(int logicalIndex, SkinSortOrder orderType);
    void OnClickViewModeBtn();
    void OnViewModeChanged();
    void OnFileViewScrollStop();
    void OnFileViewScrollTop();
    void OnFileViewScrollEnd();
    void OnRefresh();
    void OnEscapeKeyPressed();
    void OnCloudButtonClicked();
    void OnFileSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnFileViewContextMenu(const QModelIndex& index);
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveToCloud();
    // Opens the image viewer on the file, and does so only when exactly one row is selected.
    void OnRunFile(const QModelIndex& index);
    void OnStorageImageViewerDestroyed(QObject* obj);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void BuildMenus();
    void ApplySkins();
    void Connect();
    void InitOnFirstShow();

    void ClearFileList();
    void ClearPlace();
    void LoadFiles();
    // The next page, or with fill the rows still missing around the screen; false when none is due.
    bool NextPage(bool fill, qint64& anchor, int& count) const;
    void RequestFiles(qint64 anchor, int count);
    void RequestFeedGroupFiles(quint64 feedGroup, int count, qint64 anchor, const QString& type, int sortColumn,
                               int reverse, int own);
    void RequestRoomFiles(quint64 room, int count, qint64 anchor, const QString& type, int sortColumn, int reverse,
                          int own);
    void RequestVisibleFiles();
    void InitTeamCombo();
    void ReloadWithSort();
    void CheckSortActions();
    bool AcceptsPage(int code, int files, quint64 place, quint64 shown, const QString& order, int reverse) const;
    void PageDone(int added);
    quint64 CurrentTeam() const;
    QString PlaceTitle() const;

    // One index in column 0 for each selected row, however many columns the row has.
    QModelIndexList SelectedRows() const;
    // True when a download window was shown.
    bool DownloadFiles(const QModelIndexList& rows, quint64 team, bool open);
    // Returns at once while an earlier save is still running.
    void SaveToCloud(const QModelIndexList& rows);
    // The label is read as Latin-1, so keep it to plain ASCII.
    void ReportEvent(const char* label);

    void PaintTitle(QWidget* widget);
    void PaintCloudButton(QWidget* widget);
    void PaintNavigationBar(QWidget* widget);
    static void PaintEdges(QWidget* widget, bool top, bool bottom);

    // False until the first show has happened, then true for the rest of the window's life.
    bool firstShow_ = false;

    QWidget* titleWidget_;
    QSplitter* splitter_;
    QWidget* comboWidget_;
    TeamComboBox* teamCombo_;
    QWidget* tabWidget_;
    QSkinTabButton* tabGroupBtn_;
    QSkinTabButton* tabChatBtn_;
    StorageFeedGroupListWidget* feedGroupList_;
    StorageChatRoomListWidget* chatRoomList_;
    QPushButton* cloudButton_;
    QWidget* navigationBarWidget_;
    QWidget* cloudBtns_;
    QSkinButton* openBtn_;
    QSkinButton* saveBtn_;
    QSkinButton* saveCloudBtn_;
    QWidget* filterBtns_;
    QSkinButton* filterBtn_;
    QSkinButton* viewModeBtn_;
    QWidget* fileViewWidget_;
    StorageFileListHeaderView* fileListHeader_;
    StorageFileListView* fileList_;

    QVector<team_info> teams_;
    // Made without a parent, so the destructor has to delete both service objects. That also ends
    // their pending requests.
    Norvaneapi* listApi_;
    Norvaneapi* cloudApi_;

    QMenu* filterMenu_;
    QAction* onlyMyFilesAction_;
    QAction* allFilesAction_;
    QAction* onlyMediaAction_;
    QAction* onlyNormalAction_;
    QAction* sortNameAction_;
    QAction* sortDateAction_;
    QAction* ascendingAction_;
    QAction* descendingAction_;

    QString filterType_;
    // This default and the one of sortOrder_ hold only until InitOnFirstShow, which changes them
    // to date and descending.
    int sortColumn_ = SortByName;
    bool ownFiles_ = false;
    // Holds a SkinSortOrder value as an int. SkinSortDown becomes a reverse flag of 1 for the
    // viewer, anything else 0.
    int sortOrder_ = 0;
    StorageFileModel* model_;

    QMenu* contextMenu_;
    QAction* openAction_;
    QAction* downloadAction_;
    QAction* saveCloudAction_;
    // A separate top-level window that deletes itself on close. The pointer is null when no viewer
    // is open, and its destroyed signal clears it.
    StorageImageViewer* viewer_ = nullptr;
    QButtonGroup* viewButtonGroup_;
    WaitCursor listCursor_{true};
    // Also serves as the "save is running" flag that SaveToCloud tests, so each path that ends a
    // save must restore it.
    WaitCursor cloudCursor_{true};
    // Message boxes of this window are run through this object, which is how closeEvent knows that
    // one is open.
    WindowBoxes boxes_{this};
    QString locationText_;
    // Loaded once in ApplySkins, so that painting does not read the image again.
    QPixmap cloudLinkIcon_;
};
