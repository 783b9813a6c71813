#pragma once

#include <QTreeView>

class FileTreeModel;

// The tree list of a transfer dialog over its own FileTreeModel: every folder shown expanded.
class FileTreeWidget : public QTreeView
{
    Q_OBJECT
public:
    // The width every column starts with.
    static constexpr int DefaultSectionSize = 200;

    explicit FileTreeWidget(QWidget* parent = nullptr);
    // Over a model that another object owns (a transfer's rows).
    explicit FileTreeWidget(FileTreeModel* model, QWidget* parent = nullptr);
    ~FileTreeWidget() override;

    FileTreeModel* Model() const { return model_; }

private:
    void SetupColumns();

    FileTreeModel* model_;
};
