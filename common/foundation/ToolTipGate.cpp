/*
 * Compares a tooltip request with the last text and time; empty texts leave both untouched.
 */
#include "ToolTipGate.h"

bool ToolTipGate::admit(const QString& text, qint64 nowMs)
{
    if (text.isEmpty())
        return false;
    const bool repeat = text == lastText_ && nowMs - lastMs_ < repeatMs_;
    lastMs_ = nowMs;
    if (repeat)
        return false;
    lastText_ = text;
    return true;
}
