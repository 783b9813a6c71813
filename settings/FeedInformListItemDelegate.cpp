/*
 * Paints and measures the notice rows of a QListWidget. From a model index it finds the list, then
 * the row's item, which is itself the notice record. Painting runs top to bottom: the sentence
 * answers the rect it took, the content line is placed below that, and the team label, group and
 * time below whichever came last. Measuring lays out the same sentence in the same text column and
 * adds fixed room for the rest, so the offsets used for painting and the sums in the row height
 * have to change together. The static rect functions hold the geometry shared by painting and hit
 * tests.
 */
#include "FeedInformListItemDelegate.h"

#include "FeedInformListItem.h"

#include "common/foundation/TimeFormat.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kPushIconName = QStringLiteral("ForcingPushIcon");
const QColor kGrey(150, 150, 150);
constexpr int ThumbnailSize = 150;
constexpr int EmojiSize = 16;

int AvatarSize()
{
    return ScaleByDpi(40);
}

QFont SizedFont(const QFont& base, int pointSize, int weight)
{
    QFont font(base);
    font.setPointSize(pointSize);
    font.setWeight(weight);
    return font;
}

// QListWidget's own model is a child of the widget, so the model's parent leads back to the list.
// An invalid index, or a model with another kind of parent, gives null, and callers check for
// that.
QListWidget* ListOf(const QModelIndex& index)
{
    return index.isValid() && index.model() ? qobject_cast<QListWidget*>(index.model()->parent()) : nullptr;
}

} // namespace

