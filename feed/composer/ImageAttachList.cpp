/*
 * Keeps the composer's attachments as tiles, local files and cloud files alike, and refuses one
 * that is already there. A press and release on the same spot becomes sig_Clicked, which OnClicked
 * turns into a removal when the spot is on a remove button. SelectFiles, AddCloudFiles, a removal
 * and a resize emit sig_NeedToAdjust; AdjustHeight works out the height the tiles then need.
 * During an upload, UploadProgress feeds the overlay on a tile and passes its cancel request back.
 */
#include "ImageAttachList.h"

#include "AttachFilesTransferWidget.h"
#include "ImageAttachListItem.h"
#include "ImageAttachListItemDelegate.h"

#include "common/foundation/FileNameHelpers.h"
#include "common/foundation/FolderHelpers.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/FileDialog.h"
#include "common/widgets/FileTypeIcons.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

const QColor EmptyFill(245, 245, 245);

// The largest icon size not above the thumbnail's side, taken in the icon's own order.
QImage IconThumbnail(const QString& path)
{
    const QIcon icon = GetFileTypeIcon(path, false);
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return icon.pixmap(ImageAttachList::ThumbSide, ImageAttachList::ThumbSide).toImage();
    // The first size is taken unchecked, and the loop stops at the first later one that is too
    // wide. If the side were 100, sizes 16, 32 and 256 would give 32.
    int width = sizes.first().width();
    for (int i = 1; i < sizes.size(); ++i) {
        if (sizes[i].width() > ImageAttachList::ThumbSide)
            break;
        width = qMax(width, sizes[i].width());
    }
    return icon.pixmap(icon.actualSize(QSize(width, width), QIcon::Normal, QIcon::Off), QIcon::Normal, QIcon::Off)
        .toImage();
}

QImage SquareThumbnail(const QPixmap& picture)
{
    // A picture that couldn't be loaded gives a null image. Others are stretched to the square
    // without keeping their proportions.
    if (picture.isNull())
        return QImage();
    return picture.toImage().scaled(ImageAttachList::ThumbSide, ImageAttachList::ThumbSide, Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);
}

} // namespace

ImageAttachList::ImageAttachList(QWidget* parent)
    : QListWidget(parent)
{
    // The mouse handlers cast itemDelegate() to this type without a check, so another delegate
    // can't be set without changing them.
    setItemDelegate(new ImageAttachListItemDelegate(this));
    setAttribute(Qt::WA_MouseTracking);
    // Moves must arrive with no button held, or the cursor over a remove button wouldn't change.
    setMouseTracking(true);
    connect(this, &ImageAttachList::sig_Clicked, this, &ImageAttachList::OnClicked);
}

ImageAttachListItem* ImageAttachList::Tile(int row) const
{
    // The unchecked cast holds because AppendTile is given only ImageAttachListItem objects; any
    // other item put into the list would break it. A row out of range gives null.
    return static_cast<ImageAttachListItem*>(item(row));
}

