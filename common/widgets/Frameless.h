#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

// Turns its parent top-level widget into a window without system frame: a painted caption bar
// with the title, a one-pixel border, dragging by the caption and resizing at the edges.
class Frameless : public QObject
{
    Q_OBJECT
public:
    // Where a point lies for resizing.
    enum HitZone
    {
        None,
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        BottomLeft,
        TopRight,
        BottomRight
    };

    explicit Frameless(QObject* widget);

    // Caption buttons are laid out from the right edge, the last added rightmost.
    int AddCaptionButton(QWidget* button);
    void SetCaptionImages(const QString& activePath, const QString& inactivePath);
    void SetCaptionHeight(int height);
    void SetShowTitle(bool show);
    void SetMovable(bool movable);
    void SetResizable(bool resizable);
    // Inside the border and below the caption.
    QRect ContentRect() const;
    QRect MapRectToGlobal(const QRect& rect) const;
    QRect CaptionRect() const { return captionRect_; }
    bool IsActive() const { return active_; }

    // Look of the title, set by the owner after construction.
    QColor titleColour = Qt::white;
    QFont titleFont;

signals:
    void sig_Activated();
    void sig_Inactivated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintFrame();
    void LayoutCaption();
    HitZone ZoneAt(const QPoint& pos) const;
    void OnMouseMove(const QMouseEvent* event);
    void OnMousePress(const QMouseEvent* event);
    void OnMouseRelease();
    QRect ResizedGeometry(const QPoint& globalPos) const;

    bool dragging_ = false;
    QWidget* widget_ = nullptr;
    QList<QWidget*> captionButtons_;
    bool active_ = false;
    QPixmap activeCaption_;
    QPixmap inactiveCaption_;
    QPoint dragOffset_;
    bool showTitle_ = true;
    int captionHeight_ = 30;
    QRect captionRect_;
    int margin_ = 4;
    QRect resizeStart_;
    bool resizing_ = false;
    HitZone hitZone_ = None;
    bool resizable_ = true;
    bool movable_ = true;
};
