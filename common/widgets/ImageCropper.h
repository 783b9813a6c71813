#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

// The picture letterboxed on a tiled background with a square selection frame over it: the frame
// moves by its inside and resizes by its corners, staying square; Crop cuts the part under it from
// the full-size picture.
class ImageCropper : public QWidget
{
    Q_OBJECT
public:
    static QSize DefaultSelection;
    static QSize MinimumSelection;
    static QSize MinimumCropperSize;

    explicit ImageCropper(QWidget* parent = nullptr);

    void SetImage(const QPixmap& picture);
    // Null without a picture.
    QPixmap Crop() const;
    void KeepSelectionInView();
    QRect Selection() const { return selection_; }
    void SetSelection(const QRect& selection) { selection_ = selection; }

    // 0 outside, 1 inside (moves), 2 top-left, 3 top-right, 4 bottom-left, 5 bottom-right.
    static int HitTest(const QRect& rect, const QPoint& point);
    // The press frame with one corner moved by the same amount on both axes; null when too small.
    static QRect ResizeSelection(const QRect& frame, int handle, int dx, int dy);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static bool IsNearLine(int line, int value);
    void UpdateCursor(const QPoint& point);
    // The picture's size when scaled into the widget, and its top-left offset.
    QSize ScaledSize() const;

    double pressX_ = 0;
    double pressY_ = 0;
    int pressHandle_ = 0;
    QRect pressFrame_;
    bool centreOnShow_ = true;
    bool moving_ = false;
    bool resizing_ = false;
    QPixmap picture_;
    QPixmap background_;
    QRect selection_;
};
