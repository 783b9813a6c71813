#pragma once

#include "TreeItemData.h"

#include <QString>
#include <QVector>

class QTreeWidgetItem;

// The member and department rows the directory's searches look at. Their searched texts are folded
// to one case once and laid end to end in three contiguous buffers (texts, phones as typed, phones
// without their marks), so that a keystroke scans a few megabytes in order at 30,000 members instead
// of chasing a pointer or two per row, and orders its hits by a name rank worked out once instead of
// comparing names. Filled from the tree on first use; the tree drops it when its rows change.
class DirectorySearchIndex
{
public:
    struct Row
    {
        QTreeWidgetItem* item = nullptr;
        TreeItemData* data = nullptr;
        int type = 0;
        int nameLength = 0; // of the folded name at the start of the row's text
        int nameRank = 0;   // the row's place among all names in QString order; equal names, equal ranks
        // False when folding changed a length or the record changed since: such a row is matched
        // field by field.
        bool folded = true;
    };

    // The buffers; a row's segment in each ends with the separator. The segments of a row matched
    // field by field are empty or out of date, and the searches skip them.
    enum Buffer
    {
        Texts,       // the name, then, for member rows, e-mail, message, job title and position
        Phones,      // member rows: phone and mobile as typed
        CleanPhones, // member rows: phone and mobile without their marks
        BufferCount
    };

    // Where a needle first stands in a row's segment.
    struct RowHit
    {
        int row;
        int offset;
    };

    // The separator between the fields and the rows; a search text holding it is matched field by field.
    static const QChar kSeparator;

    bool IsBuilt() const { return built_; }
    // Member and department rows only; others are never hits.
    void Add(QTreeWidgetItem* item, TreeItemData& data);
    // Ranks the names; the index is ready.
    void SetBuilt();
    void Clear();
    // The row's record changed in place: the row is matched field by field from now on, so that a
    // profile change somewhere in a large organisation doesn't cost the next keystroke a new index.
    // Once many rows are, the index is emptied and filled again by the next search.
    void MarkChanged(const TreeItemData& data);
    const QVector<Row>& Rows() const { return rows_; }
    // The rows matched field by field.
    const QVector<int>& UnfoldedRows() const { return unfolded_; }
    // The first place of the needle (folded, without the separator) in each row's segment of the
    // buffer, rows in order. An empty needle stands at the start of every segment.
    void FindInRows(Buffer buffer, const QString& needle, QVector<RowHit>& hits) const;

private:
    struct Segments
    {
        QString chars;
        QVector<int> starts{0}; // of each row's segment, then the end of the last one
        // Closes the row's segment; without keep, the segment is emptied first.
        void EndRow(bool keep);
    };

    bool built_ = false;
    QVector<Row> rows_;
    QVector<int> unfolded_;
    Segments buffers_[BufferCount];
};
