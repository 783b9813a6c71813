#pragma once

class QCursor;
class QPainter;
class QString;
class QWidget;

// What the skinned controls share when they decide their look and paint it.

// Hovered as the skins see it: the widget's frame at its global position holds the global cursor
// position. Unlike Qt's under-mouse flag this also holds while another widget has grabbed the mouse.
bool IsCursorOverWidget(const QWidget* widget);
// The left mouse button is held, wherever it was pressed.
bool IsLeftButtonHeld();

// Frame of a four-state button skin: normal 0, hover 1, pressed 2 (hovered with the left button held),
// disabled 3.
enum SkinButtonFrame
{
    SkinFrameNormal = 0,
    SkinFrameHover = 1,
    SkinFramePressed = 2,
    SkinFrameDisabled = 3
};
SkinButtonFrame CurrentButtonFrame(const QWidget* widget);

// The style's widget background (style sheets) and, when the widget has focus, its focus rectangle.
void PaintStyledBackground(QPainter* painter, QWidget* widget);
void PaintFocusFrame(QPainter* painter, QWidget* widget);
// A search bar's background: white, with a light grey line lineInset pixels above its bottom row.
void PaintSearchBar(QWidget* bar, int lineInset);

// On entering: the cursor when the widget is enabled and hovered, then the tool tip (if any) once.
void ShowHoverCursorAndTip(QWidget* widget, const QCursor& cursor, const QString& toolTip);

// Distance of a count badge from its anchor's left edge, so one, two and three digits sit alike.
int CountBadgeIndent(int count);
