/*
 * Plays sound files through one QSoundEffect per path, kept as a child of the player, so a file is
 * looked up and given its source only on first use.
 */
#include "SoundEffectPlayer.h"

#include "Log.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

SoundEffectPlayer::SoundEffectPlayer(QObject* parent)
    : QObject(parent)
{}

void SoundEffectPlayer::Play(const QString& filePath)
{
    QSoundEffect*& effect = effects_[filePath];
    if (!effect) {
        if (!QFileInfo::exists(filePath)) {
            // Drops the null entry that operator[] inserted above, so a later call checks the file
            // again.
            effects_.remove(filePath);
            WriteLog(1, QStringLiteral("SoundEffectPlayer::Play"), "no sound file %ls", filePath.utf16());
            return;
        }
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(filePath));
    }
    // A sound still loading plays once it is loaded.
    effect->play();
}
