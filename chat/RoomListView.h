#pragma once

#include <QListView>
#include <QPixmap>
#include <QUrl>

class RoomListItemDelegate;
class RoomListModel;
struct RoomInfo;

// A list of rooms with its own model and row painter: files dropped on an active room, the
// right-click request, a click on a one-to-one room's picture opening the partner's profile, the
// rows visible once scrolling has stopped, and the notice of an empty list.
class RoomListView : public QListView
{
    Q_OBJECT

public:
    // How long scrolling must rest before the visible rows are reported; tests shorten it.
    static int ScrollStopMs;

    explicit RoomListView(QWidget* parent = nullptr);

    RoomListModel* GetModel() const { return model_; }
    RoomListItemDelegate* GetDelegate() const { return delegate_; }
    void SetSearchList(bool on);
    void SetShowExitRoom(bool show);
    bool GetShowExitRoom() const { return showExitRoom_; }
    void RestartScrollTimer();

signals:
    void sig_RButtonClicked(QPoint globalPt, QModelIndex mIndex);
    void sig_ScrollVisibleUser(QModelIndex firstIndex, QModelIndex lastIndex);
    void sig_DropFile(qulonglong room, QList<QUrl>& urls);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;

private:
    const RoomInfo* RoomAtPoint(const QPoint& pos) const;
    // The one member of a one-to-one room whose picture lies under the point, or 0.
    quint64 PictureMemberAt(const QPoint& pos, quint64* team) const;
    void PaintEmptyNotice(QPainter& painter);

    RoomListModel* model_;
    RoomListItemDelegate* delegate_;
    int scrollTimer_ = 0;
    bool searchList_ = false;
    bool showExitRoom_ = false;
    QPixmap emptyPicture_;
    QPoint pressPos_;
};
