#include "FileTreeWidget.h"

#include "FileTreeModel.h"

#include "common/widgets/StyleSheets.h"

#include <QHeaderView>

FileTreeWidget::FileTreeWidget(QWidget* parent)
    : FileTreeWidget(nullptr, parent)
{}

FileTreeWidget::FileTreeWidget(FileTreeModel* model, QWidget* parent)
    : QTreeView(parent)
    , model_(model ? model : new FileTreeModel(this))
{
    setModel(model_);
    SetupColumns();
    ApplyScrollBarStyle(this);
    // After the view's own handling of the same signals, so the rows are known to it.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (parent.isValid())
            expand(parent);
    });
    connect(model_, &QAbstractItemModel::modelReset, this, &QTreeView::expandAll);
}

FileTreeWidget::~FileTreeWidget() = default;

void FileTreeWidget::SetupColumns()
{
    QHeaderView* columns = header();
    columns->setDefaultSectionSize(DefaultSectionSize);
    columns->setSectionResizeMode(FileTreeModel::FileColumn, QHeaderView::Interactive);
    columns->setSectionResizeMode(FileTreeModel::SizeColumn, QHeaderView::Interactive);
    columns->setSectionResizeMode(FileTreeModel::ProgressColumn, QHeaderView::Fixed);
}
