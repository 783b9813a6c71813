#pragma once

#include <QString>

#include <functional>
#include <random>

// What a person could do on the screen now: act on an enabled widget of a visible window (only of
// the open menu or modal window, if one is up, as the window system allows), type a short text
// with emoji into an editor, or press a key. Picked first and done later, so that the run logs the
// step before it runs: the action may open a nested event loop or take the program down.
struct ScreenAction
{
    QString line;
    std::function<void()> act;
};

ScreenAction PickScreenAction(std::mt19937_64& random);

// The class, name and text of a widget and of its window, for a step's line.
QString DescribeWidget(const class QWidget* widget);
