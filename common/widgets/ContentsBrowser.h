#pragma once

#include "common/foundation/TagRange.h"

#include <QPoint>
#include <QTextBrowser>
#include <QVector>

// The read-only view of a stored text with mention and post-tag runs (a reply row, a long chat
// message). The owner fills the document and hands over the runs with their positions in it; the
// browser shows a pointing hand and a shade over a run and reports hovering and clicks on it. Links
// only emit anchorClicked: opening them is the owner's business.
class ContentsBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit ContentsBrowser(QWidget* parent = nullptr);

    // The runs of the shown text; their positions must match the document.
    void SetTagList(const QVector<TagRange>& tags);
    // The first run under pt (viewport coordinates), with its rectangles: one on one line, the first
    // and the last line's piece when it wraps. False, and out without rectangles, when none.
    bool HitTest(const QPoint& pt, TagRange& out) const;

    static constexpr int EmojiSide = 18;

signals:
    void sig_TagOver(QPoint pt, TagRange tag);
    void sig_TagClicked(TagRange tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // Only emoji and the program's own pictures: a text never makes the browser read a file or the network.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void OnViewportMouseMove(const QPoint& pos);

    QPoint pressPos_;
    QVector<TagRange> tags_;
    bool hovering_ = false;
};
