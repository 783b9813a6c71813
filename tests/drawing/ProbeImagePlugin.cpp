/*
 * Links the probe plugin into the program and finds its instance among Qt's static plugins.
 */
#include "ProbeImagePlugin.h"

#include <QPluginLoader>

Q_IMPORT_PLUGIN(ProbeImagePlugin)

ProbeImagePlugin* ProbeImagePlugin::Instance()
{
    for (QObject* plugin : QPluginLoader::staticInstances()) {
        if (auto* probe = qobject_cast<ProbeImagePlugin*>(plugin))
            return probe;
    }
    return nullptr;
}
