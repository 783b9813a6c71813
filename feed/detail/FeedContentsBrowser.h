#pragma once

#include "common/foundation/TagRange.h"

#include <QPoint>
#include <QTextBrowser>
#include <QVector>

// The body of a post in the detail view. It does not scroll by itself: the view sizes it to its
// document and the detail scroll area scrolls it. Mention and post-tag runs get the pointing hand and a
// grey overlay under the pointer and are reported when hovered or clicked; their hit areas are measured
// anew at each test, so they follow wrapping.
class FeedContentsBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit FeedContentsBrowser(QWidget* parent = nullptr);

    void SetTags(const QVector<TagRange>& tags);
    bool TagAt(const QPoint& pt, TagRange& out);
    // The overlay is shown; the view clears it when the pointer moves over other parts of the content.
    bool IsHovered() const { return hovered; }
    void ClearHover();

    static constexpr int EmojiSide = 18;

signals:
    void sig_TagOver(QPoint pt, TagRange tag);
    void sig_TagClicked(TagRange tag);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    // Bodies come from other members: only emoji and the program's own pictures are loaded.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    bool hovered = false;
    QPoint pressPos;
    QVector<TagRange> tags;
    bool releaseBusy_ = false;
};
