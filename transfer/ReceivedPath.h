#pragma once

#include <QString>
#include <QStringView>

// Names and paths that come from a peer. A received name is one file or folder name, never a path.

// False for an empty name, "." and "..", a name holding "/", "\" or NUL, and a drive prefix ("C:").
bool IsPlainNodeName(QStringView name);

// The name a received file or folder is stored under, cleaned as every name from outside is
// (SanitizeFileName, with "\\" a character like ":", and trailing dots and blanks dropped). False,
// with why in words, for a name that cannot be made safe: empty, "." or "..", or holding "/" or
// NUL, which no file system's own names do.
bool CleanNodeName(QStringView name, QString& clean, QString& why);

// The path of relativePath (plain names joined by "/") below saveFolder, with the symbolic links of
// the parts that exist already resolved; empty when saveFolder does not exist, a part is not a
// plain name, a part is a dangling symbolic link, or the path would end up outside saveFolder.
QString PathUnderFolder(const QString& saveFolder, const QString& relativePath);
