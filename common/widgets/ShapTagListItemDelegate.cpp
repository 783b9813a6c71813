#include "ShapTagListItemDelegate.h"

#include "DrawingHelpers.h"
#include "EmojiText.h"
#include "ShapTagListItem.h"
#include "ShapTagListWidget.h"
#include "ShapTagWidget.h"
#include "TagRowPainting.h"
#include "TextMeasure.h"

#include "common/session/TeamPool.h"

#include <QPainter>

namespace {

const QColor RowLine(233, 233, 233);
const QColor TextColour(26, 28, 32);
const QColor GroupColour(150, 150, 150);
constexpr int EmojiSide = 18;

} // namespace

QSize ShapTagListItemDelegate::ListContentSize(const QListWidget* list)
{
    return TagListContentSize(list, ShapTagWidget::RowHeight);
}

QSize ShapTagListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return TagRowSizeHint(option, index, ShapTagWidget::RowHeight);
}

void ShapTagListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const auto* list = qobject_cast<const ShapTagListWidget*>(option.widget);
    const auto* row = list ? dynamic_cast<const ShapTagListItem*>(list->item(index.row())) : nullptr;
    if (!row)
        return;
    const QRect r = option.rect;
    const QString hint = list->teamIndex == 0
                             ? ShapTagWidget::tr("If you select a group Feeds\nYou can use the tagging feature.")
                             : QString();
    PaintTagRowFrame(painter, option, index, RowLine, hint);
    if (!hint.isEmpty())
        return;
    const QRect number = DrawTextInRect(painter, r.translated(12, 12), Qt::AlignLeft | Qt::AlignTop,
                                        QStringLiteral("#%1").arg(row->feed), 9, true, TextColour, false, true, 0);
    const user_info* author = TeamPool::GetInstance()->FindUser(list->teamIndex, row->user);
    const QString name =
        author ? author->name : TeamPool::GetInstance()->GetEmptyUserInfo(list->teamIndex, row->user, 0).name;
    const QRect authorRect = DrawTextInRect(painter, r.translated(number.right() + 6 - r.left(), 12),
                                            Qt::AlignLeft | Qt::AlignTop, name, 9, true, TextColour, false, true, 0);
    DrawTextInRect(painter,
                   QRect(QPoint(authorRect.right() + 6, authorRect.top()), QPoint(r.right() - 6, authorRect.bottom())),
                   Qt::AlignLeft | Qt::AlignBottom, row->groupname, 8, true, GroupColour, false, false, 0);
    QFont font = painter->font();
    font.setPointSize(9);
    font.setWeight(QFont::Bold);
    QString text = row->content;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = ElideTextWithFont(font, text, Qt::ElideRight, r.width() - 24);
    painter->save();
    DrawEmojiText(painter, QRect(QPoint(number.left(), number.bottom() + 7), r.bottomRight()), font, TextColour, text,
                  EmojiSide, EmojiSide, nullptr, true);
    painter->restore();
}
