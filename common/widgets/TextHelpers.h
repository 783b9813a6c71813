#pragma once

#include <QPoint>
#include <QString>

// Shows a tooltip at a global position unless the same text was asked for less than 300 ms before.
// The text is plain: markup in it is shown as it stands.
void ShowToolTipOnce(const QPoint& point, const QString& text);

// True when the text contains "@" and "." anywhere, in either order.
bool IsValidEmailText(const QString& text);

// Drops a trailing "/".
void RemoveTrailingChar(QString& text);

// The text up to the line feed that ends line number lines, with "..." when more follows.
QString FirstLineWithEllipsis(const QString& text, int lines);
