#pragma once

#include <QWidget>

class QHBoxLayout;
class QProgressBar;
class QSpacerItem;

// The overlay over an attachment while it is sent: dims the tile, shows the upload's progress in
// a thin bar and carries the request to cancel it, which the progress report hands to the library.
class AttachFilesTransferWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AttachFilesTransferWidget(QWidget* parent = nullptr);

    // 1: the bar spans the tile; 2 and 3: a short bar at the right.
    void SetMode(int mode);
    int GetMode() const { return mode_; }
    // Byte counts are 64-bit; the bar keeps its own int scale.
    void SetProgress(qint64 done, qint64 total);
    qint64 GetDone() const { return done_; }
    qint64 GetTotal() const { return total_; }
    QProgressBar* GetProgressBar() const { return transferProgress_; }
    // The width of the bar's fill for the current progress, in pixels.
    int FillWidth() const;

    bool cancelRequested_ = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QHBoxLayout* layout_;
    QSpacerItem* leftSpacer_;
    QProgressBar* transferProgress_;
    QSpacerItem* rightSpacer_;
    int mode_ = 0;
    qint64 done_ = 0;
    qint64 total_ = 0;
};
