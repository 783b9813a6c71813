#pragma once

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"

#include <QDialog>
#include <QPoint>
#include <QUrl>
#include <QVector>

class QTextBrowser;

// The whole text of a chat message the list shows only in part, read-only, with emoji pictures,
// mentions, post tags and links. Hovering a post tag shows a summary of the post; clicking it opens
// the post.
class LongMsgView : public QDialog
{
    Q_OBJECT
public:
    explicit LongMsgView(QWidget* parent);

    void SetMessage(const QString& roomTitle, const QString& text, quint64 messageIndex, uint created);
    quint64 GetMessageIndex() const { return messageIndex_; }
    QTextBrowser* GetBrowser() const { return textEdit_; }
    const QVector<TagRange>& GetTags() const { return tags_; }
    bool IsSummaryPending() const { return summaryPending_; }
    QString GetCachedSummary(quint64 post) const { return post == cachedPost_ ? cachedSummary_ : QString(); }

    static void _get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret);

public slots:
    void OnContentsAnchorClicked(QUrl link);
    void OnTagClicked(TagRange tag);
    // pt: the pointer in screen coordinates.
    void OnTagOver(QPoint pt, TagRange tag);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TagAt(const QPoint& viewportPoint, TagRange* tag) const;
    void ShowSummary(const QString& text);

    QTextBrowser* textEdit_ = nullptr;
    quint64 messageIndex_ = 0;
    bool shown_ = false;
    Norvaneapi api_;
    quint64 cachedPost_ = 0;
    QString cachedSummary_;
    bool summaryPending_ = false;
    QPoint summaryPoint_;
    QVector<TagRange> tags_;
};
