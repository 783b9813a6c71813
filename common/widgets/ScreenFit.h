#pragma once

#include <QObject>

// Keeps every window of the program inside the available area of its screen when it is first
// shown: installed once on the application, it fits each top-level window or dialog the first time
// it appears, after the window's own show handling has placed it (saved layouts included).
// Windows docked to another (magnetic panels) move with their group instead.
class ScreenFit : public QObject
{
    Q_OBJECT
public:
    // How long after its first show a window's moves are taken as its placing, not the member's.
    static int PlacementSettleMs;

    explicit ScreenFit(QObject* parent = nullptr);

    // Installs one filter on the application; later calls do nothing.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