FeedInformListItemDelegate::FeedInformListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , defaultProfile_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
    , alarmIcon_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_alarm.png"), 17, 0, 16, 16))
    , closeButton_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close.png"), 0, 0, 0, 0))
    , labelFrame_(LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_gray.png"), 0, 0, 0, 0))
{
    // A parent that is a widget lends its font; with any other parent, or none, the application's
    // default font is the base.
    auto* widget = qobject_cast<QWidget*>(parent);
    const QFont base = widget ? widget->font() : QFont();
    boldFont_ = SizedFont(base, 9, 75);
    normalFont_ = SizedFont(base, 9, 50);
    smallFont_ = SizedFont(base, 8, 50);
}

// The button's size is read once and kept for later calls. With a row ending at x = 299 and a
// button 12 wide, the left edge is 299 - 12 - 8 = 279, to the right of the text column, which ends
// at 269.
QRect FeedInformListItemDelegate::DeleteButtonRect(const QRect& rowRect)
{
    static const QSize closeSize = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close.png"), 0, 0, 0, 0).size();
    return QRect(QPoint(rowRect.right() - closeSize.width() - 8, rowRect.top() + 10), closeSize);
}

// Takes the row's place from the list itself, so the result is in viewport coordinates and follows
// scrolling. An index without a list gives an empty rect.
QRect FeedInformListItemDelegate::ProfileRect(const QModelIndex& index)
{
    QListWidget* list = ListOf(index);
    if (!list)
        return QRect();
    const QRect visual = list->visualRect(index);
    return QRect(visual.left() + 10, visual.top() + 10, AvatarSize(), AvatarSize());
}

// The column between the avatar and the close button. At a scale of 1 and a row 300 wide it runs
// from 40 + 20 = 60 to 299 - 30 = 269, both included, so it is 210 wide.
QRect FeedInformListItemDelegate::TextRect(const QRect& rowRect)
{
    return QRect(QPoint(AvatarSize() + 20, rowRect.top() + 10), QPoint(rowRect.right() - 30, rowRect.bottom() - 8));
}

// Used for both painting and measuring, so that both wrap the sentence by the same rules. The text
// is set and coloured first; the icon's placeholder goes in front afterwards and shifts the
// sentence by two characters, the image and a space.
void FeedInformListItemDelegate::PrepareDocument(QTextDocument* document, const QFont& font, bool push,
                                                 const QString& sentence)
{
    document->setPlainText(sentence);
    document->setDocumentMargin(0);
    document->setIndentWidth(0);
    document->setDefaultFont(font);
    QTextOption option = document->defaultTextOption();
    // Words stay whole; only a word longer than the line is broken.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(Qt::black);
    cursor.mergeCharFormat(black);
    if (!push)
        return;
    // Room for the alarm icon, which is drawn over it at its own size.
    static const QSize iconSize(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_alarm.png"), 17, 0, 16, 16).size());
    QPixmap blank(iconSize);
    blank.fill(Qt::transparent);
    // The placeholder is found by name, so the resource has to be registered under the same name
    // that insertImage gets. PaintPushIcon looks for that name too.
    document->addResource(QTextDocument::ImageResource, QUrl(kPushIconName), blank);
    QTextCursor start(document);
    start.insertImage(kPushIconName);
    start.insertText(QStringLiteral(" "));
}

// Changes the first match only, and the search ignores case. Empty text, such as the "others" part
// of a notice that isn't merged, leaves the document as it is.
void FeedInformListItemDelegate::BoldText(QTextDocument* document, const QString& text)
{
    if (text.isEmpty())
        return;
    QTextCursor found = document->find(text);
    if (found.isNull())
        return;
    QTextCharFormat bold;
    bold.setFontWeight(75);
    found.mergeCharFormat(bold);
}

const FeedInformListItem* FeedInformListItemDelegate::ItemAt(const QModelIndex& index) const
{
    QListWidget* list = ListOf(index);
    return list ? dynamic_cast<const FeedInformListItem*>(list->item(index.row())) : nullptr;
}

// An index without a notice item behind it paints nothing at all. The three text steps must keep
// their order, since each needs the rect answered by the one before.
void FeedInformListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const QRect row = option.rect;
    if (!option.widget || !row.isValid() || !index.isValid() || !index.model())
        return;
    const FeedInformListItem* item = ItemAt(index);
    if (!item)
        return;
    const noti_info& info = *item;
    painter->fillRect(row, info.status == 2 ? QColor(Qt::white) : QColor(235, 235, 235));
    PaintAvatar(painter, ProfileRect(index), info);

    const QRect text = TextRect(row);
    const QRect sentence = PaintSentence(painter, text, info);
    const QRect content = PaintContentLine(painter, text, sentence, info);
    PaintTeamGroupTime(painter, text, content, info);

    // The cursor is asked for at paint time; either this test or the style's hover flag is enough
    // to show the button.
    const QPoint mouse = option.widget->mapFromGlobal(QCursor::pos());
    if (row.contains(mouse) || (option.state & QStyle::State_MouseOver))
        painter->drawPixmap(DeleteButtonRect(row).topLeft(), closeButton_);
    painter->setPen(QColor(233, 233, 233));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
}

// Looks only at pictures the pool hands out under the key made of team, user and thumbnail size.
// The clip to a circle is undone by restore(), or the text painted next would be cut off by it.
void FeedInformListItemDelegate::PaintAvatar(QPainter* painter, const QRect& avatar, const noti_info& info) const
{
    PixPool* pool = PixPool::GetInstance();
    QPixmap picture = pool->GetCachedPixmap(pool->GetProfileThumbKey(info.team, info.user, ThumbnailSize), true);
    picture = picture.isNull() ? defaultProfile_ : CropPixmapToFill(picture, avatar.width(), avatar.height());
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(avatar));
    painter->setClipPath(circle);
    painter->drawPixmap(avatar, picture);
    painter->restore();
}

// The names are made bold before the document is drawn and measured, because bold text can wrap
// differently. The rect returned starts at the text area's corner and has the laid-out size, not
// the height of the whole area.
QRect FeedInformListItemDelegate::PaintSentence(QPainter* painter, const QRect& textRect, const noti_info& info) const
{
    QTextDocument document;
    PrepareDocument(&document, normalFont_, info.push, MakeSentence(info));
    document.setTextWidth(textRect.width());
    BoldText(&document, FindUserOrEmpty(info.team, info.user).name);
    BoldText(&document, info.groupname);
    BoldText(&document, OthersText(info));
    // The sentence of type 8 quotes the content as a name, so it is made bold like the others.
    if (info.type == 8)
        BoldText(&document, info.content);
    painter->save();
    painter->translate(textRect.topLeft());
    document.drawContents(painter);
    painter->restore();
    if (info.push)
        PaintPushIcon(painter, &document, textRect.topLeft());
    return QRect(textRect.topLeft(), document.size().toSize());
}

