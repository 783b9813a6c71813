/*
 * Sets one environment variable and remembers how to undo it, in state shared by the two
 * functions.
 */
#include "WindowGraphics.h"

#include <QByteArray>
#include <QtGlobal>

namespace {
const char* const kXcbGlIntegration = "QT_XCB_GL_INTEGRATION";

// What the environment held before UseWindowsWithoutOpenGl changed it.
struct SavedChoice
{
    bool changed = false;
    bool wasSet = false;
};

SavedChoice& Saved()
{
    static SavedChoice saved;
    return saved;
}
} // namespace

void UseWindowsWithoutOpenGl()
{
    if (!qEnvironmentVariableIsEmpty(kXcbGlIntegration))
        return;
    // Read before qputenv() sets the variable: an empty variable and an unset one both get here,
    // but are restored differently.
    Saved() = {true, qEnvironmentVariableIsSet(kXcbGlIntegration)};
    qputenv(kXcbGlIntegration, QByteArrayLiteral("none"));
}

void RestoreGraphicsEnvironment()
{
    SavedChoice& saved = Saved();
    if (!saved.changed)
        return;
    if (saved.wasSet)
        qputenv(kXcbGlIntegration, QByteArray());
    else
        qunsetenv(kXcbGlIntegration);
    // Makes a second restore do nothing.
    saved = {};
}
