#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class MsgBox;

class QTimer;
class QWidget;

// While it lives, closes every message box that opens (the program's own box with OK, a plain Qt
// box by rejecting it) and keeps their texts in the order they appeared.
class BoxAnswerer : public QObject
{
    Q_OBJECT
public:
    BoxAnswerer();
    QStringList texts;

private:
    QTimer* timer_;
};

// The text of the program's message box.
QString MsgBoxText(MsgBox* box);

// How long a test waits for a modal window by default: long enough for a machine busy with other
// test runs, still a bound.
constexpr int kModalWaitMs = 15000;

// Acts on the next modal window for which ready is true once it shows; after the bound it closes
// whatever modal window is open instead, so a test never hangs.
void WhenModalShows(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> act, int boundMs);

// The same for the next visible modal window of the class Window.
template<class Window>
void WhenModalShows(std::function<void(Window*)> act, int boundMs = kModalWaitMs)
{
    WhenModalShows(
        [](QWidget* modal) {
            auto* window = qobject_cast<Window*>(modal);
            return window && window->isVisible();
        },
        [act](QWidget* modal) { act(static_cast<Window*>(modal)); }, boundMs);
}

// Acts on the next message box of the program once it shows.
void WhenBoxShows(std::function<void(MsgBox*)> act, int boundMs = kModalWaitMs);
