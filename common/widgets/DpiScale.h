#pragma once

#include <QPixmap>

class QWidget;

// The UI scale factor of the run: 1.0 until start-up reads the screen's resolution. Layouts are
// written in pixels at 96 dots per inch and pass every size through the functions below.
extern float DpiScaleFactor;

// The factor for a screen of the given logical resolution (dots per inch / 96).
float DpiScaleForResolution(qreal dotsPerInch);
// Sets the factor once from the primary screen's horizontal logical resolution.
void InitDpiScale();
float GetDpiScale();

// value x factor, truncated toward zero; value itself at factor 1.
int ScaleByDpi(int value);

// The pixmap grown or shrunk by the UI scale factor; unchanged when null or at factor 1.
QPixmap ScalePixmapByDpi(const QPixmap& pixmap);

// Minimum and maximum sizes (a maximum only while bounded, a minimum only when above 0), then the layout.
void ScaleWidgetByDpi(QWidget* widget);
// The layout's spacing and contents margins.
void ScaleLayoutByDpi(QWidget* widget);
// ScaleWidgetByDpi on the widget and on every descendant widget.
void ScaleWidgetTreeByDpi(QWidget* widget);
