#pragma once

#include <QObject>

class QWidget;

// Keeps every window of the program inside the available area of its screen when it is first
// shown: installed once on the application, it fits each top-level window or dialog the first time
// it appears, after the window's own show handling has placed it (saved layouts included).
//
// The window manager places a new window after it is mapped, and may move it again while it adds its
// frame. Those moves are not the member's: once they have settled, the window and the panels docked
// to it are brought onto the screen as one group, the panels back on their edges of the window.
class ScreenFit : public QObject
{
    Q_OBJECT
public:
    // How long a new window waits for the window manager to show it; negative: no waiting at all.
    static int PlacementSettleMs;
    // How long after the window manager has shown or last moved a new window its placing counts as done.
    static int PlacementQuietMs;

    explicit ScreenFit(QObject* parent = nullptr);

    // Installs one filter on the application; later calls do nothing.
    static void Install();
    // Whether the window manager is still placing the window, so that its moves are not the member's.
    static bool IsBeingPlaced(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void StartPlacing(QWidget* window, int ms);
    static void OnPlaced(QWidget* window);
};
