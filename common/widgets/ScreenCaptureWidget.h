#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

// Freezes the whole desktop as a still picture in a frameless window above everything, dims it,
// and lets the member drag a rectangle with the left button; the release emits that part of the
// still picture and closes the window. Escape closes it without emitting.
class ScreenCaptureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenCaptureWidget(QWidget* parent = nullptr);
    ~ScreenCaptureWidget() override;

    // The dragged rectangle with its corners in the order dragged; null before a drag.
    QRect Selection() const { return selection_; }

signals:
    void sig_CaptureImage(QPixmap captureImage);

protected:
    bool event(QEvent* event) override;

private:
    void Paint();
    void FinishCapture();

    bool pressing_ = false;
    bool dimming_ = true;
    bool selecting_ = false;
    QPoint start_;
    QPoint end_;
    QRect selection_;
};
