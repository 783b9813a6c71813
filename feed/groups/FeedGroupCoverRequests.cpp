#include "FeedGroupCoverRequests.h"

#include "FeedGroupListItem.h"

#include "api/ApiCallbackCast.h"
#include "common/widgets/PixPool.h"

#include <QAbstractItemModel>
#include <QPixmap>

FeedGroupCoverRequests::FeedGroupCoverRequests(QObject* parent)
    : QObject(parent)
{}

void FeedGroupCoverRequests::Fetch(const QAbstractItemModel& model, int first, int last)
{
    PixPool* pool = PixPool::GetInstance();
    for (int row = qMax(0, first); row <= last && row < model.rowCount(); ++row) {
        const QString key = model.index(row, 0).data(FeedGroupListItem::CoverKeyRole).toString();
        if (key.isEmpty() || asked_.contains(key) || pool->IsCached(key))
            continue;
        get_thumb_file_Arg arg;
        arg.url = key;
        if (api_.get_thumb_file(arg, this, Callback(&FeedGroupCoverRequests::_get_thumb_file_finished_callback)))
            asked_.insert(key);
    }
}

void FeedGroupCoverRequests::_get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret)
{
    auto* self = static_cast<FeedGroupCoverRequests*>(context);
    // A refused or broken cover stays asked: the row keeps the default cover for this session.
    QPixmap pixmap;
    if (ret->code != 0 || !pixmap.loadFromData(ret->image))
        return;
    PixPool::GetInstance()->AddPixmap(ret->arg.url, pixmap, true, true);
    emit self->sig_CoverArrived();
}
