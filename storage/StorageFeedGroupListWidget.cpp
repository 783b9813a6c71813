/*
 * Lists one team's feed groups from a snapshot and fetches their covers into PixPool. CoverKey
 * ties the steps together: FetchPicture sends the key as the request's URL, the finished callback
 * stores the answer under that same URL, and the delegate looks the cover up by it. The repaint at
 * the end of the callback brings the new cover on screen.
 */
#include "StorageFeedGroupListWidget.h"

#include "StorageFeedGroupListItemDelegate.h"
#include "StorageFeedGroupListWidgetItem.h"
#include "common/session/ShellServices.h"

#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

StorageFeedGroupListWidget::StorageFeedGroupListWidget(QWidget* parent)
    : StorageSideListWidget(parent)
    , defaultCover_(LoadPixmapRect(QStringLiteral(":/Norvane/image/cover_01.png"), 0, 0, 0, 0))
    , favoriteMark_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_fav_list_on_off.png"), 0, 0, 12, 12))
{
    setItemDelegate(new StorageFeedGroupListItemDelegate(this));
}

QString StorageFeedGroupListWidget::CoverKey(const feedgroups_info& group)
{
    // The URL holds the wanted size, so a change of CoverSize gives every cover a new key, both
    // for the fetch and for painting.
    return PixPool::MakeThumbUrl(group.thumbnail.host, group.thumbnail.path, group.thumbnail.width,
                                 group.thumbnail.height, CoverSize);
}

void StorageFeedGroupListWidget::SetTeam(quint64 team)
{
    QVector<feedgroups_info> groups;
    qulonglong pageTeam = 0;
    qulonglong pageGroup = 0;
    // Without shell services the snapshot stays empty and the list is just cleared. The page's own
    // team and group are received because the call returns them, but the rows are filtered by the
    // team passed in.
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->GetCurrentFeedGroup(groups, pageTeam, pageGroup);
    SetFeedGroups(groups, team);
}

void StorageFeedGroupListWidget::SetFeedGroups(const QVector<feedgroups_info>& groups, quint64 team)
{
    // The whole snapshot is kept, while rows are made only for groups with both ids set and the
    // right team.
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
        // A call with group 0 matches no row, since records without ids are ruled out first.
        return group.team != 0 && group.feedgroup != 0 && group.feedgroup == feedGroup;
    });
}

QString StorageFeedGroupListWidget::GetSelectedGroupName() const
{
    const auto* entry = static_cast<const StorageFeedGroupListWidgetItem*>(FirstSelectedItem());
    return entry ? entry->GetFeedGroupInfo().groupname : QString();
}

void StorageFeedGroupListWidget::FetchPicture(const QListWidgetItem* entry)
{
    const feedgroups_info group = static_cast<const StorageFeedGroupListWidgetItem*>(entry)->GetFeedGroupInfo();
    if (group.feedgroup == 0)
        return;
    const QString key = CoverKey(group);
    // A group without a cover address, or one whose cover has been stored, needs no request. A
    // failed cover counts as stored too, because the callback puts the default cover under its
    // key.
    if (key.isEmpty() || PixPool::GetInstance()->IsCached(key))
        return;
    get_thumb_file_Arg arg;
    arg.url = key;
    // The list itself travels as the context and comes back as the callback's first argument. The
    // cast hides the callback's signature from the compiler, so a change to its parameters will
    // not be reported here.
    Api()->get_thumb_file(arg, this,
                          reinterpret_cast<void*>(&StorageFeedGroupListWidget::_get_thumb_file_finished_callback));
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
    // One cover may belong to several rows, so the whole viewport is repainted instead of looking
    // for the row.
    list->viewport()->update();
}
