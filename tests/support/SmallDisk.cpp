/*
 * Mounts a size-limited tmpfs over a folder, fills it through one filler file and detaches it at
 * the end, unless error_ says the mount failed.
 */
#include "SmallDisk.h"

#include <QFile>
#include <QThreadPool>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

SmallDisk::SmallDisk(const QString& folder, const char* size)
    : folder_(QFile::encodeName(folder))
{
    QThreadPool::globalInstance()->waitForDone();
    const QByteArray options = QByteArray("size=") + size + ",mode=0700";
    // Making the tree private first keeps the new mount from spreading to the parent namespace.
    // The chain stops at the first failure, so errno belongs to that call.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("norvane-test", folder_.constData(), "tmpfs", 0, options.constData()) != 0)
        error_ = QString::fromLocal8Bit(strerror(errno));
}

SmallDisk::~SmallDisk()
{
    if (error_.isEmpty())
        ::umount2(folder_.constData(), MNT_DETACH);
}

bool SmallDisk::Fill()
{
    QFile filler(FillerPath());
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    // The flush makes a full disk show at once; that failure is the expected end.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

bool SmallDisk::Free()
{
    return QFile::remove(FillerPath());
}

QString SmallDisk::FillerPath() const
{
    return QFile::decodeName(folder_) + QStringLiteral("/filler");
}