// Walks the first block for the placeholder image, which stands at the very start of the text, and
// draws the real icon at its place. Document coordinates are moved by origin to reach the
// painter's.
void FeedInformListItemDelegate::PaintPushIcon(QPainter* painter, QTextDocument* document, const QPoint& origin) const
{
    for (auto it = document->firstBlock().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isImageFormat() || format.toImageFormat().name() != kPushIconName)
            continue;
        QTextCursor cursor(document);
        cursor.setPosition(fragment.position());
        const QRectF at = QRectF(CursorRectInDocument(document, cursor)).translated(origin);
        const int left = int(at.x());
        // Centres the icon on the placeholder's line, two pixels lower. With the line at y = 10
        // and 16 high and an icon 16 high: 10 + 8 - 15 / 2 + 2 = 13, the division being a
        // whole-number one.
        const int top = int(at.y() + at.height() * 0.5 - (alarmIcon_.height() - 1) / 2 + 2.0);
        painter->drawPixmap(left, top, alarmIcon_);
        return;
    }
}

QRect FeedInformListItemDelegate::PaintContentLine(QPainter* painter, const QRect& textRect, const QRect& sentenceRect,
                                                   const noti_info& info) const
{
    // Handing the sentence's rect back moves the team label up into the place of the missing line.
    if (!HasContentLine(info.type))
        return sentenceRect;
    // With a sentence at y = 10 and 14 high, bottom() is 23, so the line starts at 28. At a scale
    // of 1 it ends at 47, and the team name starts at 47 + 11 = 58.
    const QRect line(textRect.left(), sentenceRect.bottom() + 5, textRect.width(), ScaleByDpi(20));
    QString text = ElideTextWithFont(smallFont_, info.content, Qt::ElideRight, textRect.width());
    // The service cut the text: say so, unless the elision already does.
    if (text == info.content && info.shortened)
        text += QStringLiteral("...");
    DrawEmojiTextWrapped(painter, line, smallFont_, QColor(112, 112, 112), text, EmojiSize, EmojiSize);
    return line;
}

// The team name has to be drawn first: the rect it took sets the size of the frame, and the frame
// places the group to its right and the time below it. A team the pool doesn't know gives an empty
// name.
void FeedInformListItemDelegate::PaintTeamGroupTime(QPainter* painter, const QRect& textRect, const QRect& above,
                                                    const noti_info& info) const
{
    const team_info* team = TeamPool::GetInstance()->FindTeam(info.team);
    const QRect nameArea(textRect.left() + 7, above.bottom() + 11, textRect.right() - textRect.left() - 7,
                         textRect.height());
    const QRect name = DrawTextWithFont(painter, nameArea, Qt::AlignLeft | Qt::AlignTop, team ? team->name : QString(),
                                        smallFont_, kGrey, true, true, 0);
    const QRect frame = ExpandRectForWindowFrame(name);
    DrawSlicedPixmap(painter, frame, labelFrame_, 10, 1, 10);
    const QRect group(QPoint(frame.right() + 7, name.top()), QPoint(textRect.right(), name.bottom()));
    DrawTextInRect(painter, group, Qt::AlignLeft | Qt::AlignTop, info.groupname, 8, false, kGrey, true, false, 0);
    const QRect time(QPoint(frame.left(), frame.bottom() + 5), textRect.size());
    DrawTextInRect(painter, time, Qt::AlignLeft | Qt::AlignTop, GetTimeText(qint64(info.created)), 8, false, kGrey,
                   false, false, 0);
}

// Without a valid rect the answer is a small fixed size; with a hidden list or no notice item it
// is an invalid size. Otherwise only the height is set and the width stays -1.
QSize FeedInformListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.rect.isValid())
        return QSize(20, 20);
    QListWidget* list = ListOf(index);
    const FeedInformListItem* item = ItemAt(index);
    if (!list || !list->isVisible() || !item)
        return QSize(-1, -1);
    // The width comes from the viewport, not from option.rect, so the sentence wraps at the
    // current width of the list.
    const QRect text = TextRect(list->viewport()->rect());
    QTextDocument document;
    // Measured wholly in the heavier font, although only the names are painted bold.
    PrepareDocument(&document, boldFont_, item->push, MakeSentence(*item));
    document.setTextWidth(text.width());
    const int h = int(document.size().height());
    const int f = QFontMetrics(smallFont_).height();
    // With h = 14 and f = 12, a row with a content line is 14 + 36 + 42 = 92 high and one without
    // is 14 + 24 + 37 = 75. The cast is needed because type is also a member function of
    // QListWidgetItem.
    return QSize(-1, HasContentLine(static_cast<const noti_info&>(*item).type) ? h + 3 * f + 42 : h + 2 * f + 37);
}
