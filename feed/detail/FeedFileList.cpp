/*
 * Shows the files of a post as a list with check boxes, and turns clicks into opening a file or
 * saving the checked ones. Row 0 is a header and files start at row 1, which the loops and the
 * height calculation rely on. A left release either toggles a check box or emits sig_Clicked;
 * OnClicked then compares the press point with the delegate's rectangles to choose the action.
 * Downloads are handed to ShellServices, while saving to the cloud is left to whoever listens to
 * the signal.
 */
#include "FeedFileList.h"

#include "FeedFileListItem.h"
#include "FeedFileListItemDelegate.h"

#include "common/foundation/ReentryGuard.h"
#include "common/session/FileDownloadOrder.h"
#include "common/session/ShellServices.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/WindowPlacement.h"

#include <QDateTime>
#include <QMouseEvent>

// Both values are static, so the gap applies across all lists: a click in one can hold back a
// click in another. A last click of 0 means none was accepted yet.
int FeedFileList::clickGapMs_ = FeedFileList::DefaultClickGapMs;
qint64 FeedFileList::lastClickMs_ = 0;

namespace {

QWidget* MainWindowOrNull()
{
    ShellServices* shell = ShellServices::GetInstance();
    return shell ? shell->GetMainWindow() : nullptr;
}

} // namespace

void FeedFileList::SetClickGap(int ms)
{
    clickGapMs_ = ms;
}

FeedFileList::FeedFileList(QWidget* parent)
    : QListWidget(parent)
{
    // Without tracking, move events would come only while a button is held, and the cursor would
    // not follow the hover.
    setMouseTracking(true);
    setItemDelegate(new FeedFileListItemDelegate(this));
    connect(this, &FeedFileList::sig_Clicked, this, &FeedFileList::OnClicked, Qt::DirectConnection);
}

FeedFileListItem* FeedFileList::Row(int row) const
{
    // Gives null for a row out of range, for instance row 0 of an empty list.
    return dynamic_cast<FeedFileListItem*>(item(row));
}

void FeedFileList::AddFile(const file_info& file)
{
    // The header comes with the first file, so an empty list has no rows at all and a filled one
    // has at least two.
    if (count() == 0)
        addItem(new FeedFileListItem(file_info(), true));
    auto* row = new FeedFileListItem(file, false);
    row->setToolTip(row->IsDeleted() ? file.name + tr(" (Deleted file)") : file.name);
    addItem(row);
}

void FeedFileList::DisableSelectAll()
{
    // The header exists only after AddFile, so calling this on an empty list has no effect.
    if (FeedFileListItem* header = Row(0); header && header->IsHeader())
        header->setFlags(header->flags() & ~Qt::ItemIsUserCheckable);
}

int FeedFileList::ContentHeight() const
{
    if (count() == 0)
        return 0;
    // The header is counted apart because its height comes from its own function: three files make
    // four rows, hence three file rows plus one header.
    return (count() - 1) * FeedFileListItemDelegate::FileRowHeight() + FeedFileListItemDelegate::HeaderHeight();
}

bool FeedFileList::HasCheckedFile() const
{
    for (int i = 1; i < count(); ++i) {
        if (Row(i)->checkState() == Qt::Checked)
            return true;
    }
    return false;
}

QVector<file_info> FeedFileList::CheckedFiles() const
{
    QVector<file_info> files;
    for (int i = 1; i < count(); ++i) {
        if (Row(i)->checkState() == Qt::Checked)
            files.append(Row(i)->File());
    }
    return files;
}

bool FeedFileList::IsOnCheckBox(const QModelIndex& index, const QPoint& pt) const
{
    // The hit area reaches 5 pixels further right than the box: a box covering x 10 to 19 reacts
    // up to 24.
    return FeedFileListItemDelegate::CheckBoxRect(this, index).adjusted(0, 0, 5, 0).contains(pt);
}

void FeedFileList::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        leftPressPos_ = e->pos();
    else if (e->button() == Qt::MiddleButton)
        midPressPos_ = e->pos();
    else if (e->button() == Qt::RightButton)
        rightPressPos_ = e->pos();
    QListWidget::mousePressEvent(e);
}

