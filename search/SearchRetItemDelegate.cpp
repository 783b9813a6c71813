/*
 * Gives search-hit rows their common frame and drawing pieces. The paint method checks the row,
 * fills it if asked, calls the subclass's DrawRow and adds the bottom line. DrawRow builds the row
 * from the protected helpers, passing the bounds returned by one on to the next. The searched word
 * is the state that changes between searches, and it affects only the highlighted content.
 */
#include "SearchRetItemDelegate.h"

#include "common/foundation/TimeFormat.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/ListItemColors.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// Part of the photo's cache key and not the drawn size, which comes from the target rectangle.
constexpr int kPhotoSize = 150;
const QColor kAccent(0, 168, 255);
const QColor kLine(219, 219, 219);
const QColor kHighlight(255, 222, 127);
} // namespace

SearchRetItemDelegate::SearchRetItemDelegate(QObject* parent, bool fillRow)
    : QStyledItemDelegate(parent)
    , defaultPhoto_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
    , teamLabel_(LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_gray.png"), 0, 0, 0, 0))
    , fillRow_(fillRow)
{}

QListWidgetItem* SearchRetItemDelegate::ItemAt(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The painter works only in a QListWidget; for any other view the result is null and the row
    // stays unpainted.
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    if (!list || !index.isValid())
        return nullptr;
    return list->item(index.row());
}

QSize SearchRetItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.rect.isValid())
        return QSize(20, 20);
    if (!ItemAt(option, index))
        return QSize(-1, -1);
    // A row is as wide as the viewport: the rows are laid out again when the list is resized.
    return QSize(static_cast<const QListWidget*>(option.widget)->viewport()->width(), ScaleByDpi(97));
}

void SearchRetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.rect.isValid() || !ItemAt(option, index))
        return;
    // Must come before DrawRow, or the white would cover the selection and everything else in the
    // row.
    if (fillRow_)
        painter->fillRect(option.rect, Qt::white);
    DrawRow(painter, option, index);
    // Drawn last so that row content cannot cover the line; the saved state keeps its pen from
    // leaking into the next row.
    painter->save();
    painter->setPen(kLine);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

void SearchRetItemDelegate::DrawSelection(QPainter* painter, const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Selected))
        return;
    const QRect& r = option.rect;
    painter->fillRect(r, ItemHighlightColor);
    // Both corners belong to the rectangle, so left to left + 2 makes a bar 3 pixels wide,
    // whatever the DPI.
    painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.left() + 2, r.bottom())), kAccent);
}

QRect SearchRetItemDelegate::DrawMember(QPainter* painter, const QStyleOptionViewItem& option, const QRect& photo,
                                        quint64 team, quint64 user, bool smoothPhoto, bool elideName) const
{
    // The selection fills the whole row, so it has to be painted before the photo and the name.
    DrawSelection(painter, option);
    DrawPhoto(painter, photo, team, user, smoothPhoto);
    const QRect name(QPoint(photo.right() + ScaleByDpi(10), option.rect.top() + ScaleByDpi(10)),
                     QPoint(option.rect.right(), photo.bottom()));
    return DrawTextInRect(painter, name, Qt::AlignLeft | Qt::AlignTop, TeamPool::GetInstance()->GetUserName(team, user),
                          9, true, Qt::black, elideName, true, 0);
}

void SearchRetItemDelegate::DrawPhoto(QPainter* painter, const QRect& rect, quint64 team, quint64 user,
                                      bool smooth) const
{
    PixPool* pool = PixPool::GetInstance();
    QPixmap photo = pool->GetCachedPixmap(pool->GetProfileThumbKey(team, user, kPhotoSize), true);
    // A cache miss falls back to the default photo. A cached one is cropped to the target's
    // proportions first, so drawing it into the rectangle does not distort it.
    photo = photo.isNull() ? defaultPhoto_ : CropPixmapToFill(photo, rect.width(), rect.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(rect);
    // The clip makes the photo round, and restore lifts it again for the texts that follow.
    painter->setClipPath(clip);
    painter->drawPixmap(rect, photo);
    painter->restore();
}

void SearchRetItemDelegate::DrawTextTimeAndTeam(QPainter* painter, const QRect& text, const QString& content,
                                                const QRect& timeArea, quint64 created, int timePoints, bool timeBold,
                                                int right, quint64 team) const
{
    // Measured in bold although only the matches are drawn bold, which leaves room for them. The
    // highlight searches the elided text, so a match beyond the cut is not shown.
    DrawHighlightedText(painter, text, ElideText(9, true, content, Qt::ElideRight, text.width()));
    const QRect time = DrawTextInRect(painter, timeArea, TextAlign, GetTimeText(qint64(created)), timePoints, timeBold,
                                      GreyText(), true, true, 0);
    DrawTeamLabel(painter, text, time, right, team);
}

void SearchRetItemDelegate::DrawTeamLabel(QPainter* painter, const QRect& text, const QRect& time, int right,
                                          quint64 team) const
{
    // With the time ending at 80, a text height of 17 and a scale of 1, the area runs from 88 to
    // 104. The -1 is there because QRect's bottom is its last row of pixels.
    const QRect area(QPoint(text.left() + ScaleByDpi(5), time.bottom() + ScaleByDpi(8)),
                     QPoint(right - ScaleByDpi(10), time.bottom() + ScaleByDpi(8) + text.height() - 1));
    const QString name = ElideText(8, false, TeamPool::GetInstance()->GetTeamName(team), Qt::ElideRight, area.width());
    // Measured after eliding, so the outline fits the name as it is drawn and not the full width
    // available.
    const QRect label = TextRect(8, false, area, Qt::AlignLeft | Qt::AlignTop, name);
    DrawSlicedPixmap(painter, ExpandRectForWindowFrame(label), teamLabel_, 10, 1, 10);
    DrawTextInRect(painter, label, Qt::AlignLeft | Qt::AlignTop, name, 8, false, QColor(165, 165, 165), false, false,
                   0);
}

void SearchRetItemDelegate::DrawHighlightedText(QPainter* painter, const QRect& rect, const QString& text) const
{
    QTextDocument document;
    QFont font = painter->font();
    font.setPointSize(9);
    document.setDefaultFont(font);
    document.setPlainText(text);
    ReplaceEmojiWithImages(&document, 16, 16);
    // Without this the default margin would shift the text away from the rectangle's corner.
    document.setDocumentMargin(0);
    document.setIndentWidth(0);
    document.setTextWidth(rect.width());

    if (!word_.isEmpty()) {
        QTextCharFormat mark;
        mark.setFontWeight(75);
        mark.setBackground(kHighlight);
        // The default search ignores case. Each further search starts at the end of the previous
        // match, so the loop moves forward and matches do not overlap: "aa" is marked once in
        // "aaa".
        QTextCursor found = document.find(word_);
        while (!found.isNull()) {
            found.mergeCharFormat(mark);
            found = document.find(word_, found);
        }
    }

    painter->save();
    // Set before the translation because rect is in the painter's untranslated coordinates. Text
    // that wraps to a second line is cut off here instead of running into the time below.
    painter->setClipRect(rect);
    painter->translate(rect.topLeft());
    document.drawContents(painter);
    painter->restore();
}
