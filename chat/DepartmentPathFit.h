#pragma once

#include <QRect>
#include <QStringList>

// The department names joined top-down with " > ".
QString JoinDepartmentPath(const QStringList& names);

// The department path that fits the rectangle at 9 points: the whole path, then inner names
// replaced by "..." from the deepest up (with a left-elided form once three names are left), and
// last the deepest name alone, elided.
QString FitDepartmentPath(const QStringList& names, const QRect& rect);
