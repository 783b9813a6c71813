#pragma once

#include "FileNode.h"
#include "FileTreeWidgetItem.h"

#include <QAbstractItemModel>
#include <QMap>

#include <memory>
#include <vector>

// The rows of a transfer's tree list: its items by node id (the registry through which the
// sender finds a requested file), and the two cursors along which the sender builds its list
// chunks and the receiver asks for files. Columns: File (name and type icon), Size and Progress
// (files only).
class FileTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column
    {
        FileColumn = 0,
        SizeColumn = 1,
        ProgressColumn = 2,
        ColumnCount = 3
    };

    explicit FileTreeModel(QObject* parent = nullptr);
    ~FileTreeModel() override;

    // One item per node in id order, each under the item of its parent id, or at top level when
    // there is none. Filled in one pass: the views see one reset.
    void BuildTree(const QMap<int, FileNode>& nodes);
    // Appends an item under parent (top level without). An id of 0 takes the last item id + 1.
    // The registry then answers the new item for its id.
    FileTreeWidgetItem* AddItem(FileTreeWidgetItem* parent, bool file, const QString& name, const QString& fullPath,
                                qint64 size, int id);
    // The size as the other lists show it: "1.2 MB".
    static QString FormatByteSize(qint64 size);
    FileTreeWidgetItem* ItemById(int id) const;
    // The registry's items in id order, first the lowest; null once past the last, for good. Both
    // cursors share one position; a dialog uses one of them.
    FileTreeWidgetItem* NextListItem();
    FileTreeWidgetItem* NextReceiveItem();
    void SetProgressText(FileTreeWidgetItem* item, const QString& text);
    QModelIndex IndexOf(const FileTreeWidgetItem* item, int column = FileColumn) const;
    FileTreeWidgetItem* ItemAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    using Registry = QMap<int, FileTreeWidgetItem*>;
    using Children = std::vector<std::unique_ptr<FileTreeWidgetItem>>;

    FileTreeWidgetItem* Insert(FileTreeWidgetItem* parent, bool file, const QString& name, const QString& fullPath,
                               qint64 size, int id);
    Children& ChildrenOf(FileTreeWidgetItem* parent);
    const Children& ChildrenOf(const FileTreeWidgetItem* parent) const;
    FileTreeWidgetItem* NextItem(bool& firstCall);

    Children topLevel_;
    Registry registry_;
    bool firstListCall_ = true;
    bool firstReceiveCall_ = true;
    bool positioned_ = false;
    Registry::const_iterator position_;
    int lastItemId_ = 0;
};
