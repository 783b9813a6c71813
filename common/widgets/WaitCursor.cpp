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
    if (!manual_)
        QGuiApplication::restoreOverrideCursor();
    for (; pushed_ > 0; --pushed_)
        QGuiApplication::restoreOverrideCursor();
}

void WaitCursor::Set()
{
    if (!manual_)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    set_ = true;
    ++pushed_;
}

void WaitCursor::Restore()
{
    if (!manual_)
        return;
    QGuiApplication::restoreOverrideCursor();
    set_ = false;
    if (pushed_ > 0)
        --pushed_;
}
