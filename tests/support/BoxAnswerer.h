#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class MsgBox;

class QTimer;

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

// Acts on the next message box of the program once it shows; after the bound it closes whatever
// modal window is open instead, so a test never hangs.
void WhenBoxShows(std::function<void(MsgBox*)> act, int boundMs = 5000);
