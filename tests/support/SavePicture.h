#pragma once

#include <QString>

class QPixmap;
class QWidget;

// Pictures that tests leave for a person to look at, all in one folder of the build tree (never
// the source tree, which may be read-only). A name without a suffix gets ".png".
QString PicturePath(const QString& name);
// Saves the widget as it looks now, or the picture; false when the file cannot be written. A
// picture is written whole under a temporary name first, so two runs of one test program (offscreen
// and on Xvfb) may save the same name at once.
bool SavePicture(QWidget* widget, const QString& name);
bool SavePicture(const QPixmap& picture, const QString& name);
