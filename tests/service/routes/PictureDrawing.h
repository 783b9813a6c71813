#pragma once

#include <QByteArray>
#include <QString>

// The stand-in's own pictures, drawn on request and the same for the same seed: a member's portrait
// (a head and shoulders on a colour of the name) and a photo of a stored file (a landscape: sky,
// sun, hills and a lake, its colours and shapes taken from the seed). PNG encoded.
QByteArray DrawPortrait(const QString& seed, int width, int height);
QByteArray DrawPhoto(const QString& seed, int width, int height);
