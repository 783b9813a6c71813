/*
 * Pages through a list of attachments by index. SetFeedImages stores the list and finds the
 * starting index; ShowPrev and ShowNext check the bounds and go through ShowAt, which keeps index,
 * picture and buttons in step.
 */
#include "FeedImageViewer.h"

#include "QSkinButton.h"

FeedImageViewer::FeedImageViewer(QWidget* parent)
    : ServerImageViewer(parent)
{}

void FeedImageViewer::SetFeedImages(quint64 team, quint64 room, quint64 group, const QVector<file_info>& files,
                                    const file_info& current)
{
    // An empty list leaves the previous list and index as they were.
    if (files.isEmpty())
        return;
    SetIndexes(team, room, group);
    files_ = files;
    currentIndex_ = -1;
    for (int i = 0; i < files_.size(); ++i) {
        const file_info& f = files_.at(i);
        // A file matches only when id, message and post all agree.
        if (f.id == current.id && f.msg == current.msg && f.feed == current.feed) {
            currentIndex_ = i;
            break;
        }
    }
    // Index -1 means no current file, and both paging methods then do nothing.
    if (currentIndex_ < 0)
        return;
    ShowFile(current);
    UpdateNavButtons();
}

void FeedImageViewer::ShowAt(int index)
{
    // The index must be valid for files_; the callers check it.
    currentIndex_ = index;
    ShowFile(files_.at(index));
    UpdateNavButtons();
}

void FeedImageViewer::ShowPrev()
{
    if (currentIndex_ >= 1)
        ShowAt(currentIndex_ - 1);
}

void FeedImageViewer::ShowNext()
{
    if (currentIndex_ >= 0 && currentIndex_ < files_.size() - 1)
        ShowAt(currentIndex_ + 1);
}

void FeedImageViewer::UpdateNavButtons()
{
    prevButton_->setEnabled(currentIndex_ > 0);
    nextButton_->setEnabled(currentIndex_ + 1 < files_.size());
}

void FeedImageViewer::UpdateCaption()
{
    SetScaledCaption(tr("ImageViewerCaption"), tr("Feed"), tr("FitScaled"), tr("OriginalScaled"));
}
