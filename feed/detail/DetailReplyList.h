#pragma once

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"

#include "DetailReplyText.h"

#include <QHash>
#include <QListWidget>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>
#include <QUrl>

class DetailReplyEntry;
class DetailReplyItemWidget;
class QAbstractScrollArea;
class QScrollBar;

// The replies under a post, one self-painting row each. Clicks on a row's
// picture or name open the author's profile, its buttons are reported to the
// post view, links open in the browser, and a hovered post tag shows a summary
// of that post, asked of the service once and kept.
//
// A row's widget is made only when the row comes near the part of the list in view (or a caller
// asks for it): until then the row is a placeholder as tall as its text is estimated to be, and
// rows of the same text share what was measured of it.
class DetailReplyList : public QListWidget
{
    Q_OBJECT
public:
    explicit DetailReplyList(QWidget* parent = nullptr);

    // Appends a row for the reply; the post view fills the list bottom row first.
    void AddReply(reply_info* reply, bool drawBottomLine);
    // The row's widget, made now when the row is still a placeholder; null past the last row.
    DetailReplyItemWidget* Row(int row);
    // The row's widget when it has been made, else null.
    DetailReplyItemWidget* RowIfMade(int row) const;
    // The reply a row shows, made or not; null past the last row.
    const reply_info* ReplyAt(int row) const;
    // The height of the rows that are not hidden.
    int ContentHeight() const;

    // The scroll area the list lies in, sized to its whole content: its visible part is what is in
    // view, and the list follows its height as rows are made. Without one the list's own viewport
    // is what is in view.
    void SetOuterView(QAbstractScrollArea* view);
    // Makes the rows in view and a margin of one view's height on either side, corrects their
    // heights and keeps the row at the top of the view where it was (at the end, the view stays
    // at the end).
    void MakeRowsNearView();

    // One step of the find bar: the next match from row on (row becomes its row),
    // or a null rectangle and row -1 when there is none.
    QRect FindNext(const QString& text, int& row);
    void RestoreFindFormats();
    void ClearFindHighlight();

    qulonglong teamIndex_ = 0; // the post's team, set before each fill
    bool readOnly_ = false;    // the search window's post view: no buttons

signals:
    // The list's height changed as rows were made (only with an outer view).
    void sig_ContentHeightChanged();
    void sig_DeleteButtonClicked(qulonglong replyIndex);
    void sig_ModificationButtonClicked(reply_info& replyInfo);
    void sig_TagClicked(TagRange tag);

public slots:
    void OnContentsAnchorClicked(QUrl link);
    void OnTagOver(QPoint pt, TagRange tag);
    void OnTagClicked(TagRange tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend class DetailReplyEntry;

    DetailReplyEntry* EntryAt(int row) const;
    int EntryHeight(const DetailReplyEntry& entry) const;
    int TextWidth() const;
    QSharedPointer<DetailReplyText> TextOf(const reply_info& reply);
    DetailReplyItemWidget* MakeWidget(DetailReplyEntry* entry);
    // Makes the rows given, then lays the list out again with their heights and keeps the view's
    // top row in place.
    void MakeRows(const QVector<int>& rows);
    // The row at the top of the view and where it is, or that the view is at the end.
    struct ViewAnchor
    {
        int row = -1;
        int y = 0;
        bool atEnd = false;
        bool IsSet() const { return row >= 0 || atEnd; }
    };
    ViewAnchor TakeAnchor() const;
    void RestoreAnchor(const ViewAnchor& anchor);
    QRect ViewBand() const;
    int ViewY(int row) const;
    QScrollBar* ViewBar() const;
    void FollowContentHeight();
    void MakeRowsLater();

    QPointer<QWidget> outerViewport_;
    QPointer<QScrollBar> outerBar_;
    QHash<QString, QSharedPointer<DetailReplyText>> texts_;
    ReplyLineMetrics lineMetrics_;
    // Taken before the list's width changes, so that the rows laid out at the new width keep the
    // view's top row where it was.
    ViewAnchor widthAnchor_;
    bool making_ = false;
    bool makeQueued_ = false;
    static void _get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret);
    void ShowSummary(const QPoint& local, const QString& text);

    qulonglong cachedTarget_ = 0;
    QString cachedText_;
    Norvaneapi api_;
    bool summaryRunning_ = false;
    QPoint pressPos_;
};
