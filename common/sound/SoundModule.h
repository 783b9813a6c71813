#pragma once

#include "common/foundation/NotifySound.h"

#include <QObject>

// The sound module's root object: Qt Multimedia and the audio stack load with this library only.
class SoundModule : public QObject, public SoundPlayerMaker
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundPlayerMaker_iid)
    Q_INTERFACES(SoundPlayerMaker)
public:
    SoundPlayer* MakeSoundPlayer(QObject* owner) override;
};
