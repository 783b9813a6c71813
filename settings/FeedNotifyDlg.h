#pragma once

#include "NotifyDlg.h"

#include "feed/FeedNotifyInfo.h"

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
    static void SetCloseDelay(int ms);

    explicit FeedNotifyDlg(const FeedNotifyInfo& info);

    const FeedNotifyInfo& GetInfo() const { return info_; }

signals:
    void sig_ViewFeedForNotify(FeedNotifyInfo nInfo);

public slots:
    void OnXButtonClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Paints the sentence at the text rectangle's top and returns its height.
    int PaintTitle(QPainter& painter, const QRect& textRect) const;

    FeedNotifyInfo info_;
    QPixmap background_;
    QPixmap pushedMark_;
    QPixmap watchedMark_;
};