void FeedFileList::mouseMoveEvent(QMouseEvent* e)
{
    const QModelIndex index = indexAt(e->pos());
    // The arrow stays over check boxes too; the hand is kept for the file area and the two save
    // buttons.
    if (!index.isValid() || IsOnCheckBox(index, e->pos())) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const QRect file = FeedFileListItemDelegate::FileAreaRect(this, index);
    const QRect pc = FeedFileListItemDelegate::SaveToPcRect(this, index);
    const QRect cloud = FeedFileListItemDelegate::SaveToCloudRect(this, index);
    const bool onButton = file.contains(e->pos()) || pc.contains(e->pos()) || cloud.contains(e->pos());
    viewport()->setCursor(onButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The hover fills reach past the areas by the button frames.
    viewport()->update(file);
    viewport()->update(pc.adjusted(-9, -7, 9, 8));
    viewport()->update(cloud.adjusted(-9, -7, 9, 8));
}

void FeedFileList::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QListWidget::mouseReleaseEvent(e);
        return;
    }
    const QModelIndex index = indexAt(e->pos());
    if (index.isValid() && IsOnCheckBox(index, e->pos())) {
        ToggleCheck(index.row());
        viewport()->update();
        // Returning here keeps the base class from handling the same release, and no sig_Clicked
        // follows a toggle.
        return;
    }
    // Filters out drags: a shift of 2 and 2 pixels adds up to 4 and is a click, 3 and 2 make 5 and
    // are not. The press point is sent, so a slight slip does not change the target.
    if ((e->pos() - leftPressPos_).manhattanLength() < 5)
        emit sig_Clicked(leftPressPos_);
    QListWidget::mouseReleaseEvent(e);
}

void FeedFileList::ToggleCheck(int row)
{
    FeedFileListItem* item = Row(row);
    if (!item)
        return;
    const Qt::CheckState state = item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    item->SetCheckStateIfCheckable(state);
    // A header click passes its new state on to the file rows; a file click works the other way
    // and recomputes the header.
    if (item->IsHeader()) {
        for (int i = 1; i < count(); ++i)
            Row(i)->SetCheckStateIfCheckable(state);
        return;
    }
    bool all = true;
    // Stops at the first unchecked row. With two of three files checked the header is cleared;
    // checking the third sets it.
    for (int i = 1; i < count() && all; ++i)
        all = Row(i)->checkState() != Qt::Unchecked;
    if (FeedFileListItem* header = Row(0); header && header->IsHeader())
        header->SetCheckStateIfCheckable(all ? Qt::Checked : Qt::Unchecked);
}

void FeedFileList::OnClicked(QPoint pt)
{
    const QModelIndex index = indexAt(pt);
    if (!index.isValid())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // With a gap of 500 ms and a click accepted at 1000, one at 1200 is dropped and one at 1500
    // passes. Dropped clicks do not move lastClickMs_, so fast clicking does not prolong the wait.
    if (lastClickMs_ != 0 && now - lastClickMs_ < clickGapMs_)
        return;
    lastClickMs_ = now;
    if (FeedFileListItemDelegate::SaveToPcRect(this, index).contains(pt))
        SaveCheckedToPc();
    else if (FeedFileListItemDelegate::SaveToCloudRect(this, index).contains(pt))
        SaveCheckedToCloud();
    else if (FeedFileListItemDelegate::FileAreaRect(this, index).contains(pt))
        OpenFile(index.row());
}

void FeedFileList::SaveCheckedToPc()
{
    // Turns away a second save while this one is still inside, for example with its message box
    // open.
    if (!TryEnter(saveBusy_))
        return;
    ReentryGuard guard(this, &saveBusy_);
    if (!HasCheckedFile()) {
        MsgBox::Information(MainWindowOrNull(), tr("Notice"), tr("There is no selected item."), QMessageBox::Ok);
        return;
    }
    DownloadFiles(teamIndex_, false, CheckedFiles());
}

void FeedFileList::SaveCheckedToCloud()
{
    if (!HasCheckedFile()) {
        MsgBox::Information(MainWindowOrNull(), tr("Notice"), tr("There is no selected item."), QMessageBox::Ok);
        return;
    }
    QVector<file_info> files = CheckedFiles();
    emit sig_saveCloudFils(files);
}

void FeedFileList::OpenFile(int row)
{
    if (!TryEnter(openBusy_))
        return;
    ReentryGuard guard(this, &openBusy_);
    const FeedFileListItem* item = Row(row);
    // The header has no file to open, though its row can be hit like the others.
    if (!item || item->IsHeader())
        return;
    if (item->IsDeleted()) {
        MsgBox::InformationWithIcon(MainWindowOrNull(), tr("Notice"),
                                    tr("The original file is deleted or unavailable."), QMessageBox::Ok,
                                    QMessageBox::NoButton, QPixmap());
        return;
    }
    // Same path as saving, but with a single file, whatever is checked, and the open flag set.
    DownloadFiles(teamIndex_, true, {item->File()});
}

// The head bar picks the folder and its download dialog fetches the files; an executable type from
// another member is opened only after that dialog has asked.
bool FeedFileList::DownloadFiles(quint64 team, bool openAfterDownload, const QVector<file_info>& files)
{
    ShellServices* shell = ShellServices::GetInstance();
    if (!shell)
        return false;
    QWidget* parent = TopLevelParent(this);
    FileDownloadOrder order;
    order.team = team;
    order.open = openAfterDownload;
    order.files = files;
    // The click is reported only once the download was accepted, for opening and for saving to the
    // PC alike.
    if (!shell->StartFileDownload(parent, order))
        return false;
    shell->SendAnalyticsEvent(QStringLiteral("02_Groupfeed"), QStringLiteral("0201_File_Click"),
                              QStringLiteral("020101_Others"), QVariantMap());
    return true;
}
