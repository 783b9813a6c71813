#pragma once

#include <QPixmap>

// The UI scale factor of the run: 1.0 until start-up reads the screen's resolution.
extern float DpiScaleFactor;

// The pixmap grown or shrunk by the UI scale factor; unchanged when null or at factor 1.
QPixmap ScalePixmapByDpi(const QPixmap& pixmap);
