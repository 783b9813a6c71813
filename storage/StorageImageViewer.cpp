/*
 * Steps through a list of shared files and extends it by fetching more pages of the same query.
 * ShowOrFetch either moves at once or, near the end of the list, asks for a page; the callback
 * passes it to TakePage, which appends the new files and then shows the current one. The end of
 * the list is an extra marker entry in files_, which the Next button stops before. pageCursor_
 * doubles as the sign that a request is pending, so at most one runs at a time.
 */
#include "StorageImageViewer.h"

#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"

namespace {

// The file id alone is not enough: the same file in two messages or feeds counts as two entries.
bool SameFile(const file_info& a, const file_info& b)
{
    return a.id == b.id && a.msg == b.msg && a.feed == b.feed;
}

} // namespace

StorageImageViewer::StorageImageViewer(QWidget* parent)
    : ServerImageViewer(parent)
    , pageApi_(new Norvaneapi(nullptr))
{}

StorageImageViewer::~StorageImageViewer()
{
    // A fetch may still be pending when the window goes, and its wait cursor must not outlive it.
    pageCursor_.Restore();
    delete pageApi_;
}

void StorageImageViewer::SetStorageFiles(quint64 team, quint64 room, quint64 group, const QString& type,
                                         const QString& order, int reverse, int own, const QString& title,
                                         const QVector<file_info>& files, const file_info& current)
{
    if (files.isEmpty())
        return;
    SetIndexes(team, room, group);
    // The next anchor is skipped_ plus the list's size, so a count left from the former list would
    // shift the first fetch.
    skipped_ = 0;
    files_ = files;
    position_ = -1;
    for (int i = 0; i < files_.size(); ++i) {
        if (SameFile(files_.at(i), current)) {
            position_ = i;
            break;
        }
    }
    if (position_ < 0)
        return;
    // The query is stored before ShowOrFetch, which may send a request with it straight away.
    type_ = type;
    order_ = order;
    reverse_ = reverse;
    own_ = own;
    title_ = title;
    ShowOrFetch(false);
}

void StorageImageViewer::ShowAtPosition()
{
    if (position_ >= 0 && position_ < files_.size())
        ShowFile(files_.at(position_));
    UpdateNavButtons();
}

void StorageImageViewer::ShowOrFetch(bool advance)
{
    // Moves at once while a file is known beyond the next one. With 20 files, position 17 goes to
    // 18 directly; from 18, 18 + 2 is not below 20, so a page is fetched and file 19 is shown when
    // it arrives. By then it is known whether Next has anywhere to go.
    if (position_ + 2 < files_.size()) {
        if (advance)
            ++position_;
        ShowAtPosition();
        return;
    }
    if (pageCursor_.IsSet())
        return;
    if (advance)
        ++position_;
    // Remembered so that a failed fetch takes back just a step that was really made.
    fetchAdvanced_ = advance;
    pageCursor_.Set();
    bool sent;
    if (groupIndex_ != 0) {
        get_feedgroup_files_Arg arg;
        arg.feedgroup = groupIndex_;
        arg.count = PageCount;
        // The service counts the files it has sent, including those not listed here: 37 listed and
        // 3 skipped give anchor 40.
        arg.anchor = quint64(skipped_ + files_.size());
        arg.type = type_;
        arg.order = order_;
        arg.reverse = reverse_;
        arg.own = own_;
        sent = pageApi_->get_feedgroup_files(
            arg, this, reinterpret_cast<void*>(&StorageImageViewer::_get_feedgroup_files_finished_callback));
    } else {
        get_room_files_Arg arg;
        arg.room = roomIndex_;
        arg.count = PageCount;
        arg.anchor = quint64(skipped_ + files_.size());
        arg.type = type_;
        arg.order = order_;
        arg.reverse = reverse_;
        arg.own = own_;
        sent = pageApi_->get_room_files(
            arg, this, reinterpret_cast<void*>(&StorageImageViewer::_get_room_files_finished_callback));
    }
    if (!sent) {
        pageCursor_.Restore();
        TakeBackStep();
    }
}

bool StorageImageViewer::ContainsFile(const file_info& file) const
{
    for (const file_info& listed : files_) {
        if (SameFile(listed, file))
            return true;
    }
    return false;
}

