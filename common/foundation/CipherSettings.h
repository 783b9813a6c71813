#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The deployment's cipher values: the four AES keys of the key types and the byte scrambler's
// constants. Each has a built-in default and can be replaced by a value of the registry key
// "HKEY_CURRENT_USER\\Software\\Larkspin\\<application>\\Cipher" ("Key0" .. "Key3": 32 upper-case
// hexadecimal digits; "ScrambleOffset", "ScrambleMultiplier", "ScrambleAddend": unsigned 32-bit).
// A value of the wrong form is ignored. The values are read once, on first use, and never logged.
class CipherSettings
{
public:
    static constexpr int KeyTypeCount = 4;
    static constexpr int KeyLength = 32;

    // The values in force; safe to call from any thread.
    static CipherSettings Current();
    // Reads the registry key again (a deployment tool or a test changed it).
    static void Reload();

    // The key of keyType 0 .. 3; empty for any other type.
    QByteArray Key(int keyType) const;
    quint32 ScrambleOffset() const { return scrambleOffset_; }
    quint32 ScrambleMultiplier() const { return scrambleMultiplier_; }
    quint32 ScrambleAddend() const { return scrambleAddend_; }

    // The registry key path of the values.
    static QString RegistryKeyPath();

private:
    CipherSettings();
    static CipherSettings Load();

    QByteArray keys_[KeyTypeCount];
    quint32 scrambleOffset_;
    quint32 scrambleMultiplier_;
    quint32 scrambleAddend_;
};
