/*
 * Keeps a growing list of a room's media and a position in it, and fetches further pages when a
 * step comes close to an unread end. Opening a file starts the list with that single entry, loads
 * a page in front of it and then one behind it. Later steps move the position first and request
 * the page second, so a failed request has to undo the step. busy_ is set from the request to its
 * reply and blocks further steps and loads meanwhile.
 */
#include "ChatImageViewer.h"

#include "QSkinButton.h"

#include <QTimer>

int ChatImageViewer::RefreshRetryMs = 1000;

ChatImageViewer::ChatImageViewer(QWidget* parent)
    : ServerImageViewer(parent)
{
    endMarker_.type = EndMarkerType;
}

ChatImageViewer::~ChatImageViewer()
{
    // The viewer can be closed while a page request is still out and busy_ is set.
    busy_.Restore();
}

void ChatImageViewer::SetRoomImage(quint64 team, quint64 room, quint64 group, const QString& title,
                                   const file_info& file)
{
    SetIndexes(team, room, group);
    images_.clear();
    AppendFiles({file}, false);
    // The list and the position must be in place before the load, which checks the range and takes
    // the entry at position_ as its anchor.
    position_ = 0;
    LoadImageList(1);
    caption_ = title;
}

bool ChatImageViewer::RequestPage(const file_info& anchor, int count, int reverse, void* callback)
{
    // Stays set after a successful send; the reply's callback clears it.
    busy_.Set();
    get_room_files_Arg arg;
    arg.room = roomIndex_;
    arg.count = count;
    arg.type = QStringLiteral("media");
    arg.reverse = reverse;
    arg.own = 0;
    arg.msg = anchor.msg;
    if (listApi_.get_room_files(arg, this, callback))
        return true;
    busy_.Restore();
    return false;
}

void ChatImageViewer::LoadImageList(int reverse)
{
    if (busy_.IsSet() || position_ < 0 || position_ >= images_.size())
        return;
    RequestPage(images_.at(position_), FirstPageSize, reverse,
                reinterpret_cast<void*>(&ChatImageViewer::OnFirstPagesFinished));
}

void ChatImageViewer::OnFirstPagesFinished(void* context, get_room_files_Ret* ret)
{
    auto* viewer = static_cast<ChatImageViewer*>(context);
    // Must come before the second load below, since LoadImageList returns at once while busy_ is
    // set.
    viewer->busy_.Restore();
    // A failed page adds no end marker: the list may be longer than it could be read now.
    const bool isShort = ret->code == 0 && ret->files.size() < ret->arg.count;
    if (ret->arg.reverse == 1) {
        // Prepending moves position_ along, so the load behind is anchored on the same file. With
        // 3 files returned for a count of 5, the page is short: an end marker goes in front as
        // well and position_ becomes 4.
        viewer->PrependFiles(ret->files, isShort);
        viewer->LoadImageList(0);
        return;
    }
    viewer->AppendFiles(ret->files, isShort);
    viewer->ShowCurrent();
}

void ChatImageViewer::OnPageFinished(void* context, get_room_files_Ret* ret)
{
    auto* viewer = static_cast<ChatImageViewer*>(context);
    viewer->busy_.Restore();
    if (ret->code != 0) {
        // A failed page says nothing about the room's end: step back so that it can be asked again.
        viewer->StepBack(ret->arg.reverse);
        viewer->ShowCurrent();
        return;
    }
    const bool isShort = ret->files.size() < ret->arg.count;
    if (ret->arg.reverse == 1)
        viewer->PrependFiles(ret->files, isShort);
    else
        viewer->AppendFiles(ret->files, isShort);
    viewer->ShowCurrent();
}

void ChatImageViewer::StepBack(int reverse)
{
    // The reverse of the step: a request towards the front had lowered position_, one towards the
    // end had raised it.
    position_ += reverse == 1 ? 1 : -1;
}

void ChatImageViewer::ShowCurrent()
{
    if (position_ >= 0 && position_ < images_.size())
        ShowFile(images_.at(position_));
    UpdateNavButtons();
}

void ChatImageViewer::AppendFiles(const QVector<file_info>& files, bool addEndMarker)
{
    images_ += files;
    if (addEndMarker)
        images_.append(endMarker_);
}

void ChatImageViewer::PrependFiles(const QVector<file_info>& files, bool addEndMarker)
{
    // Files go in front one by one, so the last of the page ends up first, and position_ grows
    // with each to stay on the same entry.
    for (const file_info& file : files) {
        images_.prepend(file);
        ++position_;
    }
    if (addEndMarker) {
        images_.prepend(endMarker_);
        ++position_;
    }
}

bool ChatImageViewer::IsPrevAvailable() const
{
    return position_ - 1 >= 0 && images_.at(position_ - 1).type != EndMarkerType;
}

bool ChatImageViewer::IsNextAvailable() const
{
    return position_ + 1 < images_.size() && images_.at(position_ + 1).type != EndMarkerType;
}

void ChatImageViewer::ShowPrev()
{
    if (busy_.IsSet() || api_.GetRequestCount() > 0 || !prevButton_->isEnabled())
        return;
    // With the room's start already known there is nothing to fetch before stepping.
    if (position_ - 2 >= 0 || images_.first().type == EndMarkerType) {
        --position_;
        ShowCurrent();
        return;
    }
    const file_info first = images_.value(0);
    // Stepped before the request because the reply's callback shows whatever entry position_ is on
    // by then.
    --position_;
    if (!RequestPage(first, PageSize, 1, reinterpret_cast<void*>(&ChatImageViewer::OnPageFinished)))
        StepBack(1);
}

void ChatImageViewer::ShowNext()
{
    if (busy_.IsSet() || api_.GetRequestCount() > 0 || !nextButton_->isEnabled())
        return;
    // With 6 entries and no end marker, position_ 3 steps straight on, while position_ 4 asks for
    // a page first.
    if (position_ + 2 < images_.size() || images_.last().type == EndMarkerType) {
        ++position_;
        ShowCurrent();
        return;
    }
    const file_info last = images_.value(images_.size() - 1);
    ++position_;
    if (!RequestPage(last, PageSize, 0, reinterpret_cast<void*>(&ChatImageViewer::OnPageFinished)))
        StepBack(0);
}

void ChatImageViewer::UpdateNavButtons()
{
    prevButton_->setEnabled(IsPrevAvailable());
    nextButton_->setEnabled(IsNextAvailable());
}

void ChatImageViewer::UpdateCaption()
{
    SetScaledCaption(tr("ImageViewerCaption"), caption_, tr("FitScaled"), tr("OriginalScaled"));
}

void ChatImageViewer::OnUpdateImageList()
{
    // A null pixmap also waits, so the list is rebuilt around a file whose picture has arrived.
    if (listApi_.GetRequestCount() > 0 || api_.GetRequestCount() > 0 || pixmap_.isNull()) {
        QTimer::singleShot(RefreshRetryMs, this, &ChatImageViewer::OnUpdateImageList);
        return;
    }
    SetRoomImage(teamIndex_, roomIndex_, 0, caption_, fileInfo_);
}
