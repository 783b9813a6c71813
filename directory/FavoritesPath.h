#pragma once

#include <QString>
#include <QStringList>

// The favourites path of a saved record: "/" followed by each group name from the top down and "/".
// A name is escaped so that it stays one group on reload: "%" and "/" as "%25" and "%2F", and a name
// that is blank as "%20"; other paths read as before.

QString EncodeFavoritesGroupName(const QString& name);
QString DecodeFavoritesGroupName(const QString& part);

// "/" for no names, else "/a/b/".
QString MakeFavoritesPath(const QStringList& names);
// The group names of a path: its parts between "/", trimmed, empty ones skipped, then decoded.
QStringList SplitFavoritesPath(const QString& path);
