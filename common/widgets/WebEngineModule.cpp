/*
 * Gets the web engine from a ProgramModule created on the first WebEngineModule call, or from the
 * replacement while one is set.
 */
#include "WebEngineModule.h"

#include "WebEngine.h"
#include "common/foundation/ProgramModule.h"

#include <QString>

namespace {

// Not owned: whoever sets it keeps it alive.
ProgramModule* replacement = nullptr;

} // namespace

ProgramModule& WebEngineModule()
{
    static ProgramModule own(QStringLiteral("norvane_webkit"));
    return replacement ? *replacement : own;
}

void ReplaceWebEngineModule(ProgramModule* module)
{
    replacement = module;
}

WebEngine* SharedWebEngine()
{
    return WebEngineModule().Get<WebEngine>();
}
