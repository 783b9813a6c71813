#pragma once

#include "NotifyDlg.h"

#include "common/session/FeedNotifyInfo.h"

class QTextDocument;

// The popup of one event of the feeds (a new post, a reply, a tag): the author's photo, the notice
// sentence with the names in bold, one line of the post with the pushed and watched marks, and the
// team and group. A click hides it, hands the notice on and closes it a moment later. While the app
// lock is on it shows neither the sentence nor the text.
class FeedNotifyDlg : public NotifyDlg
{
    Q_OBJECT
public:
    // Between a click and the closing; tests shorten it.
    static constexpr int DefaultCloseDelayMs = 500;
    static void SetCloseDelay(int ms) { closeDelayMs_ = ms; }

    explicit FeedNotifyDlg(const FeedNotifyInfo& info);

    const FeedNotifyInfo& GetInfo() const { return info_; }

    // Where the parts of the popup go.
    struct Layout
    {
        QRect text;          // the sentence's rectangle
        int titleHeight = 0; // the sentence's laid-out height
        QPoint pushedMark;   // null when not drawn
        QPoint watchedMark;
        QRect line;     // the body line, right of the marks
        QRect labelRow; // the team chip and the label; null while the app lock is on
    };
    Layout GetLayout() const;
    // The sentence laid out at the width, black, each name bold at its first occurrence.
    static void FillTitle(QTextDocument& document, const QString& text, const std::vector<QString>& names, int width);

signals:
    void sig_ViewFeedForNotify(FeedNotifyInfo nInfo);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static QRect TextRect();
    Layout LayoutFor(int titleHeight) const;

    static inline int closeDelayMs_ = DefaultCloseDelayMs;

    FeedNotifyInfo info_;
    QPixmap pushedMark_;
    QPixmap watchedMark_;
};