bool ImageAttachList::SelectFiles()
{
    UserConfig* config = GetUserConfig();
    // Without a user config, or with no folder stored in it, the dialog starts in the pictures
    // folder. The new folder is stored only when the dialog is accepted.
    QString folder = config ? config->GetLastOpenDirPath() : QString();
    if (folder.isEmpty())
        folder = GetPicturesDir();
    FileDialog dialog(this, tr("Select Files"), DialogStartFolder(folder), tr("Files(*.*)"));
    dialog.setOptions(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (config)
        config->SetLastOpenDirPath(dialog.directory().absolutePath());
    AddFiles(dialog.selectedFiles());
    emit sig_NeedToAdjust();
    return true;
}

void ImageAttachList::ShowDuplicateNotice()
{
    MsgBox::InformationWithIcon(this, tr("notice"), tr("The same file already exists."), QMessageBox::Ok,
                                QMessageBox::NoButton, QPixmap());
}

void ImageAttachList::AddFiles(const QStringList& paths)
{
    bool duplicate = false;
    // Duplicates are gathered over the whole batch, so the user sees one notice however many there
    // are. No sig_NeedToAdjust is sent here; SelectFiles does that after the call.
    for (const QString& path : paths)
        AddFile(path, &duplicate);
    if (duplicate)
        ShowDuplicateNotice();
}

void ImageAttachList::AppendTile(ImageAttachListItem* tile)
{
    tile->setSizeHint(QSize(TileWidth, TileHeight));
    // The list owns the tile from here on.
    addItem(tile);
}

void ImageAttachList::AddFile(const QString& path, bool* duplicate)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    for (int row = 0; row < count(); ++row) {
        // Paths are compared as plain text. The duplicate pointer may be null when the caller
        // doesn't want to know.
        if (!Tile(row)->path_.isEmpty() && Tile(row)->path_ == path) {
            if (duplicate)
                *duplicate = true;
            return;
        }
    }
    auto* tile = new ImageAttachListItem;
    tile->type_ = FileTypeByExtension(path);
    tile->size_ = QFileInfo(path).size();
    tile->path_ = path;
    // Type 2 is shown by its own picture, every other type by the icon for its file type.
    tile->thumbnail_ = tile->type_ == 2 ? SquareThumbnail(LoadPixmap(path)) : IconThumbnail(path);
    AppendTile(tile);
}

bool ImageAttachList::AddCloudFiles(QVector<file_info>& files)
{
    PixPool* pool = PixPool::GetInstance();
    bool duplicate = false;
    for (const file_info& file : qAsConst(files)) {
        const thumbnail_info& t = file.thumbnail;
        QPixmap picture;
        // The 150 address is tried only for type 2 with an owner other than the all-ones value;
        // whatever has no picture after that tries the 300 one. If that fails too, the tile is
        // still added, with an empty thumbnail.
        if (file.type == 2 && file.owner != quint64(-1))
            picture = pool->GetCachedPixmap(PixPool::MakeThumbUrl(t.host, t.path, t.width, t.height, 150), true);
        if (picture.isNull())
            picture = pool->GetCachedPixmap(PixPool::MakeThumbUrl(t.host, t.path, t.width, t.height, 300), true);
        AddCloudFile(file, picture, &duplicate);
    }
    if (duplicate)
        ShowDuplicateNotice();
    emit sig_NeedToAdjust();
    return true;
}

void ImageAttachList::AddCloudFile(const file_info& file, const QPixmap& thumbnail, bool* duplicate)
{
    if (file.name.isEmpty() || file.id.isEmpty())
        return;
    for (int row = 0; row < count(); ++row) {
        // Identity is the id, so two cloud files of the same name can stand side by side. Empty
        // ids were turned away above, so a tile without an id can't match.
        if (Tile(row)->fileId_ == file.id) {
            if (duplicate)
                *duplicate = true;
            return;
        }
    }
    auto* tile = new ImageAttachListItem;
    // For a cloud file path_ holds just the name, not a path on disk.
    tile->path_ = file.name;
    tile->size_ = qint64(file.size);
    tile->type_ = file.type;
    tile->fileId_ = file.id;
    tile->owner_ = file.owner;
    tile->thumbnail_ = file.type == 2 ? SquareThumbnail(thumbnail) : IconThumbnail(file.name);
    AppendTile(tile);
}

int ImageAttachList::GetLocalFileCount() const
{
    int n = 0;
    for (int row = 0; row < count(); ++row)
        n += Tile(row)->IsLocal() ? 1 : 0;
    return n;
}

int ImageAttachList::GetCloudFileCount() const
{
    int n = 0;
    for (int row = 0; row < count(); ++row)
        n += Tile(row)->IsCloud() ? 1 : 0;
    return n;
}

QVector<ImageAttachListItem*> ImageAttachList::GetTypedItems() const
{
    // The pointers stay owned by the list and are valid only until their tile is removed.
    QVector<ImageAttachListItem*> tiles;
    for (int row = 0; row < count(); ++row) {
        if (Tile(row)->type_ != 0)
            tiles.append(Tile(row));
    }
    return tiles;
}

