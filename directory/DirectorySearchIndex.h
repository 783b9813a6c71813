#pragma once

#include "TreeItemData.h"

#include <QString>
#include <QVector>

class QTreeWidgetItem;

// The rows the directory's searches look at, each with its searched text folded to one case and
// laid out in one string, so that a keystroke reads a string or two per row instead of seven
// scattered ones and folds nothing. Filled from the tree on first use; the tree drops it when its
// rows change.
class DirectorySearchIndex
{
public:
    struct Row
    {
        QTreeWidgetItem* item = nullptr;
        TreeItemData* data = nullptr;
        QString text;        // the row's text, then, for member rows, each other searched field after a separator
        int nameLength = 0;  // of the row's text at the start of text
        QString phones;      // phone and mobile as typed
        QString cleanPhones; // phone and mobile without their marks
        bool folded = true;  // false when folding changed a length: such a row is matched field by field
    };

    // The separator between the fields of a row; a search text holding it is matched field by field.
    static const QChar kSeparator;

    bool IsBuilt() const { return built_; }
    void Add(QTreeWidgetItem* item, TreeItemData& data);
    void SetBuilt() { built_ = true; }
    void Clear();
    const QVector<Row>& Rows() const { return rows_; }

private:
    bool built_ = false;
    QVector<Row> rows_;
};
