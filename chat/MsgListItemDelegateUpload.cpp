/*
 * Sizes and paints the rows of a file or picture being sent, places their cancel mark and takes in
 * progress. OnUploadProgress stores the counts in a ChatUploadState and asks the view to repaint;
 * painting then reads uploadState_, whose rowId tells which row is the running one. Sizing and
 * painting draw on the same record and helpers, so a changed measure has to change in both.
 */
#include "MsgListItemDelegate.h"

#include "MsgListModel.h"
#include "common/foundation/TimeFormat.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/TextMeasure.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kBarBack(219, 219, 219);
const QColor kBarFill(0, 168, 255);
constexpr int kBarWidth = 50;

QRect NameBounds(const QString& name)
{
    return TextRect(9, true, QRect(), Qt::AlignLeft | Qt::AlignTop, name);
}

QRect SizeBounds(const QString& size)
{
    return TextRect(8, false, QRect(), Qt::AlignLeft | Qt::AlignTop, size);
}

// The upload row carries the local file's name and size, read once when the row was made.
QString LocalName(const msg_info& m)
{
    return m.file.name;
}

QString LocalSize(const msg_info& m)
{
    return FormatFileSize(qint64(m.file.size));
}

QPixmap Preview(const msg_info& m)
{
    return PixPool::GetInstance()->GetImage(LocalName(m));
}

// The bar left of the bubble, 50 x 3.
QRect BarRect(const QRect& bubble)
{
    // Both corners belong to the rectangle: a bubble with left 200 and bottom 100 gets columns 146
    // to 195 and rows 88 to 90, four pixels short of the bubble.
    return QRect(QPoint(bubble.left() - 54, bubble.bottom() - 12), QPoint(bubble.left() - 5, bubble.bottom() - 10));
}

} // namespace

bool MsgListItemDelegate::IsCurrentUpload(const msg_info& m) const
{
    // A rowId of 0 stands for no upload, so a record whose msg is 0 never matches.
    return uploadState_ && uploadState_->rowId != 0 && qint64(m.msg) == uploadState_->rowId;
}

QSize MsgListItemDelegate::UploadBubbleSize(const msg_info& m) const
{
    if (LocalName(m).isEmpty())
        return QSize();
    const Margins mg = MarginsOf(m);
    if (m.type == RowUploadImage) {
        const QPixmap preview = Preview(m);
        if (preview.isNull())
            return QSize(fileIcon_.width() + mg.left + mg.right, fileIcon_.height() + mg.top + mg.bottom);
        return FitPicture(preview.size());
    }
    const QRect name = NameBounds(LocalName(m));
    const QRect size = SizeBounds(LocalSize(m));
    const int content = std::max(name.width(), size.width());
    return QSize(content + fileIcon_.width() + mg.left + mg.right + 9, name.height() + size.height() + 24);
}

QSize MsgListItemDelegate::UploadSizeHint(const msg_info& m, int width) const
{
    if (LocalName(m).isEmpty())
        return QSize(-1, -1);
    if (m.type == RowUploadImage) {
        const QPixmap preview = Preview(m);
        return QSize(width, preview.isNull() ? fileIcon_.height() + 37 : FitPicture(preview.size()).height() + 15);
    }
    // The hint is the height from UploadBubbleSize plus 15 pixels of row spacing, here 24 + 15 =
    // 39; the two must change together.
    return QSize(width, NameBounds(LocalName(m)).height() + SizeBounds(LocalSize(m)).height() + 39);
}

QRect MsgListItemDelegate::CancelMarkRect(const QModelIndex& index) const
{
    RowGeometry g;
    // The view's hover and click tests use this rectangle too, and a null one contains no point,
    // so only the running upload can be cancelled.
    if (!Geometry(index, g) || g.bubble.isNull() || !IsCurrentUpload(g.message))
        return QRect();
    const QRect bar = BarRect(g.bubble);
    QRect mark(QPoint(0, (bar.top() + bar.bottom()) / 2 - cancelMark_.height() / 2), cancelMark_.size());
    // The bar begins at left - 54, so this leaves four pixels between mark and bar.
    mark.moveRight(g.bubble.left() - 59);
    return mark;
}

void MsgListItemDelegate::PaintUploadRow(QPainter* p, const RowGeometry& g) const
{
    if (g.bubble.isNull())
        return;
    const QPixmap preview = g.message.type == RowUploadImage ? Preview(g.message) : QPixmap();
    if (!preview.isNull()) {
        // Without the restore, the rounded clip would also cut off the bar and the mark, which lie
        // outside the bubble.
        p->save();
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(g.bubble), 4, 4);
        p->setClipPath(rounded);
        p->drawPixmap(g.bubble, MakeThumbnail(preview));
        p->restore();
    } else {
        PaintBubble(p, g);
        if (g.message.type == RowUploadImage)
            p->drawPixmap(g.bubble.left() + g.margins.left, g.bubble.top() + g.margins.top, fileIcon_);
        else
            PaintFileBody(p, g, fileIcon_, LocalName(g.message), LocalSize(g.message));
    }
    const QRect bar = BarRect(g.bubble);
    p->fillRect(bar, kBarBack);
    // A row whose file is stored already waits only for its message: its bar is full.
    int percent = 100;
    if (IsCurrentUpload(g.message)) {
        const qint64 total = uploadState_->total;
        // 5 bytes of 1000 give 0 percent, raised to 1 so that a started upload shows; an unknown
        // total gives 0 and no fill.
        percent = total > 0 ? int(std::max<qint64>(1, std::min<qint64>(100, uploadState_->done * 100 / total))) : 0;
    }
    // At 100 percent left + 50 is one column past the inclusive right edge, hence the limit.
    if (percent > 0)
        p->fillRect(
            QRect(bar.topLeft(), QPoint(std::min(bar.left() + kBarWidth * percent / 100, bar.right()), bar.bottom())),
            kBarFill);
    const QRect mark = CancelMarkRect(g.index);
    if (!mark.isNull())
        p->drawPixmap(mark.topLeft(), cancelMark_);
}

void MsgListItemDelegate::OnUploadProgress(void* context, QString fileName, qint64 done, qint64 total, bool* cancel)
{
    Q_UNUSED(fileName)
    auto* state = static_cast<ChatUploadState*>(context);
    if (!state || !state->row.isValid())
        return;
    // Cancelling is cooperative: the flag set on the state is handed to the sender at its next
    // progress call, and the counts stay as they were.
    if (state->cancel) {
        if (cancel)
            *cancel = true;
        return;
    }
    state->done = done;
    state->total = total;
    if (done == 0 && total == 0)
        return;
    // This relies on the model being a child of its view; with another parent the counts are
    // stored but nothing repaints.
    if (auto* view = qobject_cast<QAbstractItemView*>(state->row.model()->parent()))
        view->viewport()->update();
    if (cancel)
        *cancel = state->cancel;
}
