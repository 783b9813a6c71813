#pragma once

#include <QObject>
#include <QStringList>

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
