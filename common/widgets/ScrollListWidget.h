#pragma once

#include <QListWidget>
#include <QModelIndex>

// The base of the long, lazily decorated lists. Once scrolling or resizing has settled for the settle
// delay it reports the rows now visible, so owners fetch thumbnails, presence or pages only for those;
// when the view then stands at the end of its content it also reports the end. Subclasses that override
// resizeEvent call this class's to keep the report on resizing.
class ScrollListWidget : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultSettleDelayMs = 500;

    explicit ScrollListWidget(QWidget* parent = nullptr);

    // Starts the settle delay afresh (replacing a pending one); owners call it after changing the rows.
    void RestartScrollTimer();
    // Tests shorten the delay; it applies from the next restart.
    void SetSettleDelay(int ms) { settleDelayMs_ = ms; }

signals:
    // The rows under the viewport's top-left and bottom-left points; either may be invalid.
    void sig_scrollStop(QModelIndex first, QModelIndex last);
    void sig_scrollEnd();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    QModelIndex LastVisibleIndex() const;

    int scrollTimerId_ = 0; // 0: no settle timer pending
    int settleDelayMs_ = DefaultSettleDelayMs;
};
