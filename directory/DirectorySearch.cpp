#include "DirectorySearch.h"

#include "DepartmentTree.h"
#include "DirectorySearchIndex.h"

#include <QCoreApplication>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

constexpr int kNoMatch = -2;

bool IsPhoneMark(QChar c)
{
    const ushort u = c.unicode();
    return u == '-' || u == '(' || u == ')' || u == '<' || u == '>';
}

bool Contains(const QString& field, const QString& text)
{
    return field.contains(text, Qt::CaseInsensitive);
}

// Walks every row below the top rows, collapsed ones too, skipping the favourites branch and the
// hidden rows a rebuild replaced; the tree's search flag keeps expansions from asking for presence
// meanwhile.
template<typename Visit>
void WalkTree(DepartmentTree* tree, Visit visit)
{
    tree->SetSearchInProgress(true);
    bool inHiddenTop = false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (!(*it)->parent())
            inHiddenTop = (*it)->isHidden();
        if (inHiddenTop)
            continue;
        TreeItemData* data = DepartmentTreeItem::DataOf(*it);
        if (data && !data->inFavorites)
            visit(*it, *data);
    }
    tree->SetSearchInProgress(false);
}

bool CanSearch(DepartmentTree* tree, const QString& text)
{
    return !text.isEmpty() && tree && tree->topLevelItemCount() > 0;
}

// The tree's index, filled on first use.
const DirectorySearchIndex& IndexOf(DepartmentTree* tree)
{
    DirectorySearchIndex& index = tree->SearchIndex();
    if (!index.IsBuilt()) {
        WalkTree(tree, [&index](QTreeWidgetItem* row, TreeItemData& data) { index.Add(row, data); });
        index.SetBuilt();
    }
    return index;
}

// A search text as typed and folded; phoneText is the text without its phone marks.
struct Query
{
    Query(const QString& typed, const QString& typedPhone)
        : text(typed)
        , phoneText(typedPhone)
        , folded(typed.toCaseFolded())
        , foldedPhone(typedPhone.toCaseFolded())
        , foldable(folded.size() == text.size() && foldedPhone.size() == phoneText.size() &&
                   !text.contains(DirectorySearchIndex::kSeparator))
    {}
    QString text;
    QString phoneText;
    QString folded;
    QString foldedPhone;
    bool foldable;
};

int MatchMember(const DirectorySearchIndex::Row& row, const Query& query, bool cleanPhones)
{
    if (!row.folded || !query.foldable)
        return MatchMemberRow(*row.data, row.item->text(0), query.text, query.phoneText, cleanPhones);
    const int position = row.text.indexOf(query.folded);
    if (position >= 0)
        return position < row.nameLength ? position : -1;
    const bool phone = cleanPhones ? row.cleanPhones.contains(query.foldedPhone) : row.phones.contains(query.folded);
    return phone ? -1 : kNoMatch;
}

int MatchDepartment(const DirectorySearchIndex::Row& row, const Query& query)
{
    if (!row.folded || !query.foldable)
        return row.item->text(0).indexOf(query.text, 0, Qt::CaseInsensitive);
    return row.text.indexOf(query.folded);
}

} // namespace

QString RemovePhoneMarks(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), IsPhoneMark))
        return text; // shared, no copy
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!IsPhoneMark(c))
            out.append(c);
    }
    return out;
}

int MatchMemberRow(const TreeItemData& row, const QString& name, const QString& text, const QString& phoneText,
                   bool cleanPhones)
{
    const int position = name.indexOf(text, 0, Qt::CaseInsensitive);
    if (position >= 0)
        return position;
    if (Contains(row.email, text) || Contains(row.message, text) || Contains(row.jobTitle, text) ||
        Contains(row.position, text))
        return -1;
    if (cleanPhones) {
        if (RemovePhoneMarks(row.phone).contains(phoneText, Qt::CaseInsensitive) ||
            RemovePhoneMarks(row.mobile).contains(phoneText, Qt::CaseInsensitive))
            return -1;
    } else if (Contains(row.phone, text) || Contains(row.mobile, text)) {
        return -1;
    }
    return kNoMatch;
}

void SortSearchHits(QVector<TreeItemData*>& hits)
{
    std::sort(hits.begin(), hits.end(), [](const TreeItemData* a, const TreeItemData* b) {
        const quint32 pa = quint32(a->matchPosition);
        const quint32 pb = quint32(b->matchPosition);
        if (pa != pb)
            return pa < pb;
        return a->name < b->name;
    });
}

void SearchDepartmentTree(DepartmentTree* tree, const QString& text, QVector<TreeItemData*>& users,
                          QVector<TreeItemData*>& departments)
{
    if (!CanSearch(tree, text))
        return;
    const Query query(text, RemovePhoneMarks(text));
    for (const DirectorySearchIndex::Row& row : IndexOf(tree).Rows()) {
        if (row.data->type == TreeItemData::UserRow) {
            const int position = MatchMember(row, query, true);
            if (position == kNoMatch)
                continue;
            row.data->matchPosition = position;
            users << row.data;
        } else if (row.data->type == TreeItemData::DepartmentRow) {
            const int position = MatchDepartment(row, query);
            if (position < 0)
                continue;
            row.data->matchPosition = position;
            departments << row.data;
        }
    }
    SortSearchHits(users);
    SortSearchHits(departments);
}

void SearchDepartmentTreeUsers(DepartmentTree* tree, const QString& text, quint64 excludedUser,
                               QVector<TreeItemData*>& users)
{
    if (!CanSearch(tree, text))
        return;
    const Query query(text, text);
    for (const DirectorySearchIndex::Row& row : IndexOf(tree).Rows()) {
        if (row.data->type != TreeItemData::UserRow || row.data->index == excludedUser)
            continue;
        const int position = MatchMember(row, query, false);
        if (position == kNoMatch)
            continue;
        row.data->matchPosition = position;
        users << row.data;
    }
    SortSearchHits(users);
}

QString MakeFellowSearchHint(const QString& text)
{
    if (!text.isEmpty())
        return text;
    const auto tr = [](const char* source) { return QCoreApplication::translate("DepartmentDlg", source); };
    QString hint = QStringLiteral("%0  (%1").arg(tr("Fellow search"), tr("Name"));
    hint = QStringLiteral("%0, %1").arg(hint, tr("Department"));
    hint = QStringLiteral("%0, %1").arg(hint, tr("Duty"));
    hint = QStringLiteral("%0, %1").arg(hint, tr("Rank"));
    hint = QStringLiteral("%0, %1").arg(hint, tr("E-mail"));
    return QStringLiteral("%0, %1)").arg(hint, tr("Phone"));
}
