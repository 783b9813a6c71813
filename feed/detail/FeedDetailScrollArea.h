#pragma once

#include <QScrollArea>

// The vertical scroll area of the post detail. Keys scroll in fixed steps; the owner hears when the
// vertical bar comes or goes, and, a moment after the last scroll or resize, which part of the content
// is visible, so that it loads what has come into view.
class FeedDetailScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit FeedDetailScrollArea(QWidget* parent = nullptr);

    void RestartScrollTimer();

    // The pause after the last scroll or resize before the visible part is reported; tests shorten it.
    static int ScrollStopMs;
    static constexpr int KeyStep = 100;

signals:
    void sig_ScrollVisibleRect(QRect viewRC);
    void sig_ScrollShowHide();

public slots:
    void OnPageUp();
    void OnPageDown();
    void OnHome();
    void OnEnd();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void AddKey(const QKeySequence& key, void (FeedDetailScrollArea::*slot)());

    int scrollTimer_ = 0;
    bool barShown_ = false;
};
