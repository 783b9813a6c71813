#pragma once

#include <QColor>

class QWidget;

// Palette, font, mask and fade helpers shared by the windows. Each does nothing for a null widget.

// The Base brush of every colour group, and the contents margins.
void SetWidgetBackground(QWidget* widget, const QColor& colour, int left, int top, int right, int bottom);
// The brushes of the widget's own foreground and background roles in every colour group.
void SetWidgetColors(QWidget* widget, const QColor& foreground, const QColor& background);
// The widget's font with the point size (when above 0), bold weight and antialiasing as asked.
void SetWidgetFont(QWidget* widget, int pointSize, bool bold, bool antialias);
// The widget's rectangle with each corner cut to a quarter ellipse of its radius (0: square corner).
void SetRoundedCornerMask(QWidget* widget, int topLeft, int topRight, int bottomLeft, int bottomRight);

// Opacity animations on an opacity effect installed on the widget; they neither show nor hide it.
constexpr int FadeInDurationMs = 3000;
constexpr int FadeOutDurationMs = 350;
void FadeInWidget(QWidget* widget);
void FadeOutWidget(QWidget* widget);
