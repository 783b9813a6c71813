#pragma once

#include "common/foundation/EditionConfig.h"
#include "custom/CustomData.h"
#include "platform/SystemTray.h"
#include "platform/WindowGraphics.h"

#include <QGuiApplication>

// For a benchmark process that runs as the client: what the program's main does before it makes
// its application object. Outside any namespace, as the resource bundle's initialiser is.
inline void PrepareClientProcess()
{
    Q_INIT_RESOURCE(Norvane);
    CreateEditionConfig();
    CustomData::RegisterMaker();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    UseWindowsWithoutOpenGl();
}

// The private X server has no notification area; the client's start-up asks for one.
class AvailableTray final : public SystemTray
{
public:
    bool IsAvailable() override { return true; }
};