int ImageAttachList::AdjustHeight()
{
    // The layout must be current before visualItemRect is asked. An empty list, or a first tile
    // without a valid rectangle, gives 0.
    doItemsLayout();
    if (count() == 0)
        return 0;
    const QRect first = visualItemRect(item(0));
    if (!first.isValid())
        return 0;
    const int usable = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for the scroll bar is always set aside. With 400 usable and tiles 100 wide, 399 / 100
    // gives 3 per row; 7 tiles then need (7 + 2) / 3 = 3 rows, and at a height of 60 that makes 3
    // * 61 = 183. The minimum of 1 avoids a division by zero in a very narrow list.
    const int perRow = qMax(1, (usable - 1) / first.width());
    const int rows = (count() + perRow - 1) / perRow;
    return rows * (first.height() + 1);
}

void ImageAttachList::SetItemsState(bool cancel)
{
    for (int row = 0; row < count(); ++row) {
        // Tiles without an overlay give null and are passed over. Calling with false clears an
        // earlier request.
        if (auto* overlay = qobject_cast<AttachFilesTransferWidget*>(itemWidget(item(row))))
            overlay->cancelRequested_ = cancel;
    }
}

void ImageAttachList::UploadProgress(void* context, QString fileName, qint64 done, qint64 total, bool* cancel)
{
    Q_UNUSED(fileName);
    auto* overlay = static_cast<AttachFilesTransferWidget*>(context);
    // A report of 0 of 0 is dropped, since SetProgress would take it as finished and hide the bar.
    // The cancel flag is left untouched then, so a request goes out with the next real report.
    if (!overlay || (done == 0 && total == 0))
        return;
    overlay->SetProgress(done, total);
    if (cancel)
        *cancel = overlay->cancelRequested_;
}

void ImageAttachList::mousePressEvent(QMouseEvent* e)
{
    // No selection and no drags: the list only takes clicks on its remove buttons.
    pressPos_ = e->pos();
}

void ImageAttachList::mouseReleaseEvent(QMouseEvent* e)
{
    // Even one pixel of movement between press and release means no click.
    if (e->pos() == pressPos_)
        emit sig_Clicked(pressPos_);
}

void ImageAttachList::mouseMoveEvent(QMouseEvent* e)
{
    const QModelIndex index = indexAt(e->pos());
    const auto* delegate = static_cast<ImageAttachListItemDelegate*>(itemDelegate());
    const bool overRemove = index.isValid() && !Tile(index.row())->path_.isEmpty() &&
                            delegate->RemoveButtonRect(this, index).contains(e->pos());
    viewport()->setCursor(overRemove ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QListWidget::mouseMoveEvent(e);
}

void ImageAttachList::OnClicked(QPoint pt)
{
    const QModelIndex index = indexAt(pt);
    // While busy_ is set no tile can be removed.
    if (!index.isValid() || busy_)
        return;
    const auto* delegate = static_cast<ImageAttachListItemDelegate*>(itemDelegate());
    if (!delegate->RemoveButtonRect(this, index).contains(pt))
        return;
    // takeItem hands the tile to the caller, so it has to be deleted here. The signal follows, so
    // that its receivers count the tiles without it.
    delete takeItem(index.row());
    emit sig_NeedToAdjust();
}

void ImageAttachList::paintEvent(QPaintEvent* e)
{
    {
        // The inner block ends this painter before the base class opens its own on the same
        // viewport; two active painters on one widget aren't allowed.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), EmptyFill);
        if (count() == 0)
            DrawTextInRect(&painter, viewport()->rect(), Qt::AlignCenter,
                           tr("There are no attachments.\nPress the button below and attach a file."), 9, false,
                           Qt::gray, false, false, 0);
    }
    QListWidget::paintEvent(e);
}

void ImageAttachList::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    // A new width changes how many tiles fit in a row, and with it the height AdjustHeight
    // returns.
    doItemsLayout();
    emit sig_NeedToAdjust();
}
