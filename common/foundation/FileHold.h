#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

// Keeps a file of a cache folder from being cleared while the program still needs it, such as a
// pasted picture waiting to be sent: a shared lock on the file as long as the hold lives, which
// RemoveUnheldFiles respects. Nothing else about the file changes.
class FileHold
{
public:
    FileHold() = default;
    explicit FileHold(const QString& path);
    ~FileHold();
    FileHold(FileHold&& other) noexcept;
    FileHold& operator=(FileHold&& other) noexcept;
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    const QString& Path() const { return path_; }
    bool IsHeld() const { return fd_ >= 0; }

private:
    void Release();

    QString path_;
    int fd_ = -1;
};

// New holds on the files the given ones hold, for a second owner that may outlive the first.
std::vector<FileHold> HoldAgain(const std::vector<FileHold>& holds);

// Empties folder: every file and folder below it goes, except files under a hold (and the folders
// holding them). Symbolic links are removed, never followed. True when nothing else was left.
bool RemoveUnheldFiles(const QString& folder);
// The same from a pool thread, for files that last changed before the call: removing files waits for
// the disk, and a file that comes meanwhile stays.
void RemoveEarlierUnheldFilesInBackground(const QString& folder);
