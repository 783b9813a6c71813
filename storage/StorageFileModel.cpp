#include "StorageFileModel.h"

#include "common/widgets/FileTypeIcons.h"

#include "common/foundation/TimeFormat.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

#include <QDateTime>
#include <QTimerEvent>

StorageFileModel::StorageFileModel(QObject* parent)
    : QAbstractTableModel(parent)
    , api_(new Norvaneapi(nullptr))
    , labels_{tr("name"), tr("feed number"), tr("owner"), tr("date"), tr("size")}
    , errorIcon_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_chat_file_error.png"), 0, 0, 0, 0))
    , defaultMemberPicture_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
{}

StorageFileModel::~StorageFileModel()
{
    // Its pending requests go with it, so no completion reaches a model being destroyed.
    delete api_;
}

QModelIndex StorageFileModel::index(int row, int column, const QModelIndex&) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= labels_.size())
        return QModelIndex();
    return createIndex(row, column, quintptr(0));
}

QModelIndex StorageFileModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int StorageFileModel::rowCount(const QModelIndex&) const
{
    return rows_.size();
}

int StorageFileModel::columnCount(const QModelIndex&) const
{
    return labels_.size();
}

QVariant StorageFileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= labels_.size())
        return QVariant();
    return labels_.at(section);
}

Qt::ItemFlags StorageFileModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
}

void StorageFileModel::SetLocation(quint64 team, quint64 room, quint64 feedGroup)
{
    team_ = team;
    SetPlace(room, feedGroup);
}

void StorageFileModel::SetPlace(quint64 room, quint64 feedGroup)
{
    room_ = room;
    feedGroup_ = feedGroup;
}

QString StorageFileModel::FileKey(const file_info& file)
{
    return QStringLiteral("%0|%1|%2").arg(file.feed).arg(file.msg).arg(file.id);
}

QString StorageFileModel::ThumbnailUrl(const file_info& file)
{
    return PixPool::MakeThumbUrl(file.thumbnail.host, file.thumbnail.path, file.thumbnail.width, file.thumbnail.height,
                                 ThumbnailSize);
}

int StorageFileModel::AppendFiles(int offset, QVector<file_info>& files, int total)
{
    nextOffset_ = offset + files.size();
    totalCount_ = total;
    for (int i = 0; i < files.size();) {
        const QString key = FileKey(files.at(i));
        const auto known = rowKeys_.constFind(key);
        if (known == rowKeys_.constEnd()) {
            rowKeys_.insert(key, rows_.size() + i);
            ++i;
            continue;
        }
        const int row = known.value();
        if (row >= 0 && row < rows_.size()) {
            rows_[row] = files.at(i);
            emit dataChanged(index(row, 0), index(row, labels_.size() - 1));
        }
        files.remove(i);
    }
    if (files.isEmpty())
        return 0;
    beginInsertRows(QModelIndex(), rows_.size(), rows_.size() + files.size() - 1);
    rows_ += files;
    endInsertRows();
    return files.size();
}

void StorageFileModel::Clear()
{
    if (!rows_.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, rows_.size() - 1);
        rows_.clear();
        endRemoveRows();
    }
    rowKeys_.clear();
    nextOffset_ = 0;
    totalCount_ = 0;
    captions_.clear();
    captionQueue_.clear();
    ++generation_;
}

void StorageFileModel::ClearThumbnails()
{
    thumbnails_.clear();
    thumbnailQueue_.clear();
    ++generation_;
}

file_info StorageFileModel::GetFileInfo(int row) const
{
    if (row < 0 || row >= rows_.size())
        return file_info();
    return rows_.at(row);
}

QVector<file_info> StorageFileModel::GetFileList() const
{
    return rows_;
}

QString StorageFileModel::GetCaption(quint64 feed) const
{
    return captions_.value(feed);
}

bool StorageFileModel::HasThumbnail(const QString& url) const
{
    return thumbnails_.contains(url);
}

QPixmap StorageFileModel::GetThumbnail(const QString& url) const
{
    const QPixmap* pixmap = thumbnails_.object(url);
    return pixmap ? *pixmap : QPixmap();
}

QVariant StorageFileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model() || index.row() >= rows_.size())
        return QVariant();
    const file_info& file = rows_.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case NameColumn:
            return file.name;
        case FeedColumn:
            return file.feed > 0 ? QStringLiteral("%0%1").arg(QStringLiteral("#")).arg(file.feed) : QString();
        case OwnerColumn:
            return OwnerName(file);
        case DateColumn: {
            const QDateTime created = QDateTime::fromSecsSinceEpoch(qint64(file.created));
            return FormatDateYMD(created.date(), created);
        }
        case SizeColumn:
            return FormatFileSize(qint64(file.size));
        default:
            return QVariant();
        }
    }
    if (role == Qt::DecorationRole) {
        if (index.column() == NameColumn)
            return NameDecoration(file);
        if (index.column() == OwnerColumn)
            return OwnerDecoration(file);
    }
    return QVariant();
}

QString StorageFileModel::OwnerName(const file_info& file) const
{
    TeamPool* pool = TeamPool::GetInstance();
    if (const user_info* user = pool->FindUser(team_, file.owner))
        return user->name;
    return pool->GetEmptyUserInfo(team_, file.owner, 0).name;
}

QIcon StorageFileModel::NameDecoration(const file_info& file) const
{
    if (file.owner == kAllOnesId)
        return QIcon(errorIcon_);
    if (file.type == 1)
        return GetFileTypeIcon(file.name, false);
    if (file.type == 2 || file.type == 3) {
        const QString url = ThumbnailUrl(file);
        if (const QPixmap* pixmap = url.isEmpty() ? nullptr : thumbnails_.object(url))
            return QIcon(*pixmap);
    }
    return QIcon();
}

QIcon StorageFileModel::OwnerDecoration(const file_info& file) const
{
    PixPool* pool = PixPool::GetInstance();
    const QPixmap cached = pool->GetCachedPixmap(pool->GetProfileThumbKey(team_, file.owner, MemberPictureSize), true);
    if (cached.isNull())
        return QIcon(defaultMemberPicture_);
    return QIcon(CropPixmapToFill(cached, ScaleByDpi(MemberPictureSize), ScaleByDpi(MemberPictureSize)));
}
