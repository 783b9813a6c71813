#pragma once

#include <QByteArray>
#include <QString>

// A small tmpfs over one folder, in a mount namespace of this thread only, so nothing outside the
// test sees it; it can be filled to the last byte and emptied again. Threads take the namespace of
// the thread that starts them: the global pool's threads are ended first and come back from this
// one, and a thread that code under test starts later sees the small disk too.
class SmallDisk
{
public:
    explicit SmallDisk(const QString& folder, const char* size = "64k");
    ~SmallDisk();

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Why there is no small disk (no right to mount one, say); empty when there is.
    QString Error() const { return error_; }

    // Fills what is left of it with a file of its own; Free removes that file.
    bool Fill();
    bool Free();

private:
    QString FillerPath() const;

    QByteArray folder_;
    QString error_;
};
