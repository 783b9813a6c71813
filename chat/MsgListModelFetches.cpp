/*
 * Fetches senders' pictures, thumbnails and post captions in the background and signals when
 * something new can be shown. FetchRowPictures walks the given rows, and OnThumbFileFinished
 * decodes and caches each thumbnail that comes back. Captions go from RequestPostSummary to
 * OnFeedSummaryFinished one at a time, with summaryPending_ as the gate. The finish functions are
 * static and get the model as their context, so it must still exist when they run.
 */
#include "MsgListModel.h"

#include "common/session/TeamPool.h"
#include "common/widgets/PixPool.h"

#include <QWidget>

// The fetches behind the rows on screen: senders' pictures, thumbnails and post-tag captions.

namespace {
constexpr int kThumbSize = 300;
constexpr int kAvatarSize = 150;
} // namespace

void MsgListModel::CacheThumbnail(const QString& key, const QPixmap& pixmap)
{
    // thumbnailOrder_ must list exactly the keys of thumbnails_. A key cached again keeps its old
    // place, and since a call adds one key at most, dropping one restores the limit.
    if (!thumbnails_.contains(key))
        thumbnailOrder_.append(key);
    thumbnails_.insert(key, pixmap);
    if (thumbnails_.size() > MaxThumbnails)
        thumbnails_.remove(thumbnailOrder_.takeFirst());
}

QPixmap MsgListModel::GetThumbnail(const file_info& file) const
{
    // Tested before the cache, so a file marked as gone never shows a thumbnail kept from earlier.
    if (file.owner == kAllOnesId)
        return placeholder_;
    const auto it = thumbnails_.constFind(file.id);
    if (it != thumbnails_.constEnd())
        return it.value();
    // Both sides must be nonzero, as a pixmap with a zero side is null and could not be filled.
    if (file.thumbnail.width != 0 && file.thumbnail.height != 0) {
        QPixmap box(file.thumbnail.width, file.thumbnail.height);
        box.fill(Qt::lightGray);
        return box;
    }
    return placeholder_;
}

void MsgListModel::ThumbnailsChanged()
{
    // Thumbnails are looked up by file id, which several rows may share, so the whole list is
    // announced.
    if (!rows_.isEmpty())
        emit dataChanged(index(0), index(rows_.size() - 1));
}

void MsgListModel::FetchRowPictures(int first, int last, QWidget* widget)
{
    PixPool* pool = PixPool::GetInstance();
    for (int row = first; row <= last; ++row) {
        // Rows outside the list give an invalid index and are skipped, so callers need not clip
        // the range.
        const msg_info* m = GetMsg(index(row));
        if (!m)
            continue;
        // The sender is noted when asked for, not when the picture arrives, so later passes do not
        // ask again, even after a failure.
        if ((m->type == MsgText || m->type == MsgFile) && !requestedAvatars_.contains(m->user)) {
            requestedAvatars_.append(m->user);
            pool->RequestProfileThumb(&api_, m->team, m->user, kAvatarSize, widget);
        }
        if (m->type != MsgFile || (m->file.type != 2 && m->file.type != 3))
            continue;
        const thumbnail_info& t = m->file.thumbnail;
        const QString url = PixPool::MakeThumbUrl(t.host, t.path, t.width, t.height, kThumbSize);
        if (url.isEmpty() || thumbnails_.contains(m->file.id))
            continue;
        if (pool->IsCached(url)) {
            CacheThumbnail(m->file.id, pool->GetCachedPixmap(url, true));
            ThumbnailsChanged();
            continue;
        }
        get_thumb_file_Arg arg;
        arg.url = url;
        arg.file = m->file;
        arg.file.msg = m->msg;
        api_.get_thumb_file(arg, this, reinterpret_cast<void*>(&MsgListModel::OnThumbFileFinished));
    }
}

void MsgListModel::OnThumbFileFinished(void* context, get_thumb_file_Ret* ret)
{
    auto* model = static_cast<MsgListModel*>(context);
    // On a failure or undecodable data nothing is cached, and a later pass over the row can ask
    // again.
    if (ret->code != 0)
        return;
    QPixmap picture;
    if (!picture.loadFromData(ret->image))
        return;
    // The pool files the picture by URL, the model by file id; one dropped from the model can thus
    // come back from the pool without a request.
    PixPool::GetInstance()->AddPixmap(ret->arg.url, picture, true, false);
    model->CacheThumbnail(ret->arg.file.id, picture);
    model->ThumbnailsChanged();
}

QString MsgListModel::KeptPostSummary(quint64 post) const
{
    return summaryPost_ == post ? summaryText_ : QString();
}

bool MsgListModel::RequestPostSummary(quint64 post)
{
    if (summaryPending_)
        return false;
    get_feed_summary_Arg arg;
    arg.feed = post;
    // Takes the result of sending, so a request that never left does not block the next one.
    summaryPending_ = api_.get_feed_summary(arg, this, reinterpret_cast<void*>(&MsgListModel::OnFeedSummaryFinished));
    return summaryPending_;
}

void MsgListModel::OnFeedSummaryFinished(void* context, get_feed_summary_Ret* ret)
{
    auto* model = static_cast<MsgListModel*>(context);
    // Cleared before any of the returns below; otherwise one refused answer would stop all later
    // captions.
    model->summaryPending_ = false;
    QString text;
    if (ret->code == 0) {
        TeamPool* pool = TeamPool::GetInstance();
        const user_info* author = pool->FindUser(ret->team, ret->user);
        const QString department = pool->GetUserDepartmentName(ret->team, ret->user);
        // Gives "#12 name(department) : text...", or "#12 name : text" without a department and
        // with the text complete.
        text = QStringLiteral("#%0 %1%2 : %3%4")
                   .arg(QString::number(ret->arg.feed),
                        author ? author->name : pool->GetEmptyUserInfo(ret->team, ret->user, 1).name,
                        department.isEmpty() ? QString() : QStringLiteral("(%0)").arg(department), ret->content,
                        ret->shortened ? QStringLiteral("...") : QString());
    } else if (ret->code == 403) {
        emit model->sig_PostSummary(ret->arg.feed, tr("You do not have permission."));
        return;
    } else if (ret->code == 404) {
        // Unlike the refusal above, this text falls through and is kept, so hovering over the tag
        // again asks nothing.
        text = tr("the post was deleted.");
    } else {
        // Other errors send no signal and leave the caption kept before in place.
        return;
    }
    model->summaryPost_ = ret->arg.feed;
    model->summaryText_ = text;
    emit model->sig_PostSummary(ret->arg.feed, text);
}
