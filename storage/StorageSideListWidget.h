#pragma once

#include <QListWidget>

#include <functional>

class Norvaneapi;

// What the two place lists of the shared-files browser share: a scroll-stop report of the rows in
// view (500 ms after the first scroll step of a burst, or after showing) that fetches those rows'
// pictures, and a Ctrl-click on the shown row that cannot deselect it.
class StorageSideListWidget : public QListWidget
{
    Q_OBJECT
public:
    static int ScrollStopMs;

    explicit StorageSideListWidget(QWidget* parent = nullptr);
    ~StorageSideListWidget() override;

signals:
    void sig_scrollStop(QModelIndex first, QModelIndex last);

public slots:
    // Fetches the pictures of the rows first to last that the pixmap pool does not hold yet.
    void UpdateThumbnail(QModelIndex firstIndex, QModelIndex lastIndex);

protected:
    // One row's picture, asked of the service unless the pool holds it or the row shows none.
    virtual void FetchPicture(const QListWidgetItem* entry) = 0;
    Norvaneapi* Api() const { return api_; }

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
    Norvaneapi* api_;
    bool updating_ = false;
};
