#include "NotifySound.h"

#include "Log.h"
#include "ProgramModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace {

SoundPlayer* replacementPlayer = nullptr;

// The sound module's player, made on the first sound: the audio libraries load only then.
SoundPlayer* ModulePlayer()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Owned by the application so that the audio objects go before the application does.
    static QPointer<QCoreApplication> owner;
    static SoundPlayer* player = nullptr;
    if (!app || owner == app)
        return app ? player : nullptr;
    owner = app;
    static ProgramModule module(QStringLiteral("norvane_sound"));
    SoundPlayerMaker* maker = module.Get<SoundPlayerMaker>();
    player = maker ? maker->MakeSoundPlayer(app) : nullptr;
    return player;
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
    if (replacementPlayer) {
        replacementPlayer->Play(path);
        return;
    }
    if (!QFileInfo::exists(path)) {
        WriteLog(1, QStringLiteral("PlayNotifySound"), "no sound file %ls", qUtf16Printable(path));
        return;
    }
    if (SoundPlayer* player = ModulePlayer())
        player->Play(path);
}
