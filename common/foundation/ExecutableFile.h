#pragma once

#include <QString>

// Whether opening the file could run a program rather than show a document: its extension is one of
// the executable, installer or script types (case ignored), or it carries an execute permission.
bool IsExecutableFile(const QString& path);
// The extension part of the rule alone, for a name that is not (yet) on disk.
bool HasExecutableExtension(const QString& fileName);
