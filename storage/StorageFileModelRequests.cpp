#include "StorageFileModel.h"

#include "common/widgets/FeedSummaryText.h"
#include "common/widgets/PixPool.h"

#include <QTimerEvent>

// The fetches behind the rows on screen: thumbnails, post captions and member pictures.

void StorageFileModel::SetVisibleRange(int first, int count, QWidget* widget)
{
    visibleFirst_ = first;
    visibleLast_ = first + count - 1;
    thumbnailQueue_.clear();
    captionQueue_.clear();
    PixPool* pool = PixPool::GetInstance();
    for (int row = first; row < first + count; ++row) {
        const file_info file = GetFileInfo(row);
        if (file.id.isEmpty())
            continue;
        if (file.feed != 0 && !captions_.contains(file.feed))
            captionQueue_.append(file.feed);
        const QString url = ThumbnailUrl(file);
        if (!url.isEmpty() && !thumbnails_.contains(url))
            thumbnailQueue_.insert(url, file);
        const QString key = pool->GetProfileThumbKey(team_, file.owner, MemberPictureSize);
        if (!key.isEmpty() && !pool->IsCached(key))
            pool->RequestProfileThumb(api_, team_, file.owner, MemberPictureSize, widget);
    }
    if (!thumbnailQueue_.isEmpty() || !captionQueue_.isEmpty())
        StartRequestTimer();
}

void StorageFileModel::StartRequestTimer()
{
    if (requestTimer_ == 0)
        requestTimer_ = startTimer(RequestTimerMs, Qt::CoarseTimer);
}

void StorageFileModel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == requestTimer_) {
        killTimer(requestTimer_);
        requestTimer_ = 0;
        while (!thumbnailQueue_.isEmpty())
            RequestThumbnail(thumbnailQueue_.take(thumbnailQueue_.firstKey()));
        while (!captionQueue_.isEmpty()) {
            get_feed_summary_Arg arg;
            arg.feed = captionQueue_.takeFirst();
            arg.flag = false;
            arg.spare2 = generation_;
            api_->get_feed_summary(arg, this,
                                   reinterpret_cast<void*>(&StorageFileModel::_get_feed_summary_finished_callback));
        }
    }
    QAbstractTableModel::timerEvent(event);
}

bool StorageFileModel::RequestThumbnail(const file_info& file)
{
    if (file.owner == kAllOnesId || (file.type != 2 && file.type != 3))
        return false;
    const QString url = ThumbnailUrl(file);
    if (url.isEmpty() || thumbnails_.contains(url))
        return false;
    PixPool* pool = PixPool::GetInstance();
    if (pool->IsCached(url)) {
        StoreThumbnail(url, pool->GetCachedPixmap(url, false));
        return false;
    }
    get_thumb_file_Arg arg;
    arg.url = url;
    arg.file = file;
    arg.spare = generation_;
    return api_->get_thumb_file(arg, this,
                                reinterpret_cast<void*>(&StorageFileModel::_get_thumb_file_finished_callback));
}

void StorageFileModel::_get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret)
{
    auto* model = static_cast<StorageFileModel*>(context);
    if (ret->code == 0 && ret->arg.spare == model->generation_) {
        QPixmap pixmap;
        pixmap.loadFromData(ret->image);
        PixPool::GetInstance()->AddPixmap(ret->arg.url, pixmap, true, false);
        model->StoreThumbnail(ret->arg.url, pixmap);
    }
    // Whatever was queued while this one was out goes now.
    model->StartRequestTimer();
}

void StorageFileModel::StoreThumbnail(const QString& url, const QPixmap& pixmap)
{
    thumbnails_.insert(url, new QPixmap(pixmap));
    emit dataChanged(index(visibleFirst_, NameColumn), index(visibleLast_, NameColumn));
}

void StorageFileModel::_get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret)
{
    auto* model = static_cast<StorageFileModel*>(context);
    if (ret->arg.spare2 != model->generation_)
        return;
    const QString caption = FeedSummaryCaption(*ret);
    model->captions_.insert(ret->arg.feed, caption);
    emit model->sig_UpdateSummary();
}
