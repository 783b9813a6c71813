/*
 * Shows a picture fitted into the widget, darkens what lies outside a selection frame and lets the
 * mouse move or resize that frame. A press records the frame, the point and the corner hit; each
 * move then works out a new frame from those recorded values, and the release ends the drag.
 * selection_ is in widget coordinates throughout, and Crop alone converts it to pixels of the
 * full-size picture.
 */
#include "ImageCropper.h"

#include "PixmapHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

QSize ImageCropper::DefaultSelection(170, 170);
QSize ImageCropper::MinimumSelection(50, 50);
QSize ImageCropper::MinimumCropperSize(350, 350);

namespace {
// Half the width of the grip zone around an edge, both ends excluded: for a line at 100 the values
// 91 to 109 are near.
constexpr int kNearBand = 10;
}

ImageCropper::ImageCropper(QWidget* parent)
    : QWidget(parent)
    , selection_(QPoint(0, 0), DefaultSelection)
{
    background_ = LoadPixmap(QStringLiteral(":/Norvane/image/crop_bg.png"));
    setMinimumSize(MinimumCropperSize);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // on hovering.
    setMouseTracking(true);
}

void ImageCropper::SetImage(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

// A picture of 700 x 350 in a widget of 350 x 350 gives 350 x 175. For an empty picture
// QSize::scaled returns the widget's own size, so Crop has to test for a null picture separately.
QSize ImageCropper::ScaledSize() const
{
    return picture_.size().scaled(size(), Qt::KeepAspectRatio);
}

// Takes the letterbox margin off the selection and scales the rest up. Example: a picture of 800 x
// 400 in a widget of 400 x 400 is drawn 400 x 200, so y0 is 100 and both factors are 2. A
// selection of 100 x 100 at (100, 150) becomes left 200, top 100, right 399, bottom 299. The 1 is
// subtracted because the right and bottom of a QRect are inclusive.
QPixmap ImageCropper::Crop() const
{
    const QSize scaled = ScaledSize();
    if (picture_.isNull() || scaled.isEmpty())
        return QPixmap();
    const bool fullHeight = scaled.height() == height();
    const float x0 = fullHeight ? float(width() - scaled.width()) * 0.5f : 0.0f;
    const float y0 = fullHeight ? 0.0f : float(height() - scaled.height()) * 0.5f;
    const float fx = float(picture_.width()) / float(scaled.width());
    const float fy = float(picture_.height()) / float(scaled.height());
    const int left = int((float(selection_.left()) - x0) * fx);
    const int top = int((float(selection_.top()) - y0) * fy);
    const int right = int(float(selection_.width()) * fx) - 1 + left;
    const int bottom = int(float(selection_.height()) * fy) + top - 1;
    return picture_.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Holds the centre of the frame, not all of it, inside the widget. A shrinking widget loses room
// at its right and bottom, so those two sides are tested: with the last column at 399, a centre at
// 450 moves to 399.
void ImageCropper::KeepSelectionInView()
{
    const QRect view = rect();
    if (view.right() < selection_.center().x())
        selection_.moveCenter(QPoint(view.right(), selection_.center().y()));
    if (view.bottom() < selection_.center().y())
        selection_.moveCenter(QPoint(selection_.center().x(), view.bottom()));
    update();
}

bool ImageCropper::IsNearLine(int line, int value)
{
    return line - kNearBand < value && value < line + kNearBand;
}

// Corners are tested before edges, since a corner is near two of them. An edge away from the
// corners gives 0, so it neither moves nor resizes. For a frame of 170 x 170 at the origin, (5, 5)
// gives 2, (5, 80) gives 0 and (80, 80) gives 1.
int ImageCropper::HitTest(const QRect& r, const QPoint& p)
{
    if (!r.contains(p))
        return 0;
    const bool left = IsNearLine(r.left(), p.x());
    const bool right = IsNearLine(r.right(), p.x());
    const bool top = IsNearLine(r.top(), p.y());
    const bool bottom = IsNearLine(r.bottom(), p.y());
    if (top && left)
        return 2;
    if (bottom && left)
        return 4;
    if (top && right)
        return 3;
    if (bottom && right)
        return 5;
    if (left)
        return 0;
    return !right && !top && !bottom ? 1 : 0;
}

// In each corner the axis that makes the frame larger wins, and both sides change by its amount,
// so a square stays square. Corner 5 with dx 20 and dy 5 turns 170 x 170 into 190 x 190; corner 3
// with dx 10 and dy -4 adds 10 to both sides.
QRect ImageCropper::ResizeSelection(const QRect& frame, int handle, int dx, int dy)
{
    QRect r = frame;
    switch (handle) {
    case 2: {
        const int d = std::min(dx, dy);
        r.setTop(r.top() + d);
        r.setLeft(r.left() + d);
        break;
    }
    case 3:
        if (-dx < dy) {
            r.setTop(r.top() - dx);
            r.setRight(r.right() + dx);
        } else {
            r.setTop(r.top() + dy);
            r.setRight(r.right() - dy);
        }
        break;
    case 4:
        if (dx < -dy) {
            r.setBottom(r.bottom() - dx);
            r.setLeft(r.left() + dx);
        } else {
            r.setBottom(r.bottom() + dy);
            r.setLeft(r.left() - dy);
        }
        break;
    case 5: {
        const int d = std::max(dx, dy);
        r.setBottom(r.bottom() + d);
        r.setRight(r.right() + d);
        break;
    }
    default:
        return QRect();
    }
    // With the default minimum, a side of 50 is still accepted and one of 49 gives the null
    // rectangle.
    if (r.left() >= r.right() || r.top() >= r.bottom() || r.width() < MinimumSelection.width() ||
        r.height() < MinimumSelection.height())
        return QRect();
    return r;
}

void ImageCropper::UpdateCursor(const QPoint& point)
{
    switch (HitTest(selection_, point)) {
    case 1:
        setCursor(moving_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
        break;
    case 2:
    case 5:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 3:
    case 4:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void ImageCropper::mousePressEvent(QMouseEvent* event)
{
    pressFrame_ = selection_;
    if (event->button() == Qt::LeftButton && pressFrame_.contains(event->pos())) {
        pressX_ = event->localPos().x();
        pressY_ = event->localPos().y();
        pressHandle_ = HitTest(pressFrame_, event->pos());
        if (pressHandle_ == 1) {
            moving_ = true;
            UpdateCursor(event->pos());
        } else if (pressHandle_ >= 2) {
            resizing_ = true;
        }
    }
    repaint();
}

void ImageCropper::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->localPos();
    // The widget holds the mouse during a press, so moves from outside it arrive here too. Leaving
    // ends the drag for good: coming back with the button still down does not resume it.
    if (!rect().contains(event->pos())) {
        moving_ = false;
        resizing_ = false;
        UpdateCursor(event->pos());
        return;
    }
    // Measured from the press and applied to pressFrame_, not added to the last position, so
    // rounding cannot build up during a long drag.
    const int dx = int(at.x() - pressX_);
    const int dy = int(at.y() - pressY_);
    if (moving_) {
        selection_.moveTopLeft(pressFrame_.topLeft() + QPoint(dx, dy));
        update();
    } else if (resizing_) {
        const QRect resized = ResizeSelection(pressFrame_, pressHandle_, dx, dy);
        // A null answer leaves the last valid frame in place, and the frame stops shrinking while
        // the pointer goes on.
        if (!resized.isNull()) {
            selection_ = resized;
            update();
        }
    } else {
        UpdateCursor(event->pos());
    }
}

void ImageCropper::mouseReleaseEvent(QMouseEvent*)
{
    moving_ = false;
    resizing_ = false;
}

void ImageCropper::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.drawTiledPixmap(rect(), background_);
    if (!picture_.isNull()) {
        // Fitted by the same rule as ScaledSize, so that what lies under the frame on screen is
        // what Crop cuts out.
        const QPixmap scaled = picture_.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation);
        if (scaled.height() == height())
            p.drawPixmap((width() - scaled.width()) / 2, 0, scaled);
        else
            p.drawPixmap(0, (height() - scaled.height()) / 2, scaled);
    }
    QPainterPath outside;
    outside.addRect(rect());
    QPainterPath frame;
    frame.addRect(selection_);
    // Taking the frame out of the path leaves the selected part at full brightness.
    p.fillPath(outside.subtracted(frame), QColor(0, 0, 0, 127));
    p.setPen(QPen(QColor(0, 168, 255), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawRect(selection_);
}

void ImageCropper::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done on showing, when the layout has given the widget its size. While centreOnShow_ is set,
    // a selection given beforehand keeps its size but not its place.
    if (centreOnShow_) {
        const QRect r = rect();
        selection_.moveTopLeft(QPoint((r.left() + r.right()) / 2 - selection_.width() / 2,
                                      (r.top() + r.bottom()) / 2 - selection_.height() / 2));
    }
}
