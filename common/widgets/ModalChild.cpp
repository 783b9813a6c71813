/*
 * Climbs from the active modal widget's parent, so a window that is itself modal never matches
 * itself.
 */
#include "ModalChild.h"

#include <QApplication>
#include <QWidget>

QWidget* ActiveModalChildOf(const QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w = modal ? modal->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == window)
            return modal;
    }
    return nullptr;
}
