#include "CipherSettings.h"

#include "platform/Registry.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace {

// Built-in values of this deployment. Data written with one set can be read only with the same set.
constexpr quint32 kDefaultScrambleOffset = 610064072u;
constexpr quint32 kDefaultScrambleMultiplier = 2495954525u;
constexpr quint32 kDefaultScrambleAddend = 180876207u;

// The key is assembled at run time, one character at a time, so that it never sits in the binary
// as one string next to the others.
QByteArray BuiltInKey(int keyType)
{
    QByteArray key;
    key.reserve(CipherSettings::KeyLength);
    const auto append = [&key](std::initializer_list<char> chars) {
        for (char c : chars)
            key.append(c);
    };
    switch (keyType) {
    case 0:
        append({'2', '3', '3', '8', '5', 'D', 'B', '7', '3', '8', '2', '9', 'A', '9', 'E', '8',
                'A', '7', 'A', 'A', '2', 'F', 'C', '3', '5', '8', '6', '7', '4', '0', '6', '7'});
        break;
    case 1:
        append({'4', '0', 'A', '7', 'B', '2', 'C', 'D', '2', '4', '2', '8', '2', '0', '2', '6',
                '3', '4', 'C', 'E', 'E', '3', '2', '2', '0', 'B', '9', 'F', '1', '6', '0', 'E'});
        break;
    case 2:
        append({'D', '8', '6', '5', 'D', 'A', '7', '4', '6', '6', 'D', '2', '5', 'E', '9', '9',
                '7', '8', '8', 'E', '8', '7', '5', 'C', 'F', '6', '6', 'E', '4', 'F', '5', 'C'});
        break;
    case 3:
        append({'0', '7', '2', 'B', '6', '2', 'D', '6', '9', '5', '8', '4', '4', 'E', 'F', 'E',
                '2', '4', '0', '2', '7', '3', 'A', 'F', '1', '5', 'C', '5', 'D', 'E', 'F', '1'});
        break;
    default:
        break;
    }
    return key;
}

bool IsKeyText(const QByteArray& text)
{
    if (text.size() != CipherSettings::KeyLength)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

quint32 ReadUInt32(const QSettings& settings, const QString& name, quint32 fallback)
{
    bool ok = false;
    const qulonglong value = settings.value(name).toULongLong(&ok);
    return ok && value <= 0xFFFFFFFFull ? quint32(value) : fallback;
}

struct CurrentValues
{
    QMutex mutex;
    std::optional<CipherSettings> values;
};

CurrentValues& TheCurrentValues()
{
    static CurrentValues current;
    return current;
}

} // namespace

CipherSettings::CipherSettings()
    : scrambleOffset_(kDefaultScrambleOffset)
    , scrambleMultiplier_(kDefaultScrambleMultiplier)
    , scrambleAddend_(kDefaultScrambleAddend)
{
    for (int type = 0; type < KeyTypeCount; ++type)
        keys_[type] = BuiltInKey(type);
}

QString CipherSettings::RegistryKeyPath()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Larkspin\\%0\\Cipher").arg(QCoreApplication::applicationName());
}

CipherSettings CipherSettings::Load()
{
    CipherSettings settings;
    const auto key = OpenRegistryKey(RegistryKeyPath());
    if (!key)
        return settings;
    for (int type = 0; type < KeyTypeCount; ++type) {
        const QByteArray text = key->value(QStringLiteral("Key%0").arg(type)).toByteArray();
        if (IsKeyText(text))
            settings.keys_[type] = text;
    }
    settings.scrambleOffset_ = ReadUInt32(*key, QStringLiteral("ScrambleOffset"), settings.scrambleOffset_);
    settings.scrambleMultiplier_ = ReadUInt32(*key, QStringLiteral("ScrambleMultiplier"), settings.scrambleMultiplier_);
    settings.scrambleAddend_ = ReadUInt32(*key, QStringLiteral("ScrambleAddend"), settings.scrambleAddend_);
    return settings;
}

CipherSettings CipherSettings::Current()
{
    CurrentValues& current = TheCurrentValues();
    QMutexLocker lock(&current.mutex);
    if (!current.values)
        current.values = Load();
    return *current.values;
}

void CipherSettings::Reload()
{
    const CipherSettings loaded = Load();
    CurrentValues& current = TheCurrentValues();
    QMutexLocker lock(&current.mutex);
    current.values = loaded;
}

QByteArray CipherSettings::Key(int keyType) const
{
    return keyType >= 0 && keyType < KeyTypeCount ? keys_[keyType] : QByteArray();
}
