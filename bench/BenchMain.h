#pragma once

#include <QByteArray>
#include <QtGlobal>

// Widget benchmarks draw off screen unless the caller chose a platform.
inline void UseOffscreenPlatformUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
