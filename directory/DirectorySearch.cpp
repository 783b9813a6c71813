#include "DirectorySearch.h"

#include "DepartmentTree.h"
#include "DirectorySearchIndex.h"

#include <QCoreApplication>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <optional>
#include <tuple>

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

// A hit before it is handed out. Ordered by match position as unsigned (so -1 comes last), then by
// name, then by row, which keeps members of one name in tree order.
struct Hit
{
    quint32 position;
    int rank;
    int row;
    bool operator<(const Hit& other) const
    {
        return std::tie(position, rank, row) < std::tie(other.position, other.rank, other.row);
    }
};

// What one of the two searches looks for, and what it found.
struct Search
{
    const DirectorySearchIndex& index;
    const Query& query;
    bool withDepartments;
    bool cleanPhones;
    std::optional<quint64> excludedUser;
    QVector<Hit> users;
    QVector<Hit> departments;

    void AddUser(int row, int position)
    {
        const DirectorySearchIndex::Row& r = index.Rows()[row];
        if (!excludedUser || r.data->index != *excludedUser)
            users.append({quint32(position), r.nameRank, row});
    }

    void AddDepartment(int row, int position)
    {
        if (withDepartments)
            departments.append({quint32(position), index.Rows()[row].nameRank, row});
    }

    // The reference match, field by field on the rows as they are, for what folding can't serve.
    void MatchFields(int row)
    {
        const DirectorySearchIndex::Row& r = index.Rows()[row];
        const QString name = r.item->text(0);
        if (r.type == TreeItemData::UserRow) {
            const int position = MatchMemberRow(*r.data, name, query.text, query.phoneText, cleanPhones);
            if (position != kNoMatch)
                AddUser(row, position);
        } else {
            const int position = name.indexOf(query.text, 0, Qt::CaseInsensitive);
            if (position >= 0)
                AddDepartment(row, position);
        }
    }

    // One scan of the folded texts, then one of the phones for the members the texts missed.
    void MatchFolded()
    {
        const QVector<DirectorySearchIndex::Row>& rows = index.Rows();
        QVector<DirectorySearchIndex::RowHit> found;
        index.FindInRows(DirectorySearchIndex::Texts, query.folded, found);
        QVector<int> textRows; // the members found, in row order
        for (const DirectorySearchIndex::RowHit& hit : qAsConst(found)) {
            const DirectorySearchIndex::Row& row = rows[hit.row];
            if (!row.folded)
                continue; // its texts may be out of date
            if (row.type == TreeItemData::UserRow) {
                textRows.append(hit.row);
                AddUser(hit.row, hit.offset < row.nameLength ? hit.offset : -1);
            } else {
                AddDepartment(hit.row, hit.offset);
            }
        }
        found.clear();
        if (cleanPhones)
            index.FindInRows(DirectorySearchIndex::CleanPhones, query.foldedPhone, found);
        else
            index.FindInRows(DirectorySearchIndex::Phones, query.folded, found);
        auto text = textRows.cbegin();
        for (const DirectorySearchIndex::RowHit& hit : qAsConst(found)) {
            const DirectorySearchIndex::Row& row = rows[hit.row];
            if (row.type != TreeItemData::UserRow || !row.folded)
                continue;
            text = std::lower_bound(text, textRows.cend(), hit.row);
            if (text == textRows.cend() || *text != hit.row)
                AddUser(hit.row, -1);
        }
        for (int row : index.UnfoldedRows())
            MatchFields(row);
    }

    void Run()
    {
        if (query.foldable) {
            MatchFolded();
        } else {
            for (int row = 0; row < index.Rows().size(); ++row)
                MatchFields(row);
        }
    }

    void HandOut(QVector<Hit>& hits, QVector<TreeItemData*>& out) const
    {
        std::sort(hits.begin(), hits.end());
        out.reserve(out.size() + hits.size());
        for (const Hit& hit : qAsConst(hits)) {
            TreeItemData* data = index.Rows()[hit.row].data;
            data->matchPosition = int(hit.position);
            out.append(data);
        }
    }
};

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

void SearchDepartmentTree(DepartmentTree* tree, const QString& text, QVector<TreeItemData*>& users,
                          QVector<TreeItemData*>& departments)
{
    if (!CanSearch(tree, text))
        return;
    const Query query(text, RemovePhoneMarks(text));
    Search search{IndexOf(tree), query, true, true, std::nullopt, {}, {}};
    search.Run();
    search.HandOut(search.users, users);
    search.HandOut(search.departments, departments);
}

void SearchDepartmentTreeUsers(DepartmentTree* tree, const QString& text, quint64 excludedUser,
                               QVector<TreeItemData*>& users)
{
    if (!CanSearch(tree, text))
        return;
    const Query query(text, text);
    Search search{IndexOf(tree), query, false, false, excludedUser, {}, {}};
    search.Run();
    search.HandOut(search.users, users);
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
