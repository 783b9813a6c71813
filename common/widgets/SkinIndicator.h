#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QVector>

class QAbstractButton;

// The indicator skin of the check box and the radio button: four frames (unchecked, checked,
// checked disabled, unchecked disabled) and the painting they share.
struct SkinIndicator
{
    enum Frame
    {
        Unchecked = 0,
        Checked = 1,
        CheckedDisabled = 2,
        UncheckedDisabled = 3
    };

    // Frames of (W - 1) / 4 with one-pixel gaps.
    void SetImage(const QPixmap& strip);
    // Four pictures composed side by side; false (nothing changed) when one does not load. A failed
    // third or fourth picture falls back to the second when fallBackToChecked.
    bool SetImageFiles(const QStringList& paths, bool fallBackToChecked);

    static Frame FrameOf(const QAbstractButton* button);
    // The frame in the style's indicator rectangle, then the text beside it.
    void Paint(QAbstractButton* button, QStyle::SubElement indicator, const QColor& textColor, qreal opacity) const;

    QVector<QRect>* stateRects;
    QPixmap* skin;
};
