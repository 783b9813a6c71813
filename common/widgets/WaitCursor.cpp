/*
 * Matches each push on Qt's override cursor stack with one pop; set_ records a manual push, so a
 * repeated Set or an unmatched Restore leaves the stack alone.
 */
#include "WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

WaitCursor::WaitCursor(bool manual)
    : manual_(manual)
{
    if (!manual_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    if (!manual_ || set_)
        QGuiApplication::restoreOverrideCursor();
}

void WaitCursor::Set()
{
    if (!manual_ || set_)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    set_ = true;
}

void WaitCursor::Restore()
{
    if (!manual_ || !set_)
        return;
    QGuiApplication::restoreOverrideCursor();
    set_ = false;
}
