#pragma once

#include <QIcon>
#include <QString>

// The program-wide icons of file types: a few named icons ("folder", "folder_high", "etc") and one
// per known extension, filled once at start-up from the resource bundle and only read afterwards.
void InitFileTypeIcons();

// The folder icon for a folder; else the icon of the name's lower-case extension (the text after
// its last dot), or the "etc" icon for an unknown or missing one. Null before InitFileTypeIcons.
QIcon GetFileTypeIcon(const QString& name, bool folder);

// The named icon, or a null icon when there is none.
QIcon GetFileTypeIconByKey(const QString& key);
