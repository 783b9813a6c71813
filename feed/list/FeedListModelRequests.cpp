#include "FeedListModel.h"

#include "api/ApiCallbackCast.h"
#include "common/widgets/PixPool.h"

#include <QPixmap>

// The pictures behind the rows on screen: the authors' profile pictures and the attachments'
// thumbnails. The painter only looks them up in the picture pool.

QString FeedListModel::ThumbnailKey(const file_info& file)
{
    return PixPool::MakeThumbUrl(file.thumbnail.host, file.thumbnail.path, file.thumbnail.width, file.thumbnail.height,
                                 ThumbnailSize);
}

void FeedListModel::FetchPictures(int first, int last, QWidget* widget)
{
    PixPool* pool = PixPool::GetInstance();
    for (int row = qMax(0, first); row <= last && row < rowCount(); ++row) {
        const Feed& feed = rows_[size_t(row)]->feed;
        if (!feed.IsPost())
            continue;
        pool->RequestProfileThumb(&api_, feed.team, feed.user, ProfilePictureSize, widget);
        for (const file_info& file : feed.files) {
            if (file.type == 2 || file.type == 3)
                RequestThumbnail(file);
        }
    }
}

void FeedListModel::RequestThumbnail(const file_info& file)
{
    const QString key = ThumbnailKey(file);
    if (key.isEmpty() || file.owner == kAllOnesId || thumbsInFlight_.contains(key) ||
        PixPool::GetInstance()->IsCached(key))
        return;
    get_thumb_file_Arg arg;
    arg.url = key;
    arg.file = file;
    if (api_.get_thumb_file(arg, this, Callback(&FeedListModel::_get_thumb_file_finished_callback)))
        thumbsInFlight_.insert(key);
}

void FeedListModel::_get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret)
{
    auto* model = static_cast<FeedListModel*>(context);
    // A failed one may be asked for again at the next stop of the scrolling.
    model->thumbsInFlight_.remove(ret->arg.url);
    QPixmap pixmap;
    if (ret->code != 0 || !pixmap.loadFromData(ret->image))
        return;
    PixPool::GetInstance()->AddPixmap(ret->arg.url, pixmap, true, true);
    emit model->sig_PictureArrived();
}
