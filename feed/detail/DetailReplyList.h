#pragma once

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"

#include <QListWidget>
#include <QPoint>
#include <QRect>
#include <QUrl>

class DetailReplyItemWidget;

// The replies under a post, one self-painting row each. Clicks on a row's
// picture or name open the author's profile, its buttons are reported to the
// post view, links open in the browser, and a hovered post tag shows a summary
// of that post, asked of the service once and kept.
class DetailReplyList : public QListWidget
{
    Q_OBJECT
public:
    explicit DetailReplyList(QWidget* parent = nullptr);

    // Appends a row for the reply; the post view fills the list bottom row first.
    void AddReply(reply_info* reply, bool drawBottomLine);
    DetailReplyItemWidget* Row(int row) const;
    // The height of the rows that are not hidden.
    int ContentHeight() const;

    // One step of the find bar: the next match from row on (row becomes its row),
    // or a null rectangle and row -1 when there is none.
    QRect FindNext(const QString& text, int& row);
    void RestoreFindFormats();
    void ClearFindHighlight();

    qulonglong teamIndex_ = 0; // the post's team, set before each fill
    bool readOnly_ = false;    // the search window's post view: no buttons

signals:
    void sig_DeleteButtonClicked(qulonglong replyIndex);
    void sig_ModificationButtonClicked(reply_info& replyInfo);
    void sig_TagClicked(TagRange tag);

public slots:
    void OnContentsAnchorClicked(QUrl link);
    void OnTagOver(QPoint pt, TagRange tag);
    void OnTagClicked(TagRange tag);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static void _get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret);
    void ShowSummary(const QPoint& local, const QString& text);

    qulonglong cachedTarget_ = 0;
    QString cachedText_;
    Norvaneapi api_;
    bool summaryRunning_ = false;
    QPoint pressPos_;
};