// Tells whether the file may follow the last one under the current sort. Equal keys pass. In
// descending date order, after a file created at 500, one at 480 fits and one at 510 does not.
// Nothing may follow the end marker, and an order other than the two known ones accepts any file.
bool StorageImageViewer::CanAppendFile(const file_info& file) const
{
    if (files_.isEmpty())
        return true;
    const file_info& last = files_.last();
    if (IsEndMarker(last))
        return false;
    if (order_ == QLatin1String("name")) {
        const int c = last.name.compare(file.name, Qt::CaseInsensitive);
        return reverse_ == 1 ? c >= 0 : c <= 0;
    }
    if (order_ == QLatin1String("created"))
        return reverse_ == 1 ? last.created >= file.created : last.created <= file.created;
    return true;
}

void StorageImageViewer::TakeBackStep()
{
    // The step forward that asked for the page is undone, so the shown file is the current one again.
    if (fetchAdvanced_)
        --position_;
    // Cleared so that a second call cannot step back again.
    fetchAdvanced_ = false;
}

// The marker is a real entry: it counts in files_.size() and GetFiles hands it out, so callers
// must test for it with IsEndMarker.
void StorageImageViewer::AppendEndMarker()
{
    file_info marker;
    marker.type = 4;
    files_.append(marker);
}

void StorageImageViewer::_get_feedgroup_files_finished_callback(void* context, get_feedgroup_files_Ret* ret)
{
    auto* viewer = static_cast<StorageImageViewer*>(context);
    // Restored before anything else, because ShowOrFetch sends no new request while it is set.
    viewer->pageCursor_.Restore();
    if (ret->code != 0) {
        // The list stays open for another try.
        viewer->TakeBackStep();
        viewer->UpdateNavButtons();
        return;
    }
    viewer->TakePage(ret->files, true);
}

void StorageImageViewer::_get_room_files_finished_callback(void* context, get_room_files_Ret* ret)
{
    auto* viewer = static_cast<StorageImageViewer*>(context);
    viewer->pageCursor_.Restore();
    viewer->TakePage(ret->files, false);
}

void StorageImageViewer::TakePage(const QVector<file_info>& page, bool ordered)
{
    int added = 0;
    for (const file_info& file : page) {
        if (ContainsFile(file) || (ordered && !CanAppendFile(file)))
            continue;
        files_.append(file);
        ++added;
    }
    // Keeps the anchor in step with the service: a page of 20 with 3 files already listed adds 17
    // and raises this by 3, so the next anchor still moves on by 20.
    skipped_ += page.size() - added;
    // A short page ends the list, and so does one that adds nothing: asking on would repeat it for
    // good when the service answers every offset with the same page.
    if (page.size() < PageCount || added == 0)
        AppendEndMarker();
    ShowAtPosition();
}

void StorageImageViewer::ShowPrev()
{
    if (position_ < 1)
        return;
    --position_;
    ShowAtPosition();
}

void StorageImageViewer::ShowNext()
{
    // The button's state is the guard, so no caller can step past the list or onto the marker.
    if (nextButton_->isEnabled())
        ShowOrFetch(true);
}

void StorageImageViewer::UpdateNavButtons()
{
    prevButton_->setEnabled(position_ > 0);
    // With 20 files and the marker, position 19 has an entry after it, but that entry is the
    // marker, so Next is disabled.
    nextButton_->setEnabled(position_ + 1 < files_.size() && !IsEndMarker(files_.at(position_ + 1)));
}

void StorageImageViewer::ShowToolBox(bool show)
{
    fileViewButton_->hide();
    for (QWidget* widget :
         {static_cast<QWidget*>(showCheckBox_), static_cast<QWidget*>(prevButton_), static_cast<QWidget*>(nextButton_),
          static_cast<QWidget*>(originalButton_), static_cast<QWidget*>(fitButton_), static_cast<QWidget*>(downButton_),
          static_cast<QWidget*>(cloudButton_)})
        widget->setVisible(show);
    EnableFileActions();
}

void StorageImageViewer::UpdateCaption()
{
    SetScaledCaption(tr("DetailViewerCaption"), title_, tr("FitScaled"), tr("OriginalScaled"));
}
