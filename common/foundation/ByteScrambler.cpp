#include "ByteScrambler.h"

#include "CipherSettings.h"

#include <algorithm>

namespace {

enum class Direction
{
    Scramble,
    Unscramble
};

void Transform(QByteArray& out, const QByteArray& in, int count, int seed, Direction direction)
{
    count = std::clamp(count, 0, in.size());
    if (out.size() < count)
        out.resize(count);
    const CipherSettings settings = CipherSettings::Current();
    const quint32 multiplier = settings.ScrambleMultiplier();
    const quint32 addend = settings.ScrambleAddend();
    quint32 state = quint32(seed) + settings.ScrambleOffset();
    const char* src = in.constData();
    char* dst = out.data();
    for (int i = 0; i < count; ++i) {
        const char input = src[i];
        const char output = char(input ^ char(state >> 8));
        dst[i] = output;
        const qint8 scrambled = qint8(direction == Direction::Scramble ? output : input);
        state = (state + quint32(qint32(scrambled))) * multiplier + addend;
    }
}

} // namespace

void ScrambleBytes(QByteArray& out, const QByteArray& in, int count, int seed)
{
    Transform(out, in, count, seed, Direction::Scramble);
}

void UnscrambleBytes(QByteArray& out, const QByteArray& in, int count, int seed)
{
    Transform(out, in, count, seed, Direction::Unscramble);
}
