#include "StorageFeedGroupListWidget.h"

#include "StorageFeedGroupListItemDelegate.h"
#include "StorageFeedGroupListWidgetItem.h"

#include "app/HeadWidget.h"
#include "common/foundation/ReentryGuard.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

StorageFeedGroupListWidget::StorageFeedGroupListWidget(QWidget* parent)
    : StorageSideListWidget(parent)
    , api_(new Norvaneapi(nullptr))
    , defaultCover_(LoadPixmapRect(QStringLiteral(":/Norvane/image/cover_01.png"), 0, 0, 0, 0))
    , favoriteMark_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_fav_list_on_off.png"), 0, 0, 12, 12))
{
    setItemDelegate(new StorageFeedGroupListItemDelegate(this));
    connect(this, &StorageSideListWidget::sig_scrollStop, this, &StorageFeedGroupListWidget::UpdateThumbnail);
}

StorageFeedGroupListWidget::~StorageFeedGroupListWidget()
{
    delete api_;
}

QString StorageFeedGroupListWidget::CoverKey(const feedgroups_info& group)
{
    return PixPool::MakeThumbUrl(group.thumbnail.host, group.thumbnail.path, group.thumbnail.width,
                                 group.thumbnail.height, CoverSize);
}

void StorageFeedGroupListWidget::SetTeam(quint64 team)
{
    QVector<feedgroups_info> groups;
    qulonglong pageTeam = 0;
    qulonglong pageGroup = 0;
    HeadWidget::GetInstance()->GetCurrentFeedGroup(groups, pageTeam, pageGroup);
    SetFeedGroups(groups, team);
}

void StorageFeedGroupListWidget::SetFeedGroups(const QVector<feedgroups_info>& groups, quint64 team)
{
    feedGroups_ = groups;
    clear();
    for (const feedgroups_info& group : qAsConst(feedGroups_)) {
        if (group.team != 0 && group.feedgroup != 0 && group.team == team)
            addItem(new StorageFeedGroupListWidgetItem(group));
    }
}

void StorageFeedGroupListWidget::SelectFeedGroup(quint64 feedGroup)
{
    ReselectRows([feedGroup](const QListWidgetItem* entry) {
        const feedgroups_info group = static_cast<const StorageFeedGroupListWidgetItem*>(entry)->GetFeedGroupInfo();
        return group.team != 0 && group.feedgroup != 0 && group.feedgroup == feedGroup;
    });
}

QString StorageFeedGroupListWidget::GetSelectedGroupName() const
{
    const auto* entry = static_cast<const StorageFeedGroupListWidgetItem*>(FirstSelectedItem());
    return entry ? entry->GetFeedGroupInfo().groupname : QString();
}

void StorageFeedGroupListWidget::UpdateThumbnail(QModelIndex firstIndex, QModelIndex lastIndex)
{
    static bool busy = false;
    if (!TryEnter(busy))
        return;
    ReentryGuard guard(&busy);
    if (!firstIndex.isValid() || !lastIndex.isValid() || lastIndex.row() < firstIndex.row())
        return;
    PixPool* pool = PixPool::GetInstance();
    for (int row = firstIndex.row(); row <= lastIndex.row(); ++row) {
        const auto* entry = static_cast<StorageFeedGroupListWidgetItem*>(item(row));
        if (!entry || entry->GetFeedGroupInfo().feedgroup == 0)
            continue;
        const QString key = CoverKey(entry->GetFeedGroupInfo());
        if (key.isEmpty() || pool->IsCached(key))
            continue;
        get_thumb_file_Arg arg;
        arg.url = key;
        api_->get_thumb_file(arg, this,
                             reinterpret_cast<void*>(&StorageFeedGroupListWidget::_get_thumb_file_finished_callback));
    }
}

void StorageFeedGroupListWidget::_get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret)
{
    auto* list = static_cast<StorageFeedGroupListWidget*>(context);
    PixPool* pool = PixPool::GetInstance();
    if (ret->code != 0) {
        // The default cover stands in for the rest of the run; the failed cover is not asked again.
        pool->AddPixmap(ret->arg.url, list->defaultCover_, false, true);
    } else {
        QPixmap cover;
        cover.loadFromData(ret->image);
        pool->AddPixmap(ret->arg.url, cover, true, true);
    }
    list->viewport()->update();
}
