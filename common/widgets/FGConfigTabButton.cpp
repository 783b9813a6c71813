/*
 * Draws a radio button as a flat tab, leaving checking and exclusivity to QRadioButton and
 * replacing its painting and hit test. Each paint asks TextFont for a font fitted to the current
 * width and text, so nothing has to be refreshed when either changes.
 */
#include "FGConfigTabButton.h"

#include "common/widgets/WidgetLook.h"

#include <QPainter>

namespace {

constexpr int kTextPointSize = 10;
constexpr int kTextMargin = 4; // on each side, so a fitted text does not touch the next tab
constexpr int kNarrowestStretch = 60;

} // namespace

FGConfigTabButton::FGConfigTabButton(QWidget* parent)
    : QRadioButton(parent)
{
    SetWidgetFont(this, 9, true, false);
    setCursor(Qt::PointingHandCursor);
}

bool FGConfigTabButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

// Translations are often longer than the tabs were laid out for; a narrower face keeps them whole.
QFont FGConfigTabButton::TextFont() const
{
    QFont textFont = font();
    textFont.setPointSize(kTextPointSize);
    textFont.setWeight(75);
    const int room = width() - 2 * kTextMargin;
    int advance = QFontMetrics(textFont).horizontalAdvance(text());
    // With no room the font stays unnarrowed; past this test advance is above zero, so the
    // division below is defined.
    if (advance <= room || room <= 0)
        return textFont;
    // The width ratio is a first guess, lowered until the measured text fits: room 92 and advance
    // 115 start at 80. A guess below 60 is raised to 60, tried once and kept.
    for (int stretch = qMax(kNarrowestStretch, 100 * room / advance); stretch >= kNarrowestStretch; --stretch) {
        textFont.setStretch(stretch);
        advance = QFontMetrics(textFont).horizontalAdvance(text());
        if (advance <= room)
            break;
    }
    return textFont;
}

void FGConfigTabButton::paintEvent(QPaintEvent*)
{
    const QColor blue(0, 168, 255);
    const QRect r = rect();
    QPainter painter(this);
    painter.fillRect(r, Qt::white);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(219, 219, 219));
    // Covers the last two pixel rows, so it must come after the grey line it hides.
    if (isChecked())
        painter.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), blue);
    painter.setFont(TextFont());
    painter.setPen(isChecked() ? blue : QColor(Qt::black));
    painter.drawText(r, Qt::AlignCenter, text());
}
