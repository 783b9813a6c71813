#include "DirectorySearchIndex.h"

#include "DirectorySearch.h"

#include <QTreeWidgetItem>

#include <algorithm>
#include <initializer_list>
#include <numeric>

const QChar DirectorySearchIndex::kSeparator = QChar(0x1);

namespace {

// Appends the fields folded, with the separator between them; false when folding changed a length.
bool AppendFolded(QString& out, std::initializer_list<QString> fields)
{
    bool kept = true;
    for (const QString& field : fields) {
        if (&field != fields.begin())
            out += DirectorySearchIndex::kSeparator;
        const QString folded = field.toCaseFolded();
        out += folded;
        kept = kept && folded.size() == field.size();
    }
    return kept;
}

// The first place of a non-empty needle in chars from from on, or -1. Qt's own search hashes every
// character; finding the needle's first character is vectorised and names and addresses hold it
// rarely enough that checking the rest at each place is cheaper.
int IndexIn(const QString& chars, const QString& needle, int from)
{
    const QChar first = needle.at(0);
    const int last = chars.size() - needle.size();
    while (from <= last) {
        const int at = chars.indexOf(first, from);
        if (at < 0 || at > last)
            return -1;
        if (std::equal(needle.cbegin() + 1, needle.cend(), chars.cbegin() + at + 1))
            return at;
        from = at + 1;
    }
    return -1;
}

} // namespace

void DirectorySearchIndex::Segments::EndRow(bool keep)
{
    if (!keep)
        chars.truncate(starts.last());
    chars += kSeparator;
    starts.append(chars.size());
}

void DirectorySearchIndex::Add(QTreeWidgetItem* item, TreeItemData& data)
{
    if (data.type != TreeItemData::UserRow && data.type != TreeItemData::DepartmentRow)
        return;
    Row row;
    row.item = item;
    row.data = &data;
    row.type = data.type;
    QString& texts = buffers_[Texts].chars;
    row.folded = AppendFolded(texts, {item->text(0)});
    row.nameLength = texts.size() - buffers_[Texts].starts.last();
    if (data.type == TreeItemData::UserRow) {
        texts += kSeparator;
        // Each fold needs its own call: && would skip the rest after a changed length.
        const bool others = AppendFolded(texts, {data.email, data.message, data.jobTitle, data.position});
        const bool phones = AppendFolded(buffers_[Phones].chars, {data.phone, data.mobile});
        const bool clean =
            AppendFolded(buffers_[CleanPhones].chars, {RemovePhoneMarks(data.phone), RemovePhoneMarks(data.mobile)});
        row.folded = row.folded && others && phones && clean;
    }
    if (!row.folded)
        unfolded_.append(rows_.size());
    for (Segments& segments : buffers_)
        segments.EndRow(row.folded);
    rows_.append(row);
}

void DirectorySearchIndex::SetBuilt()
{
    // The names side by side first: sorting compares each several times, and scattered over the
    // rows' records that was most of the cost of the first search at 30,000 members.
    QString names;
    QVector<int> starts;
    starts.reserve(rows_.size() + 1);
    for (const Row& row : qAsConst(rows_)) {
        starts.append(names.size());
        names += row.data->name;
    }
    starts.append(names.size());
    const auto name = [&names, &starts](int row) {
        return QStringView(names).mid(starts[row], starts[row + 1] - starts[row]);
    };
    QVector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&name](int a, int b) { return name(a) < name(b); });
    int rank = 0;
    for (int i = 0; i < order.size(); ++i) {
        if (i > 0 && name(order[i - 1]) != name(order[i]))
            ++rank;
        rows_[order[i]].nameRank = rank;
    }
    built_ = true;
}

void DirectorySearchIndex::Clear()
{
    *this = DirectorySearchIndex();
}

void DirectorySearchIndex::MarkChanged(const TreeItemData& data)
{
    constexpr int kFewChanged = 64;
    const auto row =
        std::find_if(rows_.begin(), rows_.end(), [&data](const Row& candidate) { return candidate.data == &data; });
    if (row == rows_.end() || !row->folded)
        return;
    row->folded = false;
    unfolded_.append(int(row - rows_.begin()));
    if (unfolded_.size() > qMax(kFewChanged, rows_.size() / 16))
        Clear();
}

void DirectorySearchIndex::FindInRows(Buffer buffer, const QString& needle, QVector<RowHit>& hits) const
{
    const Segments& segments = buffers_[buffer];
    if (needle.isEmpty()) {
        for (int row = 0; row < rows_.size(); ++row)
            hits.append({row, 0});
        return;
    }
    auto next = segments.starts.cbegin();
    int from = 0;
    for (;;) {
        const int at = IndexIn(segments.chars, needle, from);
        if (at < 0)
            return;
        // The segment holding the place; the needle holds no separator, so it lies within one.
        next = std::upper_bound(next, segments.starts.cend(), at);
        const int row = int(next - segments.starts.cbegin()) - 1;
        hits.append({row, at - segments.starts[row]});
        from = *next;
    }
}
