#include "DirectorySearchIndex.h"

#include "DirectorySearch.h"

#include <QTreeWidgetItem>

const QChar DirectorySearchIndex::kSeparator = QChar(0x1);

namespace {

// Appends the field folded; false when folding changed its length.
bool AppendFolded(QString& out, const QString& field)
{
    const QString folded = field.toCaseFolded();
    out += folded;
    return folded.size() == field.size();
}

} // namespace

void DirectorySearchIndex::Add(QTreeWidgetItem* item, TreeItemData& data)
{
    Row row;
    row.item = item;
    row.data = &data;
    const QString name = item->text(0);
    row.folded = AppendFolded(row.text, name);
    row.nameLength = row.text.size();
    if (data.type == TreeItemData::UserRow) {
        for (const QString* field : {&data.email, &data.message, &data.jobTitle, &data.position}) {
            row.text += kSeparator;
            row.folded = AppendFolded(row.text, *field) && row.folded;
        }
        row.folded = AppendFolded(row.phones, data.phone) && row.folded;
        row.phones += kSeparator;
        row.folded = AppendFolded(row.phones, data.mobile) && row.folded;
        row.folded = AppendFolded(row.cleanPhones, RemovePhoneMarks(data.phone)) && row.folded;
        row.cleanPhones += kSeparator;
        row.folded = AppendFolded(row.cleanPhones, RemovePhoneMarks(data.mobile)) && row.folded;
    }
    rows_.append(row);
}

void DirectorySearchIndex::Clear()
{
    built_ = false;
    rows_.clear();
}
