#pragma once

#include <QListView>
#include <QPixmap>

class StorageFileListHeaderView;
class StorageFileModel;

// The shared files as rows under the column header or as a grid of cards. Besides showing them it
// drives loading: a scroll-stop timer tells the window when to fetch and when to report the rows on
// screen, and it works out the page to ask for and the prefetch window around the screen.
class StorageFileListView : public QListView
{
    Q_OBJECT
public:
    // What the view shows in place of rows.
    enum DisplayState
    {
        NoPlace = 0,
        Loading = 1,
        NoFiles = 2,
        Rows = 3
    };
    static int ScrollStopMs;

    explicit StorageFileListView(QWidget* parent = nullptr);

    virtual void SetViewMode(QListView::ViewMode mode);
    void StartScrollStopTimer();
    int GetItemsPerRow() const;
    void GetVisibleRange(int& first, int& count) const;
    void GetNextPageRequest(int maximum, qint64& offset, int& count) const;
    void GetFillRequest(int maximum, qint64& offset, int& count) const;
    bool IsOverColumnText(const QModelIndex& index, int column, const QMargins& margins, int flags,
                          const QPoint& point) const;

    int GetDisplayState() const { return displayState_; }
    void SetDisplayState(int state) { displayState_ = state; }
    StorageFileListHeaderView* GetHeader() const { return header_; }
    void SetHeader(StorageFileListHeaderView* header) { header_ = header; }
    StorageFileModel* GetFileModel() const;

    // The pictures the row painter draws in place of missing ones.
    const QPixmap& CardPlaceholder() const { return cardPixmap_; }
    const QPixmap& MissingImage() const { return imageNonePixmap_; }
    const QPixmap& MissingImageSmall() const { return imageNoneSmall_; }
    const QPixmap& MissingFile() const { return fileNonePixmap_; }
    const QPixmap& MissingFileSmall() const { return fileNoneSmall_; }

    // The margins within which a post number reacts to the pointer.
    static QMargins PostNumberMargins();

signals:
    void sig_scrollStop();
    void sig_scrollTop();
    void sig_scrollEnd();
    void sig_OnViewModeChanged();
    void sig_OnItemContextMenuEvent(QModelIndex index);
    void sig_OnKeyPressEnter(QModelIndex index);

public slots:
    void OnUpdateSummary();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QModelIndex ProbeIndex() const;
    int VisibleGridRows() const;
    bool PageGuard(int& count) const;
    void PaintPlaceholder();

    bool initialised_ = false;
    int scrollStopTimer_ = 0;
    int displayState_ = NoPlace;
    StorageFileListHeaderView* header_ = nullptr;
    bool pressed_ = false;
    QPoint pressPosition_;
    QPixmap loadingPixmap_;
    QPixmap folderNonePixmap_;
    QPixmap cardPixmap_;
    QPixmap imageNonePixmap_;
    QPixmap imageNoneSmall_;
    QPixmap fileNonePixmap_;
    QPixmap fileNoneSmall_;
};
