#include "FileTreeModel.h"

#include "common/foundation/TimeFormat.h"
#include "common/widgets/FileTypeIcons.h"

#include <QCoreApplication>

FileTreeModel::FileTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{}

FileTreeModel::~FileTreeModel() = default;

void FileTreeModel::BuildTree(const QMap<int, FileNode>& nodes)
{
    beginResetModel();
    for (const FileNode& node : nodes)
        Insert(registry_.value(node.parentId), node.file, node.name, node.folderPart + node.name, node.size, node.id);
    endResetModel();
}

FileTreeWidgetItem* FileTreeModel::AddItem(FileTreeWidgetItem* parent, bool file, const QString& name,
                                           const QString& fullPath, qint64 size, int id)
{
    const int row = int(ChildrenOf(parent).size());
    beginInsertRows(IndexOf(parent), row, row);
    FileTreeWidgetItem* item = Insert(parent, file, name, fullPath, size, id);
    endInsertRows();
    return item;
}

FileTreeWidgetItem* FileTreeModel::Insert(FileTreeWidgetItem* parent, bool file, const QString& name,
                                          const QString& fullPath, qint64 size, int id)
{
    if (id == 0)
        id = ++lastItemId_;
    Children& siblings = ChildrenOf(parent);
    siblings.emplace_back(new FileTreeWidgetItem(parent, int(siblings.size()), file, name, fullPath, size, id));
    FileTreeWidgetItem* item = siblings.back().get();
    registry_.insert(id, item);
    return item;
}

QString FileTreeModel::FormatByteSize(qint64 size)
{
    return FormatFileSize(size);
}

FileTreeWidgetItem* FileTreeModel::ItemById(int id) const
{
    return registry_.value(id);
}

FileTreeWidgetItem* FileTreeModel::NextItem(bool& firstCall)
{
    if (positioned_ && position_ == registry_.cend())
        return nullptr;
    if (firstCall) {
        position_ = registry_.cbegin();
        positioned_ = true;
        firstCall = false;
    } else if (positioned_) {
        ++position_;
    }
    return positioned_ && position_ != registry_.cend() ? position_.value() : nullptr;
}

FileTreeWidgetItem* FileTreeModel::NextListItem()
{
    return NextItem(firstListCall_);
}

FileTreeWidgetItem* FileTreeModel::NextReceiveItem()
{
    return NextItem(firstReceiveCall_);
}

void FileTreeModel::SetProgressText(FileTreeWidgetItem* item, const QString& text)
{
    item->progress_ = text;
    const QModelIndex index = IndexOf(item, ProgressColumn);
    emit dataChanged(index, index, {Qt::DisplayRole});
}

QModelIndex FileTreeModel::IndexOf(const FileTreeWidgetItem* item, int column) const
{
    return item ? createIndex(item->row_, column, const_cast<FileTreeWidgetItem*>(item)) : QModelIndex();
}

FileTreeWidgetItem* FileTreeModel::ItemAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<FileTreeWidgetItem*>(index.internalPointer()) : nullptr;
}

FileTreeModel::Children& FileTreeModel::ChildrenOf(FileTreeWidgetItem* parent)
{
    return parent ? parent->children_ : topLevel_;
}

const FileTreeModel::Children& FileTreeModel::ChildrenOf(const FileTreeWidgetItem* parent) const
{
    return parent ? parent->children_ : topLevel_;
}

QModelIndex FileTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Children& children = ChildrenOf(ItemAt(parent));
    if (row < 0 || row >= int(children.size()) || column < 0 || column >= ColumnCount)
        return QModelIndex();
    return createIndex(row, column, children[size_t(row)].get());
}

QModelIndex FileTreeModel::parent(const QModelIndex& child) const
{
    const FileTreeWidgetItem* item = ItemAt(child);
    return item ? IndexOf(item->parent_) : QModelIndex();
}

int FileTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(ChildrenOf(ItemAt(parent)).size());
}

int FileTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant FileTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case FileColumn:
        return QCoreApplication::translate("FileTreeWidget", "File");
    case SizeColumn:
        return QCoreApplication::translate("FileTreeWidget", "Size");
    case ProgressColumn:
        return QCoreApplication::translate("FileTreeWidget", "Progress");
    default:
        return QVariant();
    }
}

QVariant FileTreeModel::data(const QModelIndex& index, int role) const
{
    const FileTreeWidgetItem* item = ItemAt(index);
    if (!item)
        return QVariant();
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == FileColumn)
            return item->name_;
        if (!item->file_)
            return QVariant();
        return column == SizeColumn ? FormatByteSize(item->size_) : item->progress_;
    }
    if (role == Qt::DecorationRole && column == FileColumn)
        return GetFileTypeIcon(item->name_, !item->file_);
    if (role == Qt::TextAlignmentRole && column == SizeColumn && item->file_)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}
