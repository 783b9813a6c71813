#include "FeedGroupUserListItemDelegate.h"

#include "FeedGroupMembers.h"
#include "FeedGroupUserListItem.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QListWidget>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kPictureSide = 40;
constexpr int kRowHeight = 50;
const QColor kHovered(218, 240, 255);
const QColor kMatch(0, 168, 255);

const QListWidget* ListOf(const QObject* delegate)
{
    return qobject_cast<const QListWidget*>(delegate->parent());
}

const FeedGroupUserListItem* RowOf(const QListWidget* list, const QModelIndex& index)
{
    return list && index.isValid() ? dynamic_cast<const FeedGroupUserListItem*>(list->item(index.row())) : nullptr;
}

} // namespace

FeedGroupUserListItemDelegate::FeedGroupUserListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , defaultPicture_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
    , myselfLabel_(LoadPixmapRect(QStringLiteral(":/Norvane/image/bg_label_green.png"), 0, 0, 0, 0))
    , adminLabel_(LoadPixmapRect(QStringLiteral(":/Norvane/image/bg_label_blue.png"), 0, 0, 0, 0))
{}

QRect FeedGroupUserListItemDelegate::IconRect(const QModelIndex& index) const
{
    const QListWidget* list = ListOf(this);
    const FeedGroupUserListItem* row = RowOf(list, index);
    if (!row || row->kind == FeedGroupUserListItem::NoPicture)
        return QRect();
    const QRect r = list->visualItemRect(list->item(index.row()));
    if (r.isEmpty())
        return QRect();
    const int side = ScaleByDpi(kPictureSide);
    return QRect(r.left() + 10, r.center().y() - side / 2, side, side);
}

QSize FeedGroupUserListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QListWidget* list = ListOf(this);
    if (!RowOf(list, index) || !option.rect.isValid())
        return QSize(-1, -1);
    return QSize(list->viewport()->width(), ScaleByDpi(kRowHeight));
}

void FeedGroupUserListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const QListWidget* list = qobject_cast<const QListWidget*>(option.widget);
    const FeedGroupUserListItem* row = RowOf(list, index);
    if (!row || !option.rect.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect r = option.rect;
    painter->fillRect(r, option.state & QStyle::State_MouseOver ? kHovered : QColor(Qt::white));
    const QRect picture = IconRect(index);
    if (!picture.isNull())
        PaintRoundPicture(painter, picture, row->team, row->user, defaultPicture_);
    const int textLeft = (picture.isNull() ? r.left() : picture.right()) + 10;

    const QRect nameExtent =
        PaintName(painter, QRect(QPoint(textLeft, r.top() + 7), QPoint(r.right(), r.center().y())), row->name);
    const bool self = row->kind == FeedGroupUserListItem::SelfMember || row->kind == FeedGroupUserListItem::SelfAdmin;
    const bool admin = row->kind == FeedGroupUserListItem::OtherAdmin || row->kind == FeedGroupUserListItem::SelfAdmin;
    int labelLeft = nameExtent.right() + 10;
    if (self)
        labelLeft = PaintLabel(painter, labelLeft, nameExtent, tr("myself"), myselfLabel_).right() + 6;
    if (admin)
        PaintLabel(painter, labelLeft, nameExtent, tr("admin"), adminLabel_);

    // Down to the row's bottom: a 9-point line is taller than the 10 pixels above the row's last 10.
    DrawTextInRect(painter, QRect(QPoint(textLeft, r.center().y() + 5), QPoint(r.right(), r.bottom() - 2)),
                   Qt::AlignLeft | Qt::AlignTop, row->department, 9, false, QColor(150, 150, 150), true, false, 0);
}

// A name that holds the search word as typed gets its first match, found without regard to case, in
// blue. The name is laid out as plain text: a member's name is never markup.
QRect FeedGroupUserListItemDelegate::PaintName(QPainter* painter, const QRect& rect, const QString& name) const
{
    if (searchText.isEmpty() || !name.contains(searchText)) {
        return DrawTextInRect(painter, rect, Qt::AlignLeft | Qt::AlignTop, name, 9, true, Qt::black, false, true, 0);
    }
    QFont font = painter->font();
    font.setPointSize(9);
    font.setWeight(75);
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setPlainText(name);
    QTextCursor match = document.find(searchText);
    if (!match.isNull()) {
        QTextCharFormat blue;
        blue.setForeground(kMatch);
        match.mergeCharFormat(blue);
    }
    painter->save();
    painter->translate(rect.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(painter, context);
    painter->restore();
    painter->save();
    painter->setFont(font);
    const QRect extent = painter->boundingRect(rect, Qt::AlignLeft | Qt::AlignTop, name);
    painter->restore();
    return extent;
}

QRect FeedGroupUserListItemDelegate::PaintLabel(QPainter* painter, int left, const QRect& nameExtent,
                                                const QString& text, const QPixmap& background) const
{
    QFont font = painter->font();
    font.setPointSize(8);
    font.setWeight(50);
    const int width = QFontMetrics(font).horizontalAdvance(text) + 10;
    const QRect label(QPoint(left, nameExtent.center().y() - background.height() / 2),
                      QPoint(left + width - 1, nameExtent.bottom()));
    DrawSlicedPixmap(painter, label, background, 2, 1, 1);
    DrawTextWithFont(painter, label.adjusted(0, 0, 0, -2), Qt::AlignCenter, text, font, Qt::white, false, false, 0);
    return label;
}
