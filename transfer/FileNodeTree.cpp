#include "FileNodeTree.h"

#include "common/widgets/TextHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <limits>

namespace {

bool StopRequested()
{
    return QThread::currentThread()->isInterruptionRequested();
}

} // namespace

void FileNodeTree::AddPath(const QString& path, int parentId, int depth)
{
    if (path.isEmpty() || StopRequested())
        return;
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    RemoveTrailingChar(normal);
    const QString name = normal.section(QLatin1Char('/'), -1);
    const QFileInfo info(normal);
    const bool file = info.isFile();
    const int id = ++lastId_;
    // A folder's own size (a block on this platform) is no content to transfer: counting it would
    // keep the progress of a transfer with folders below its end.
    Insert(FileNode{normal.left(normal.size() - name.size()), name, file ? info.size() : 0, file, id, parentId, depth});
    if (!info.isDir() || info.isSymLink())
        return;
    AddEntries(normal, QDir::Dirs | QDir::NoDotAndDotDot, id, depth + 1);
    AddEntries(normal, QDir::Files, id, depth + 1);
}

void FileNodeTree::AddEntries(const QString& folder, int filter, int parentId, int depth)
{
    QDirIterator entries(folder, QDir::Filters(filter));
    while (entries.hasNext() && !StopRequested())
        AddPath(entries.next(), parentId, depth);
}

void FileNodeTree::AddNode(const QString& folderPart, const QString& name, qint64 size, bool file, int parentId, int id)
{
    Insert(FileNode{folderPart, name, size, file, id, parentId, 0});
}

void FileNodeTree::Insert(const FileNode& node)
{
    // A node sent twice replaces the first one, and so does its size in the total.
    const auto earlier = nodes_.constFind(node.id);
    if (earlier != nodes_.constEnd())
        totalSize_ -= earlier->size;
    const qint64 room = std::numeric_limits<qint64>::max() - totalSize_;
    totalSize_ += qMin(qMax<qint64>(node.size, 0), room);
    nodes_.insert(node.id, node);
}

QString FileNodeTree::MakeListing() const
{
    QString listing;
    for (const FileNode& node : nodes_) {
        listing += QString(4 * node.depth, QLatin1Char(' '));
        listing += node.file ? node.name : QStringLiteral("[%1]").arg(node.name);
        listing += QLatin1Char('\n');
    }
    return listing;
}
