// The start-up benchmark's baseline: a program of Qt Widgets alone that shows an empty widget.
#include "ShownReport.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget widget;
    widget.show();
    ReportWhenShown(&widget);
    return 0;
}
