/*
 * Animates a popup, which is the parent of this object, through its whole appearance. SetTarget
 * has to come before Start, because it fixes the two rectangles and the timing that the later
 * steps read. Start grows the popup to its target and a timer holds it there; then it either
 * shrinks back and closes or, when wandering is 1, glides to a random place, waits again and
 * closes. Each step is started by the previous animation's finished signal or by a timer.
 */
#include "Raising.h"

#include "common/foundation/UserConfig.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int DefaultPushAnimation = 1;

// One set of durations is shared by all Raising objects, so a change applies to every animation
// started afterwards.
Raising::Durations& CurrentDurations()
{
    static Raising::Durations durations;
    return durations;
}

// The collapsed rectangle on the edge that the mode names, with zero width or height.
QRect CollapsedOnEdge(const QRect& t, int mode)
{
    switch (mode) {
    case 0:
        return QRect(QPoint(t.left(), t.top()), QPoint(t.left() - 1, t.bottom()));
    case 2:
        // QRect counts its width as right - left + 1. For a target from 100 to 299 the corners are
        // at 299 and 298, which gives a width of 0.
        return QRect(QPoint(t.right(), t.top()), QPoint(t.right() - 1, t.bottom()));
    case 1:
        return QRect(QPoint(t.left(), t.top()), QPoint(t.right(), t.top() - 1));
    default:
        return QRect(QPoint(t.left(), t.bottom()), QPoint(t.right(), t.bottom() - 1));
    }
}

// A random offset in [0, span); 0 when there is no room.
int RandomBelow(int span)
{
    // A popup as large as the desktop or larger therefore lands on its left or top edge.
    return span > 0 ? QRandomGenerator::global()->bounded(span) : 0;
}

} // namespace

void Raising::SetDurations(const Durations& durations)
{
    CurrentDurations() = durations;
}

// As a child of the popup this object is destroyed with it, which also drops its pending timers
// and connections.
Raising::Raising(QObject* popup)
    : QObject(popup)
{}

QWidget* Raising::Popup() const
{
    return qobject_cast<QWidget*>(parent());
}

void Raising::SetTarget(const QRect& target, int displayTime, int wandering)
{
    const UserConfig* config = GetUserConfig();
    const int animation = config ? config->GetPushAnimation() : DefaultPushAnimation;
    // Setting 1 grows the popup from the right edge with an overshoot; any other value grows it
    // from the bottom edge at an even pace.
    mode_ = animation == 1 ? 2 : 3;
    bouncing_ = animation == 1 ? 1 : 0;
    displayTime_ = displayTime;
    wandering_ = wandering;
    QWidget* popup = Popup();
    if (!popup)
        return;
    // A minimum size would keep the popup from starting at zero width or height.
    popup->setMinimumSize(0, 0);
    target_ = target;
    start_ = CollapsedOnEdge(target, mode_);
}

QPropertyAnimation* Raising::Animate(const QByteArray& property, const QVariant& from, const QVariant& to,
                                     int durationMs, bool overshoot)
{
    auto* animation = new QPropertyAnimation(Popup(), property, this);
    animation->setDuration(durationMs);
    animation->setEasingCurve(overshoot ? QEasingCurve::InOutBack : QEasingCurve::Linear);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // The animation deletes itself when it stops, so callers should use the returned pointer only
    // to connect to it right away.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

void Raising::Start()
{
    if (!Popup())
        return;
    QPropertyAnimation* entrance =
        Animate("geometry", start_, target_,
                bouncing_ ? CurrentDurations().bouncingEntranceMs : CurrentDurations().plainEntranceMs, bouncing_ != 0);
    connect(entrance, &QPropertyAnimation::finished, this, &Raising::OnRaisingFinished);
}

void Raising::OnRaisingFinished()
{
    if (wandering_ == 1)
        QTimer::singleShot(displayTime_, this, &Raising::OnStartDebug);
    else
        QTimer::singleShot(displayTime_, this, &Raising::OnStartClosing);
}

void Raising::OnStartClosing()
{
    if (!Popup())
        return;
    // Closing plays the entrance backwards between the same rectangles, but without the overshoot.
    QPropertyAnimation* closing = Animate("geometry", target_, start_, CurrentDurations().closingMs, false);
    connect(closing, &QPropertyAnimation::finished, this, &Raising::OnClosingFinished);
}

void Raising::OnClosingFinished()
{
    if (QWidget* popup = Popup())
        popup->close();
}

void Raising::OnStartDebug()
{
    QWidget* popup = Popup();
    if (!popup)
        return;
    const QRect current = popup->geometry();
    const QScreen* screen = popup->screen() ? popup->screen() : QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    // Subtracting the popup's size keeps it inside the desktop: 1920 wide with a popup of 300
    // gives offsets from 0 to 1619.
    const QPoint place(desktop.left() + RandomBelow(desktop.width() - current.width()),
                       desktop.top() + RandomBelow(desktop.height() - current.height()));
    // Moved by position: a rectangle's edges are rounded apart, which let the size jitter by a pixel.
    QPropertyAnimation* wander = Animate("pos", popup->pos(), place, CurrentDurations().wanderingMs, true);
    connect(wander, &QPropertyAnimation::finished, this, &Raising::OnDebugFinished);
}

void Raising::OnDebugFinished()
{
    // The display time is used a second time here, so a wandering popup rests equally long at both
    // places.
    QTimer::singleShot(displayTime_, this, &Raising::OnDebugParentClose);
}

void Raising::OnDebugParentClose()
{
    if (QWidget* popup = Popup())
        popup->close();
}
