#include "SoundEffectPlayer.h"

#include <QSoundEffect>
#include <QUrl>

SoundEffectPlayer::SoundEffectPlayer(QObject* parent)
    : QObject(parent)
{}

void SoundEffectPlayer::Play(const QString& filePath)
{
    QSoundEffect*& effect = effects_[filePath];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(filePath));
    }
    // A sound still loading plays once it is loaded.
    effect->play();
}
