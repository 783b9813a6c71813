#pragma once

#include "FeedListModel.h"

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"

#include <QListView>
#include <QPixmap>

class FeedListItemDelegate;
struct get_feed_summary_Ret;

// The list widget of every feed list. It owns its model and painter and turns clicks, keys and
// hovering on the painted parts of a row into signals for the page that owns it; once scrolling
// or resizing has stopped it fetches the pictures of the rows in view and reports them.
class FeedListView : public QListView
{
    Q_OBJECT
public:
    // What lies under a point of a row.
    enum class Part
    {
        None,
        GroupMembers,
        GroupFiles,
        GroupSettings,
        GroupFavorite,
        TeamInvite,
        Profile,
        GroupName,
        Like,
        PostNumber,
        Tag,
        Link,
        MoreOrFiles,
        Reply,
        Watch
    };
    struct Hit
    {
        Part part = Part::None;
        TagRange tag;
        QString link;
    };

    // Scrolling or resizing must rest this long before the rows in view are reported.
    static int ScrollStopMs;

    explicit FeedListView(QWidget* parent = nullptr);
    ~FeedListView() override;

    FeedListModel* GetModel() const { return model_; }
    FeedListItemDelegate* GetDelegate() const { return delegate_; }
    void SetNewsFlag(bool on);
    bool GetNewsFlag() const;

    // The element of the row at index under pos (viewport coordinates), first match wins.
    Hit HitTest(const QModelIndex& index, const QPoint& pos) const;
    // Whether the pointing hand shows at pos: over any clickable element.
    bool IsClickable(const QModelIndex& index, const QPoint& pos) const;
    void RestartScrollTimer();

    // Set by the owning page when its first request returned no posts.
    bool emptyFlag = false;

public slots:
    void OnItemClicked(const QModelIndex& index);
    void OnItemDoubleClicked(const QModelIndex& index);
    void doItemsLayout() override;

signals:
    void sig_ScrollVisibleIndex(QModelIndex firstIndex, QModelIndex lastIndex);
    void sig_VerticalScrollEnd();
    void sig_feed_clicked(QModelIndex index, bool scrollBottom);
    void sig_UserProfileClicked(QModelIndex index);
    void sig_FeedGroupClicked(QModelIndex index);
    void sig_LikeIconClicked(QModelIndex index);
    void sig_WatchIconClicked(QModelIndex index);
    void sig_FeedNumberClicked(QModelIndex index);
    void sig_TagClicked(qulonglong team, TagRange tag);
    void sig_WebLinkURLClicked(QString url);
    void sig_GroupMemberClicked();
    void sig_GroupFilesClicked();
    void sig_GroupConfigClicked();
    void sig_GroupFavoriteClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    Hit HitPost(const QModelIndex& index, const QPoint& pos) const;
    void UpdatePostToolTip(const QModelIndex& index, const QPoint& pos, const QPoint& globalPos);
    void RequestTagSummary(quint64 post, const QPoint& globalPos);
    void PaintEmptyPage(QPainter& painter);
    void ReportVisibleRows();
    static void _get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret);

    int scrollTimer_ = 0;
    quint64 summaryPost_ = 0;
    QString summaryText_;
    Norvaneapi api_;
    bool summaryPending_ = false;
    QPixmap emptyImage_;
    FeedListModel* model_ = nullptr;
    FeedListItemDelegate* delegate_ = nullptr;
    QPoint clickPos_; // where the button went up, for the click that follows
};
