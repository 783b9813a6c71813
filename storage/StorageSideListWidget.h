#pragma once

#include <QListWidget>

#include <functional>

// What the two place lists of the shared-files browser share: a scroll-stop report of the rows in
// view (500 ms after the first scroll step of a burst, or after showing), and a Ctrl-click on the
// shown row that cannot deselect it.
class StorageSideListWidget : public QListWidget
{
    Q_OBJECT
public:
    static int ScrollStopMs;

    explicit StorageSideListWidget(QWidget* parent = nullptr);

signals:
    void sig_scrollStop(QModelIndex first, QModelIndex last);

protected:
    // Deselects and then selects every row that matches, so that the selection is reported also for
    // a row that was selected already.
    void ReselectRows(const std::function<bool(const QListWidgetItem*)>& matches);
    // The first selected row, or null.
    QListWidgetItem* FirstSelectedItem() const;

    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool KeepsCurrentRow(QMouseEvent* event) const;
    void StartScrollTimer();

    int timerId_ = 0;
};
