#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// size bytes of a fixed pseudo-random sequence (size a multiple of 4): data that no cipher or
// compressor finds easy, the same in every run.
inline QByteArray RandomBytes(int size, quint32 seed = 42)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / int(sizeof(quint32)));
    return bytes;
}
