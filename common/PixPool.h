#pragma once

#include <QObject>
#include <QPixmap>

// The program-wide store of small pictures; here the emoji set.
class PixPool : public QObject
{
    Q_OBJECT
public:
    static PixPool* GetInstance();

    // The emoji picture of a code point at width x height, scaled by the UI factor;
    // null when the set has no picture for it.
    QPixmap GetEmoji(quint32 code, int width, int height) const;

    // Stores (or replaces) the picture of one code point of the emoji set.
    void SetEmoji(quint32 code, const QPixmap& pixmap);

private:
    PixPool() = default;

    static PixPool* instance_;
};
