#include "FileTreeWidgetItem.h"

FileTreeWidgetItem::FileTreeWidgetItem(FileTreeWidgetItem* parent, int row, bool file, const QString& name,
                                       const QString& fullPath, qint64 size, int id)
    : fullPath_(fullPath)
    , size_(size)
    , file_(file)
    , id_(id)
    , parentId_(parent ? parent->id_ : 0)
    , name_(name)
    , progress_(file ? QStringLiteral("0%") : QString())
    , parent_(parent)
    , row_(row)
{}

FileListEntry FileTreeWidgetItem::ListEntry() const
{
    return FileListEntry{name_, size_, file_, id_, parentId_};
}

QString GetItemRelativePath(const FileTreeWidgetItem* item)
{
    QString path = item->Name();
    for (const FileTreeWidgetItem* up = item->Parent(); up; up = up->Parent())
        path = up->Name() + QLatin1Char('/') + path;
    return path;
}
