#pragma once

#include "common/foundation/NotifySound.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

// SoundPlayer over QSoundEffect: one effect per file, loaded on its first play and kept for the next.
class SoundEffectPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    explicit SoundEffectPlayer(QObject* parent = nullptr);
    void Play(const QString& filePath) override;

private:
    QHash<QString, QSoundEffect*> effects_;
};
