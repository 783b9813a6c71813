#include "FeedListModel.h"

#include "FeedListItemDelegate.h"
#include "FeedRowDocument.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTextDocument>

#include <algorithm>

namespace {

// One lock for every feed list: a view answering the model's signals during an insertion may
// look up the last post again, hence recursive.
QRecursiveMutex& ModelLock()
{
    static QRecursiveMutex lock;
    return lock;
}

} // namespace

FeedListModel::Row::~Row()
{
    delete document;
    delete cardLayout;
}

void FeedListModel::Row::DropCardLayout()
{
    delete cardLayout;
    cardLayout = nullptr;
    cardStamp.clear();
}

int FeedListModel::Row::DocumentHeight(int width)
{
    if (!document)
        return 0;
    const auto cached = heightByWidth.constFind(width);
    if (cached != heightByWidth.cend())
        return cached.value();
    if (!qFuzzyCompare(document->textWidth(), qreal(width)))
        document->setTextWidth(width);
    const int height = int(document->size().height());
    heightByWidth.insert(width, height);
    return height;
}

FeedListModel::FeedListModel(QObject* parent)
    : QAbstractListModel(parent)
{}

FeedListModel::~FeedListModel() = default;

int FeedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant FeedListModel::data(const QModelIndex&, int) const
{
    return QVariant();
}

bool FeedListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (count < 1 || row < 0 || row > rowCount())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        rows_.insert(rows_.begin() + row, std::make_unique<Row>());
    endInsertRows();
    return true;
}

bool FeedListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (count <= 0 || row < 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

void FeedListModel::Clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

QModelIndex FeedListModel::InsertFeeds(const QVector<Feed>& feeds, bool withFooter)
{
    if (withFooter) {
        const QModelIndex footer = IndexOfFooter();
        if (footer.isValid())
            RemoveRow(footer.row());
    }
    QMutexLocker lock(&ModelLock());
    if (feeds.isEmpty())
        return QModelIndex();
    const int first = rowCount();
    if (!insertRows(first, feeds.size()))
        return QModelIndex();
    for (int i = 0; i < feeds.size(); ++i)
        FillRow(*rows_[size_t(first + i)], feeds.at(i));
    if (withFooter) {
        if (!insertRows(rowCount(), 1))
            return QModelIndex();
        Feed footer;
        footer.kind = FeedRowKind::LoadingFooter;
        FillRow(*rows_.back(), footer);
    }
    return index(first);
}

QModelIndex FeedListModel::InsertFeed(int row, const Feed& feed)
{
    if (IndexOfFeed(feed.feed).isValid() || !insertRows(row, 1))
        return QModelIndex();
    FillRow(*rows_[size_t(row)], feed);
    // The row was announced empty: its size is asked again now that it has a text.
    emit dataChanged(index(row), index(row));
    return index(row);
}

void FeedListModel::FillRow(Row& entry, const Feed& feed)
{
    entry.feed = feed;
    entry.document = new QTextDocument(this);
    BuildFeedRowDocument(entry.document, entry.feed, entry.tags);
    entry.hasMedia = HasMedia(entry.feed);
    entry.heightByWidth.clear();
    entry.rowHeightByWidth.clear();
    entry.DropCardLayout();
}

bool FeedListModel::RefreshFeedRow(const Feed* feed)
{
    const QModelIndex at = feed ? IndexOfFeed(feed->feed) : QModelIndex();
    Row* entry = GetRow(at);
    if (!entry)
        return false;
    entry->hasMedia = HasMedia(*feed);
    entry->heightByWidth.clear();
    entry->rowHeightByWidth.clear();
    entry->DropCardLayout();
    entry->tags.clear();
    entry->document->clear();
    const bool built = BuildFeedRowDocument(entry->document, entry->feed, entry->tags);
    emit dataChanged(at, at);
    return built;
}

void FeedListModel::SetGroupInfo(const GroupInfo& group)
{
    group_ = group;
}

void FeedListModel::RemoveRow(int row)
{
    removeRows(row, 1);
}

FeedListModel::Row* FeedListModel::GetRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return nullptr;
    return rows_[size_t(index.row())].get();
}

QTextDocument* FeedListModel::GetDocument(const QModelIndex& index) const
{
    Row* row = GetRow(index);
    return row ? row->document : nullptr;
}

Feed* FeedListModel::FindFeed(quint64 post) const
{
    Row* row = GetRow(IndexOfFeed(post));
    return row ? &row->feed : nullptr;
}

template<class Match>
QModelIndex FeedListModel::FirstRow(Match match) const
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (match(rows_[i]->feed))
            return index(int(i));
    }
    return QModelIndex();
}

QModelIndex FeedListModel::IndexOfFeed(quint64 post) const
{
    return post == 0 ? QModelIndex() : FirstRow([post](const Feed& f) { return f.feed == post; });
}

QModelIndex FeedListModel::IndexOfGroup(quint64 feedGroup) const
{
    return feedGroup == 0 ? QModelIndex() : FirstRow([feedGroup](const Feed& f) { return f.feedgroup == feedGroup; });
}

QModelIndex FeedListModel::IndexOfTeam(quint64 team) const
{
    return team == 0 ? QModelIndex() : FirstRow([team](const Feed& f) { return f.team == team; });
}

QModelIndex FeedListModel::IndexOfUserFrom(quint64 user, int startRow) const
{
    for (size_t i = size_t(qMax(0, startRow)); i < rows_.size(); ++i) {
        if (rows_[i]->feed.user == user)
            return index(int(i));
    }
    return QModelIndex();
}

QModelIndex FeedListModel::IndexOfFooter() const
{
    return FirstRow([](const Feed& f) { return f.kind == FeedRowKind::LoadingFooter; });
}

Feed* FeedListModel::GetFirstFeedIndex() const
{
    Row* row = GetRow(FirstRow([](const Feed& f) { return f.IsPost(); }));
    return row ? &row->feed : nullptr;
}

Feed* FeedListModel::GetLastFeedIndex() const
{
    QMutexLocker lock(&ModelLock());
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
        if ((*it)->feed.IsPost())
            return &(*it)->feed;
    }
    return nullptr;
}

bool FeedListModel::HasNoFeeds() const
{
    return GetFirstFeedIndex() == nullptr;
}

int FeedListModel::FirstRowKind() const
{
    return rows_.empty() ? 0 : int(rows_.front()->feed.kind);
}

bool FeedListModel::HasHeaderRow() const
{
    const int kind = FirstRowKind();
    return kind == int(FeedRowKind::MemberHeader) || kind == int(FeedRowKind::GroupHeader) ||
           kind == int(FeedRowKind::TeamHeader);
}

bool FeedListModel::HasMedia(const Feed& feed)
{
    return std::any_of(feed.files.cbegin(), feed.files.cend(),
                       [](const file_info& file) { return file.type == 2 || file.type == 3; });
}
