/*
 * Supplies the program's sounds with a new player on each call, parented to the given owner, which
 * deletes it.
 */
#include "SoundModule.h"

#include "SoundEffectPlayer.h"

SoundPlayer* SoundModule::MakeSoundPlayer(QObject* owner)
{
    return new SoundEffectPlayer(owner);
}
