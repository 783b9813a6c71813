#pragma once

#include <QByteArray>
#include <QString>

// Cache folders in the private folder named after the product; each getter creates its folder
// (mode 0700) when missing and returns the path without a trailing slash.
QString GetCacheRootDir();
QString GetClipCacheDir();
QString GetFileCacheDir();
QString GetIconCacheDir();
QString GetImageCacheDir();
QString GetThumbCacheDir();

// The user's standard folders; neither tested nor created.
QString GetDocumentsDir();
QString GetDownloadsDir();
QString GetPicturesDir();
QString GetVideosDir();
// Where a file dialog starts: the folder when it is one, else the home folder. A dialog given a
// path that does not exist would take its last part for the file name.
QString DialogStartFolder(const QString& folder);

void AppendSlashIfMissing(QString& path);
// Creates the folder part of a file path, with its missing parents.
void EnsureParentDirExists(const QString& filePath);
// Puts the bytes into the file (written apart and renamed into place, its folder created) unless it
// already holds them: the write syncs the file to the disk, which on a busy disk takes seconds.
// True when the file holds the bytes afterwards.
bool WriteFileIfChanged(const QString& filePath, const QByteArray& bytes);
// Total bytes of the files below the folder, hidden ones included, symbolic links not followed;
// 0 when the path is no folder.
qint64 DirectorySize(const QString& folder);
// Whether a new file can be created in the folder (probed with a file that is removed again).
bool IsDirectoryWritable(const QString& folder);

// The executable or library that holds this code, and its folder and file name.
QString GetModulePath();
QString GetModuleDir();
QString GetModuleFileNameOnly();
