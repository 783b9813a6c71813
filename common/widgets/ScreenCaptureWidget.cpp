#include "ScreenCaptureWidget.h"

#include "common/foundation/Log.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const QColor VeilColour(0, 0, 0, 60);
const QColor OutlineColour(255, 0, 0);

// The picture of the whole virtual desktop, every screen; null where the window system allows
// no grab.
QPixmap GrabDesktop(const QRect& desktop)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPixmap();
    return screen->grabWindow(0, desktop.x(), desktop.y(), desktop.width(), desktop.height());
}

} // namespace

ScreenCaptureWidget::ScreenCaptureWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScreenCaptureWidget"));
    resize(741, 652);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    const QPixmap still = GrabDesktop(desktop);
    if (still.isNull())
        WriteLog(1, QStringLiteral("ScreenCaptureWidget::ScreenCaptureWidget"), "no desktop picture");

    QPalette palette;
    palette.setBrush(QPalette::All, backgroundRole(), QBrush(still));
    setPalette(palette);
    setGeometry(desktop);
    setCursor(Qt::CrossCursor);
}

ScreenCaptureWidget::~ScreenCaptureWidget()
{
    unsetCursor();
}

bool ScreenCaptureWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pressing_ = true;
            start_ = static_cast<QMouseEvent*>(event)->pos();
        }
        break;
    case QEvent::MouseMove:
        if (pressing_) {
            end_ = static_cast<QMouseEvent*>(event)->pos();
            selecting_ = true;
            // Corners as dragged; normalised only for the grab.
            selection_ = QRect(start_, end_);
            repaint();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (pressing_)
            FinishCapture();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            close();
        break;
    case QEvent::Paint:
        Paint();
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void ScreenCaptureWidget::Paint()
{
    QPainter painter(this);
    if (dimming_)
        painter.fillRect(rect(), VeilColour);
    if (selecting_) {
        painter.setPen(OutlineColour);
        painter.setBrush(Qt::NoBrush);
        // The pen's line runs along the selection's outermost pixels.
        painter.drawRect(selection_.normalized().adjusted(0, 0, -1, -1));
    }
}

void ScreenCaptureWidget::FinishCapture()
{
    unsetCursor();
    pressing_ = false;
    dimming_ = false;
    selecting_ = false;
    hide();
    const QRect area = selection_.normalized();
    repaint();
    // A click without a drag chose nothing: grab() would take the whole widget for a null area.
    const QPixmap picture = area.isValid() ? grab(area) : QPixmap();
    emit sig_CaptureImage(picture);
    close();
}
