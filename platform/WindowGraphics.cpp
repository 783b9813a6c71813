#include "WindowGraphics.h"

#include <QByteArray>
#include <QtGlobal>

namespace {
const char* const kXcbGlIntegration = "QT_XCB_GL_INTEGRATION";
}

void UseWindowsWithoutOpenGl()
{
    if (qEnvironmentVariableIsEmpty(kXcbGlIntegration))
        qputenv(kXcbGlIntegration, QByteArrayLiteral("none"));
}
