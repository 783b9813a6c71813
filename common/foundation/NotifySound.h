#pragma once

#include <QObject>
#include <QString>

// Plays sound files without blocking. The program uses the player of its sound module; tests put their own in place.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const QString& filePath) = 0;
};

// What the sound module offers: a player that belongs to owner and goes with it.
class SoundPlayerMaker
{
public:
    virtual ~SoundPlayerMaker() = default;
    virtual SoundPlayer* MakeSoundPlayer(QObject* owner) = 0;
};
#define SoundPlayerMaker_iid "org.norvane.SoundPlayerMaker/1"
Q_DECLARE_INTERFACE(SoundPlayerMaker, SoundPlayerMaker_iid)

// The player PlayNotifySound uses (not owned); null goes back to the sound module's player.
void SetSoundPlayer(SoundPlayer* player);

// The file of notification sound 0..3: the application folder + "/sound/1.wav" .. "/sound/4.wav";
// empty for any other index.
QString NotifySoundPath(int index);
// Plays notification sound 0..3 asynchronously; any other index plays nothing. Without the sound
// module (or the file) nothing plays, and the log says why.
void PlayNotifySound(int index);
