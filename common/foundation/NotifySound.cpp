#include "NotifySound.h"

#include "SoundEffectPlayer.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

SoundPlayer* replacementPlayer = nullptr;

SoundPlayer* CurrentPlayer()
{
    if (replacementPlayer)
        return replacementPlayer;
    // Owned by the application so that the audio objects go before the application does.
    static QPointer<SoundEffectPlayer> player;
    if (!player && QCoreApplication::instance())
        player = new SoundEffectPlayer(QCoreApplication::instance());
    return player.data();
}

} // namespace

void SetSoundPlayer(SoundPlayer* player)
{
    replacementPlayer = player;
}

QString NotifySoundPath(int index)
{
    if (index < 0 || index > 3)
        return QString();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/sound/%1.wav").arg(index + 1);
}

void PlayNotifySound(int index)
{
    const QString path = NotifySoundPath(index);
    if (path.isEmpty())
        return;
    if (SoundPlayer* player = CurrentPlayer())
        player->Play(path);
}
