#pragma once

#include "api/Norvaneapi.h"
#include "common/widgets/CloudAttachDlg.h"
#include "common/widgets/SkinSortOrder.h"
#include "common/widgets/WaitCursor.h"

#include <QModelIndex>
#include <QRect>
#include <QVector>

class QMenu;
class QSkinButton;
class QTreeWidgetItem;
class MyCloudTreeWidget;
struct get_storage_files_Ret;
struct get_storage_stash_Ret;
struct get_thumb_file_Ret;

// Picks files of the member's cloud storage of one team for the window that opened it: the folder
// tree ("my cloud") or the stored attachments ("stash"), page by page, sorted by the service. The
// attach button hands the chosen records over; rows can also be dragged onto the opener.
class MyCloudDlg : public CloudAttachDlg
{
    Q_OBJECT
public:
    static constexpr int PageCount = 100;
    static int RefreshGapMs;

    // A folder of the path bar and where the bar last drew it.
    struct PathEntry
    {
        file_info folder;
        QRect hit{0, 0, -1, -1};
    };

    MyCloudDlg(QWidget* parent, qint64 team);
    ~MyCloudDlg() override;

    void GetSelectedFiles(QVector<file_info>& files, bool& folderSelected) const override;
    QWidget* GetDragSource() const override;

    MyCloudTreeWidget* GetTree() const { return cloudTreeWidget_; }
    const QVector<PathEntry>& GetPath() const { return path_; }
    int GetSortColumn() const { return sortColumn_; }
    SkinSortOrder GetSortOrder() const { return sortOrder_; }
    bool IsBusy() const { return waitCursor_.IsSet(); }
    // Taken by value: the record may be one of the path's own entries, which this cuts away.
    void NavigateTo(file_info folder);

    static void _get_storage_files_finished_callback(void* context, get_storage_files_Ret* ret);
    static void _get_storage_stash_finished_callback(void* context, get_storage_stash_Ret* ret);
    static void _get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret);

public slots:
    void OnMyCloudView();
    void OnStashView();
    void OnHeaderSectionClicked(int logicalIndex, SkinSortOrder orderType);
    void OnTreeItemDoubleClicked(QTreeWidgetItem* item, int column);
    void OnTreeItemSelectionChanged();
    void OnTreeScrollStop(QModelIndex first, QModelIndex last);
    void OnTreeScrollEnd();
    void OnTreeBackSpaceKey();
    void OnRefresh();
    void OnNavigateButton();
    void OnAttachButtonClicked();
    void OnCancelButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void ShowView(int mode);
    void OpenFolder(const file_info& folder);
    bool RequestFiles(int column, SkinSortOrder order, bool reset);
    void Completed(int code, int requested, const QVector<file_info>& files, bool reset);
    void FillTree(int requested, const QVector<file_info>& files, bool reset);
    void GoUp();
    file_info RootEntry() const;
    bool HandlePathBarEvent(QEvent* event);
    void PaintPathBar();
    void PaintSelectionBar();

    QWidget* topWidget_;
    QSkinButton* navigateButton_;
    MyCloudTreeWidget* cloudTreeWidget_;
    QWidget* bottomWidget_;
    QSkinButton* attachButton_;
    QSkinButton* cancelButton_;
    int sortColumn_ = 0;
    SkinSortOrder sortOrder_ = SkinSortUp;
    quint64 team_;
    bool firstShow_ = true;
    bool endReached_ = false;
    WaitCursor waitCursor_{true};
    QVector<PathEntry> path_;
    int skipped_ = 0;
    Norvaneapi* api_;
    int viewMode_ = 0;
    QMenu* viewMenu_ = nullptr;
    QPoint pressPosition_;
};
