#pragma once

#include <QHash>
#include <QPixmap>
#include <QTreeWidget>

class MyCloudTreeWidgetItem;
class file_info;

// The flat list of the attach-from-cloud dialog: one row per file or folder (folders open in the
// dialog, never in place), name, date and size; a loading or empty-folder picture in place of the
// rows; and reports of the rows in view once scrolling has stopped.
class MyCloudTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    enum TreeDisplayState
    {
        ListState = 0,
        LoadingState = 1,
        EmptyState = 2
    };
    static int ScrollStopMs;
    static constexpr int ThumbnailSize = 150;
    // The point size of the date and size texts, and the room left between a text and the next column.
    static constexpr int CellPointSize = 10;
    static constexpr int ColumnGap = 16;

    explicit MyCloudTreeWidget(QWidget* parent = nullptr);

    void AddFileItem(const file_info& file);
    void ClearItems();
    // True for a record without id and for a file already listed.
    bool ContainsFile(const file_info& file) const;
    void RestartScrollTimer();

    // The widths the date and size columns need for their widest text, as the rows paint it, with a
    // gap before the next column; never below the given width.
    QFont CellFont() const;
    int DateColumnWidth(int atLeast) const;
    int SizeColumnWidth(int atLeast) const;
    int GetDisplayState() const { return displayState_; }
    void SetDisplayState(int state) { displayState_ = state; }

signals:
    void sig_scrollStop(QModelIndex first, QModelIndex last);
    void sig_scrollEnd();
    void sig_backSpaceKey();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int timerId_ = 0;
    int displayState_ = LoadingState;
    QPixmap loadingPixmap_;
    QPixmap folderNonePixmap_;
    QHash<QString, MyCloudTreeWidgetItem*> ids_;
};
