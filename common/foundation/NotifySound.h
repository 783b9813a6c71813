#pragma once

#include <QString>

// Plays sound files without blocking. The program uses the Qt Multimedia player; tests put their own in place.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const QString& filePath) = 0;
};

// The player PlayNotifySound uses (not owned); null goes back to the Qt Multimedia player.
void SetSoundPlayer(SoundPlayer* player);

// The file of notification sound 0..3: the application folder + "/sound/1.wav" .. "/sound/4.wav";
// empty for any other index.
QString NotifySoundPath(int index);
// Plays notification sound 0..3 asynchronously; any other index plays nothing.
void PlayNotifySound(int index);
