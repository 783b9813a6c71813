/*
 * Sizes, places and paints the rows of the chat list and tells where their parts lie. Geometry is
 * the centre: it turns an index into the row's sender, bubble and margins, and both painting and
 * the rectangle queries start from it, so what is drawn and what is reported agree. sizeHint adds
 * up heights on its own and has to stay in step with those places. Text goes through cache_, first
 * as a plain measure that fixes the bubble's size, then as a full layout at the bubble's inner
 * width; a change of font or keyword makes both stale.
 */
#include "MsgListItemDelegate.h"

#include "MsgListModel.h"
#include "MsgRowText.h"
#include "common/session/SessionStore.h"

#include "common/foundation/LinkText.h"
#include "common/foundation/MarkupText.h"
#include "common/foundation/TimeFormat.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int kOwnGap = 10;         // between the member's bubbles and the row's right edge
constexpr int kBubbleReserve = 140; // the widest bubble leaves this much of the viewport
constexpr int kFooterHeight = 32;
constexpr int kAvatarSize = 43;
// Upper limit for both sides of a picture, before DPI scaling.
constexpr int kThumbSize = 300;
constexpr int kCornerWidth = 19; // the bubble pictures' unscaled corners
constexpr int kCornerHeight = 14;

const QColor kNameColour(102, 102, 102);
const QColor kTimeColour(173, 173, 173);
const QColor kCountColour(0, 168, 255);
const QColor kLineColour(150, 150, 150);
const QColor kDatePill(204, 204, 204);
const QColor kFooterText(53, 62, 77);
const QColor kOwnFooterPen(188, 226, 252);
const QColor kOtherFooterPen(229, 229, 229);
const QColor kFileSizeColour(125, 130, 136);
const QColor kOverlay(0, 0, 0, 50);
const QColor kSelectionBack(0, 0, 255, 128);
const QColor kKeywordBack(255, 222, 127);

// Inside the class the name TextRect means the member that takes an index, so the methods reach
// the free measuring function through this wrapper.
QRect Bounding(int pointSize, bool bold, const QRect& rect, int flags, const QString& text)
{
    return TextRect(pointSize, bold, rect, flags, text);
}

// The bubble picture stretched over size: corners unscaled, edges and centre repeated from the
// slices beside the corners.
QPixmap NineSlice(const QPixmap& source, const QSize& size)
{
    QPixmap out(size);
    out.fill(Qt::transparent);
    // A missing picture gives a transparent pixmap of the asked size, so the text is still drawn,
    // only without a bubble behind it.
    if (source.isNull() || size.isEmpty())
        return out;
    // Half the size is the limit, so opposite corners never overlap: at 30 pixels wide each corner
    // takes 15 instead of 19.
    const int cw = std::min(kCornerWidth, size.width() / 2);
    const int ch = std::min(kCornerHeight, size.height() / 2);
    const int sw = source.width();
    const int sh = source.height();
    const int w = size.width();
    const int h = size.height();
    QPainter p(&out);
    p.drawPixmap(QRect(0, 0, cw, ch), source, QRect(0, 0, cw, ch));
    p.drawPixmap(QRect(w - cw, 0, cw, ch), source, QRect(sw - cw, 0, cw, ch));
    p.drawPixmap(QRect(0, h - ch, cw, ch), source, QRect(0, sh - ch, cw, ch));
    p.drawPixmap(QRect(w - cw, h - ch, cw, ch), source, QRect(sw - cw, sh - ch, cw, ch));
    // One row or column of the source, taken at the corner's edge, is stretched along each side,
    // and a single pixel fills the centre. At 100 x 60 the corners are 19 x 14 and the centre is
    // 62 x 32.
    p.drawPixmap(QRect(0, ch, cw, h - 2 * ch), source, QRect(0, ch, cw, 1));
    p.drawPixmap(QRect(w - cw, ch, cw, h - 2 * ch), source, QRect(sw - cw, ch, cw, 1));
    p.drawPixmap(QRect(cw, 0, w - 2 * cw, ch), source, QRect(cw - 1, 0, 1, ch));
    p.drawPixmap(QRect(cw, h - ch, w - 2 * cw, ch), source, QRect(cw - 1, sh - ch, 1, ch));
    p.drawPixmap(QRect(cw, ch, w - 2 * cw, h - 2 * ch), source, QRect(cw - 1, ch, 1, 1));
    return out;
}

// Whether the document's layout holds only at the width it was made at: a paragraph broken into
// lines, or one ending in white space (counted in its width only where it fits).
bool IsWidthBound(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if ((block.layout() && block.layout()->lineCount() > 1) || (!text.isEmpty() && text.back().isSpace()))
            return true;
    }
    return false;
}

// Counts lines after wrapping, so the document must have been laid out; the result is at least
// one, even for an empty text.
int LineCount(const QTextDocument& document)
{
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return std::max(1, lines);
}

// The kinds whose bubble holds laid-out text. A failed upload is one of them, while RowUploadFile
// and RowUploadImage have a bubble size and a paint method of their own.
bool IsTextKind(int type)
{
    return type == MsgText || type == RowSending || type == RowSendFailed || type == RowUploadFailed;
}

// File type 3 is painted like type 2 but with the video mark on top. A file that is neither this
// nor IsPlainFile gets no bubble and an invalid size hint.
bool IsPictureFile(const msg_info& m)
{
    return m.type == MsgFile && (m.file.type == 2 || m.file.type == 3);
}

bool IsPlainFile(const msg_info& m)
{
    return m.type == MsgFile && m.file.type == 1;
}

// An owner of all ones marks a deleted file; its row stays, with an error icon and a notice in
// place of the two save labels.
bool FileIsGone(const msg_info& m)
{
    return m.file.owner == kAllOnesId;
}

// A line of one rule character over and over ("====") is a rule: one wider than the text's
// width is shortened to fit, rather than wrapped onto lines of its own.
void FitRulesToWidth(QTextDocument* document, int width)
{
    const QFontMetrics metrics(document->defaultFont());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // The length test comes first because front() needs a non-empty string.
        if (text.size() < 2 || !QStringLiteral("=-_*~#").contains(text.front()) ||
            text.count(text.front()) != text.size())
            continue;
        const int glyph = std::max(1, metrics.horizontalAdvance(text.front()));
        // One glyph is kept back as slack. With a width of 200 and glyphs of 7, 200 / 7 - 1 = 27
        // characters stay of a rule of 40.
        const int fitting = std::max(1, width / glyph - 1);
        if (text.size() <= fitting)
            continue;
        // Only characters inside the block are removed, never the block itself, so the walk over
        // the blocks stays valid.
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + fitting);
        cursor.setPosition(block.position() + text.size(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace

// The pictures are loaded once here and reused by the paint methods. The two bubble pictures also
// set the smallest size of a text bubble.
MsgListItemDelegate::MsgListItemDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , view_(view)
    , loading_(ShrinkPixmapToFit(LoadPixmap(QStringLiteral(":/Norvane/image/loading.png")), QSize(20, 20)))
    , ownBubble_(LoadPixmap(QStringLiteral(":/Norvane/image/bg_chat_blue.png")))
    , otherBubble_(LoadPixmap(QStringLiteral(":/Norvane/image/bg_chat_white.png")))
    , defaultAvatar_(LoadPixmap(QString::fromLatin1(PixPool::DefaultProfilePicture)))
    , fileIcon_(LoadPixmap(QStringLiteral(":/Norvane/image/icon_chat_file.png")))
    , fileErrorIcon_(LoadPixmap(QStringLiteral(":/Norvane/image/icon_chat_file_error.png")))
    , sendingMark_(LoadPixmap(QStringLiteral(":/Norvane/image/icon_chat_loading.png")))
    , errorMark_(LoadPixmap(QStringLiteral(":/Norvane/image/icon_error.png")))
    , cancelMark_(LoadPixmap(QStringLiteral(":/Norvane/image/btn_close_circle.png")))
{}

bool MsgListItemDelegate::IsOwn(const msg_info& m) const
{
    return m.user == SessionStore::GetInstance()->GetMyUserIndex();
}

// A negative type counts as the member's own, whatever its user field holds. Geometry and
// TextBubbleSize apply the same test, so margins, side and bubble picture agree.
MsgListItemDelegate::Margins MsgListItemDelegate::MarginsOf(const msg_info& m) const
{
    return IsOwn(m) || m.type < 0 ? Margins{11, 11, 14, 11} : Margins{14, 11, 11, 11};
}

// A viewport of 600 allows a bubble of 460. Text wraps by this width, so resizing the view can
// change row heights too.
int MsgListItemDelegate::MaxBubbleWidth() const
{
    return view_->viewport()->width() - kBubbleReserve;
}

// In viewport coordinates, so this and the places Geometry derives from it hold only until the
// view scrolls or lays out again.
QRect MsgListItemDelegate::RowRect(const QModelIndex& index) const
{
    return view_->visualRect(index);
}

// Hits are set in bold, which can widen the text and change its wrapping, so the measures go stale
// along with the layouts. An unchanged keyword returns early and keeps the cache.
void MsgListItemDelegate::SetKeyword(const QString& keyword)
{
    if (keyword == keyword_)
        return;
    keyword_ = keyword;
    cache_.Clear(); // the highlight is part of every layout
}

// Merging keeps the link and tag formats already set. Each search starts from the previous hit, so
// it moves on through the document and ends at a null cursor.
void MsgListItemDelegate::HighlightKeyword(QTextDocument* document) const
{
    if (keyword_.isEmpty())
        return;
    QTextCharFormat format;
    format.setFontWeight(75);
    format.setBackground(kKeywordBack);
    for (QTextCursor hit = document->find(keyword_); !hit.isNull(); hit = document->find(keyword_, hit))
        hit.mergeCharFormat(format);
}

// Fills the document in a fixed order: text, rule trimming, emoji, tags, links, keyword. Steps
// that change the text come no later than the collecting of tags, since tags holds document
// positions. With plainOnly the link and tag formats are left out, as MeasureText does; those
// formats must therefore not change glyph widths, or the painted text would no longer fit the
// bubble measured without them.
void MsgListItemDelegate::BuildMessageDocument(QTextDocument* document, const msg_info& message, int width,
                                               QVector<TagRange>& tags, bool plainOnly) const
{
    document->setDocumentMargin(0);
    document->setDefaultFont(view_->font());
    document->setTextWidth(width);
    document->setPlainText(message.shortened ? message.content + QStringLiteral("...") : message.content);
    FitRulesToWidth(document, width);
    ReplaceEmojiWithImages(document, 18, 18);
    tags.clear();
    ConvertHashTagMarkup(document, tags);
    if (!plainOnly) {
        LinkifyUrls(document);
        for (const TagRange& tag : qAsConst(tags)) {
            QTextCursor cursor(document);
            cursor.setPosition(tag.start);
            cursor.setPosition(tag.end, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(TagCharFormat(true));
        }
    }
    HighlightKeyword(document);
}

// Gives the size of the text wrapped at width. The document is thrown away after measuring; only
// the numbers are handed to the cache.
MsgTextMeasure MsgListItemDelegate::MeasureText(const msg_info& m, int width) const
{
    // The font is not among the arguments of Measure although the result depends on it, so the
    // cache has to be told before it is asked.
    cache_.UseFont(view_->font());
    return cache_.Measure(m, width, [&] {
        QTextDocument document;
        QVector<TagRange> tags;
        BuildMessageDocument(&document, m, width, tags, true);
        MsgTextMeasure measure;
        // Asking for the size lays the whole document out. IsWidthBound and LineCount below read
        // line counts that exist only after that, so this has to stay ahead of them.
        measure.height = int(document.size().height());
        measure.natural = DocumentTextRect(&document).size();
        measure.widthBound = IsWidthBound(document);
        measure.lines = LineCount(document);
        return measure;
    });
}

// Names the rows whose text heights are to be exact; for the others TextHeight may fall back on an
// estimate.
void MsgListItemDelegate::SetMeasuredRows(int first, int last)
{
    measuredFirst_ = first;
    measuredLast_ = last;
}

// Returns the exact height for measured rows and for texts whose measure the cache already holds,
// and otherwise an estimate, which avoids building a document. The same row can thus report
// another height once it has been measured, and the view then needs a fresh size hint.
int MsgListItemDelegate::TextHeight(int row, const msg_info& m, int width) const
{
    cache_.UseFont(view_->font());
    if (AreMeasured(row, row) || cache_.HoldsMeasure(m, width))
        return MeasureText(m, width).height;
    return cache_.EstimateHeight(m, width);
}

// Adds the margins and, for a shortened message, the footer to the natural text size. With side
// margins of 25 and vertical margins of 22 in all, a text of 100 x 16 gives 126 x 38, or 126 x 70
// with the footer.
QSize MsgListItemDelegate::TextBubbleSize(const msg_info& m) const
{
    const Margins mg = MarginsOf(m);
    // One pixel more than the rounded natural width, so that the text laid out again at the
    // bubble's inner width does not wrap.
    const QSize text = MeasureText(m, MaxBubbleWidth() - mg.left - mg.right).natural;
    QSize size(text.width() + 1 + mg.left + mg.right, text.height() + mg.top + mg.bottom);
    if (m.shortened)
        size.rheight() += kFooterHeight;
    const QPixmap& picture = IsOwn(m) || m.type < 0 ? ownBubble_ : otherBubble_;
    // Never smaller than the bubble picture itself; LayOutText centres a text that is narrower
    // than the room this leaves.
    return size.expandedTo(picture.size());
}

// Works out the bubble of a file row and the name as it fits into it. PaintFileRow calls this
// again just for that name, so the drawn text and the measured bubble agree. shownName may be
// null.
QSize MsgListItemDelegate::FileBubbleSize(const msg_info& m, QString* shownName) const
{
    const Margins mg = MarginsOf(m);
    QString name = m.file.name;
    QRect nameRect = Bounding(9, true, QRect(), Qt::AlignLeft | Qt::AlignTop, name);
    const QRect sizeRect =
        Bounding(8, false, QRect(), Qt::AlignLeft | Qt::AlignTop, FormatFileSize(qint64(m.file.size)));
    const int iconWidth = fileIcon_.width();
    // Icon, margins and 9 pixels of gaps are fixed, so only the name gives way: with 460 allowed,
    // side margins of 25 and an icon of 40, it gets 386.
    if (mg.left + iconWidth + mg.right + nameRect.width() + 9 > MaxBubbleWidth()) {
        const int room = MaxBubbleWidth() - mg.left - mg.right - iconWidth - 9;
        name = ElideText(9, true, name, Qt::ElideRight, room);
        nameRect.setWidth(room);
    }
    if (shownName)
        *shownName = name;
    // The floor of 150 scaled pixels keeps the footer's two halves usable under a short name.
    const int content = std::max({nameRect.width(), sizeRect.width(), ScaleByDpi(150)});
    return QSize(content + iconWidth + mg.left + mg.right + 9, nameRect.height() + sizeRect.height() + 56);
}

// The static cast relies on the callers, Geometry and sizeHint, having checked the model with
// qobject_cast.
QSize MsgListItemDelegate::PictureSize(const QModelIndex& index, const msg_info& m) const
{
    const auto* model = static_cast<const MsgListModel*>(index.model());
    return FitPicture(model->GetThumbnail(m.file).size());
}

// Gives the size a picture is shown at. One that ends up under 15 pixels on a side becomes a 40 x
// 40 square: at an unscaled limit of 300, a picture of 3000 x 30 would shrink to 300 x 3 and is
// shown as the square instead.
QSize MsgListItemDelegate::FitPicture(const QSize& size)
{
    const QSize fitted = FitSizeKeepAspect(size, QSize(ScaleByDpi(kThumbSize), ScaleByDpi(kThumbSize)));
    return fitted.width() < 15 || fitted.height() < 15 ? QSize(40, 40) : fitted;
}

QSize MsgListItemDelegate::ThumbnailBounds()
{
    return QSize(ScaleByDpi(kThumbSize), ScaleByDpi(kThumbSize));
}

// Makes the pixmap that fills the size from FitPicture. The test for 14 or less is the same limit
// as below 15 there; if one changes alone, picture and bubble differ in size.
QPixmap MsgListItemDelegate::MakeThumbnail(const QPixmap& picture)
{
    const QPixmap shrunk = ShrinkPixmapToFit(picture, ThumbnailBounds());
    if (!shrunk.isNull() && (shrunk.width() <= 14 || shrunk.height() <= 14))
        return picture.scaled(40, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return shrunk;
}

// Puts the bubble near the row's right edge for own rows, and otherwise beside the avatar and
// under the name, which must be set before the call. QRect::right() and bottom() are the last
// pixel inside, hence the + 1: a name 14 high puts the bubble 19 below the row's top, with the
// same 5 pixel gap that sizeHint adds.
void MsgListItemDelegate::Place(RowGeometry& g, QSize size) const
{
    if (g.own)
        g.bubble = QRect(g.row.right() - kOwnGap - size.width() + 1, g.row.top(), size.width(), size.height());
    else
        g.bubble = QRect(g.avatar.right() + 4 + 1, g.name.bottom() + 5 + 1, size.width(), size.height());
}

// Fills g for one row, or returns false when the index has no message or belongs to another kind
// of model. The order matters: side and margins, then avatar and name, then the bubble that is
// placed against them. Rows without a bubble, such as dates and notices, still return true with
// g.bubble null, so callers test the rectangle they need.
bool MsgListItemDelegate::Geometry(const QModelIndex& index, RowGeometry& g) const
{
    const auto* model = qobject_cast<const MsgListModel*>(index.model());
    const msg_info* m = model ? model->GetMsg(index) : nullptr;
    if (!m)
        return false;
    g.index = index;
    g.message = *m;
    g.row = RowRect(index);
    g.own = IsOwn(*m) || m->type < 0;
    g.margins = MarginsOf(*m);
    if (!g.own && (m->type == MsgText || m->type == MsgFile)) {
        const int side = ScaleByDpi(kAvatarSize);
        g.avatar = QRect(g.row.left() + 12, g.row.top(), side, side);
        const QString name = TeamPool::GetInstance()->GetUserName(m->team, m->user);
        const QRect bounds = Bounding(9, true, QRect(), Qt::AlignLeft | Qt::AlignTop, name);
        g.name = QRect(QPoint(g.avatar.right() + 8 + 1, g.avatar.top()), bounds.size());
    }
    if (IsTextKind(m->type))
        Place(g, TextBubbleSize(*m));
    else if (IsPlainFile(*m))
        Place(g, FileBubbleSize(*m, nullptr));
    else if (IsPictureFile(*m))
        Place(g, PictureSize(index, *m));
    else if (m->type == RowUploadFile || m->type == RowUploadImage) {
        const QSize size = UploadBubbleSize(*m);
        // An invalid size leaves the bubble null, and ContentRect then reports nothing.
        if (size.isValid())
            Place(g, size);
    }
    return true;
}

QRect MsgListItemDelegate::ContentRect(const QModelIndex& index) const
{
    RowGeometry g;
    return Geometry(index, g) && !g.bubble.isNull() ? g.bubble : QRect();
}

// Lays the message out at the bubble's inner width and returns where the text lies in the
// viewport. PaintTextRow, TextRect and LayOutRowText share it, so positions looked up in the text
// refer to the same lines that are painted. The layout is shared and const; callers must not
// change it.
QRect MsgListItemDelegate::LayOutText(const RowGeometry& g, QSharedPointer<const MsgTextLayout>* layout) const
{
    const Margins mg = g.margins;
    QRect inner = g.bubble.adjusted(mg.left, mg.top, -mg.right, -mg.bottom);
    const int width = inner.width();
    cache_.UseFont(view_->font());
    *layout = cache_.Layout(g.message, width, [&] {
        auto built = QSharedPointer<MsgTextLayout>::create();
        BuildMessageDocument(&built->document, g.message, width, built->tags, false);
        built->natural = DocumentTextRect(&built->document).size();
        // The same text laid out again one pixel wider than it needs, as it is painted.
        built->document.setTextWidth(std::min(built->natural.width(), width) + 1);
        return built.constCast<const MsgTextLayout>();
    });
    const QSize text = (*layout)->natural;
    // Centres the text in a bubble wider than it needs. An inner span from 100 to 199 and a text
    // width of 40 give 149 - 19 = 130, which leaves 30 pixels on either side.
    if (text.width() < inner.width())
        inner.setLeft((inner.left() + inner.right()) / 2 - (text.width() - 1) / 2);
    return QRect(inner.topLeft(), QSize(std::min(text.width(), width), text.height()));
}

QRect MsgListItemDelegate::TextRect(const QModelIndex& index) const
{
    RowGeometry g;
    if (!Geometry(index, g) || !IsTextKind(g.message.type))
        return QRect();
    QSharedPointer<const MsgTextLayout> layout;
    return LayOutText(g, &layout);
}

// Hands text the same layout and place that the painter uses. On false, which means no message or
// a row without laid-out text, text is left as it was.
bool MsgListItemDelegate::LayOutRowText(const QModelIndex& index, MsgRowText& text) const
{
    RowGeometry g;
    if (!Geometry(index, g) || !IsTextKind(g.message.type))
        return false;
    QSharedPointer<const MsgTextLayout> layout;
    const QRect rect = LayOutText(g, &layout);
    text.Set(layout, rect);
    return true;
}

// Tells whether the selection belongs to this row. The two positions come back in the order they
// were set, so second may be the smaller; on false neither is written.
bool MsgListItemDelegate::TextSelection(const QModelIndex& index, int* first, int* second) const
{
    if (!selectionIndex_.isValid() || selectionIndex_ != index || selectionFirst_ < 0 || selectionSecond_ < 0)
        return false;
    *first = selectionFirst_;
    *second = selectionSecond_;
    return true;
}

void MsgListItemDelegate::SetTextSelection(const QModelIndex& index, int first, int second)
{
    // selectionIndex_ is a persistent index, so it follows its message when the model inserts or
    // removes rows above it. One row at a time can hold a selection.
    selectionIndex_ = index;
    selectionFirst_ = first;
    selectionSecond_ = second;
}

void MsgListItemDelegate::ClearTextSelection()
{
    selectionIndex_ = QPersistentModelIndex();
    selectionFirst_ = -1;
    selectionSecond_ = -1;
}

// Null for own messages and for line rows, as Geometry sets an avatar only beside other members'
// texts and files.
QRect MsgListItemDelegate::AvatarRect(const QModelIndex& index) const
{
    RowGeometry g;
    return Geometry(index, g) && !g.avatar.isNull() ? g.avatar : QRect();
}

QRect MsgListItemDelegate::NameRect(const QModelIndex& index) const
{
    RowGeometry g;
    return Geometry(index, g) && !g.name.isNull() ? g.name : QRect();
}

// The bottom strip of a bubble. A QRect includes both corners, so bottom - 31 to bottom is 32
// rows, equal to kFooterHeight; the side facing the row's edge is inset by 5. Nothing here checks
// that the row has a footer at all, so callers have to know the kind of row.
QRect MsgListItemDelegate::FooterRect(const QModelIndex& index, const QRect& bubble) const
{
    RowGeometry g;
    if (!Geometry(index, g) || bubble.isNull())
        return QRect();
    if (g.own)
        return QRect(QPoint(bubble.left(), bubble.bottom() - 31), QPoint(bubble.right() - 5, bubble.bottom()));
    return QRect(QPoint(bubble.left() + 5, bubble.bottom() - 31), QPoint(bubble.right(), bubble.bottom()));
}

// The left half of the footer, split just as PaintFileRow draws it: of 201 pixels the left half
// gets 100 and SaveToCloudRect 101. Neither looks at whether the row is a file or the file is
// gone.
QRect MsgListItemDelegate::SaveToPcRect(const QModelIndex& index) const
{
    const QRect footer = FooterRect(index, ContentRect(index));
    return footer.isNull() ? QRect() : QRect(footer.topLeft(), QSize(footer.width() / 2, footer.height()));
}

QRect MsgListItemDelegate::SaveToCloudRect(const QModelIndex& index) const
{
    const QRect footer = FooterRect(index, ContentRect(index));
    return footer.isNull() ? QRect() : footer.adjusted(footer.width() / 2, 0, 0, 0);
}

// Only types from RowUploadFailed up to RowSending have a mark, so the numeric order of these
// values matters. The mark's bottom right pixel sits 5 to the left of the bubble's left edge and 2
// above its bottom.
QRect MsgListItemDelegate::FailMarkRect(const QModelIndex& index) const
{
    RowGeometry g;
    if (!Geometry(index, g) || g.message.type > RowSending || g.message.type < RowUploadFailed)
        return QRect();
    const QPixmap& mark = g.message.type == RowSending ? sendingMark_ : errorMark_;
    const QPoint corner(g.bubble.left() - 5, g.bubble.bottom() - 2);
    return QRect(corner - QPoint(mark.width() - 1, mark.height() - 1), mark.size());
}

// Ranges include both ends, and the first one that contains the message wins: with 10 to 20
// counted as 3, message 15 gives "3". Without a matching range the text is empty and no count is
// drawn.
QString MsgListItemDelegate::ReadCountText(quint64 msgIndex) const
{
    for (const msg_count_info& range : readCounts_) {
        if (range.msgstart <= msgIndex && msgIndex <= range.msgend)
            return QStringLiteral("%0").arg(range.cnt);
    }
    return QString();
}

// Invite and quit rows use the wording that the model's CopyText gives them; the others show their
// content as it is.
QString MsgListItemDelegate::LineText(const msg_info& m) const
{
    return m.type == MsgInvite || m.type == MsgQuit ? MsgListModel::CopyText(m) : m.content;
}

int MsgListItemDelegate::LineTextHeight(const msg_info& m, int width) const
{
    // The huge height only keeps the area from limiting the wrapped text. Centred text lands
    // somewhere far down in it, so of the result just the height is of use.
    return LineTextRect(m, QRect(0, 0, width, 1 << 20)).height();
}

// Where a line's text lies inside the row rectangle.
QRect MsgListItemDelegate::LineTextRect(const msg_info& m, const QRect& row) const
{
    // PaintLine repeats these areas, flags and font sizes. A change here must be made there too,
    // or the row's height and the selection shade no longer match the text drawn.
    const QString text = LineText(m);
    switch (m.type) {
    case MsgInvite: {
        const QRect area = row.adjusted(75, 0, -75, 0);
        // Word wrap breaks between words only, so a word wider than the area is elided beforehand.
        return Bounding(8, false, area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                        ElideLongWords(8, false, text, area.width()));
    }
    case MsgQuit:
        return Bounding(8, false, row, Qt::AlignCenter | Qt::TextWordWrap, ElideLongWords(8, false, text, row.width()));
    case RowNotice: {
        // Top and bottom both move by 15: the area is pushed down, not made smaller, and the 30
        // that sizeHint adds leaves the same space below the text.
        const QRect area = row.adjusted(10, 15, -10, 15);
        return Bounding(8, true, area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                        ElideLongWords(8, true, text, area.width()));
    }
    default: // the date line
        return Bounding(8, false, row.adjusted(10, 15, -10, 15), Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

int MsgListItemDelegate::NameLineHeight() const
{
    // Asked for every row at every layout: measured again only when the application font changes.
    const QFont font = QApplication::font();
    // A negative height stands for not yet measured. The sample has both an ascender and a
    // descender, and its height serves for the name line of other members' rows whatever the name
    // is.
    if (nameLineHeight_ < 0 || font != nameLineFont_) {
        nameLineFont_ = font;
        nameLineHeight_ = Bounding(9, true, QRect(), 0, QStringLiteral("Ag")).height();
    }
    return nameLineHeight_;
}

// Gives the row's height without placing anything. The sums have to cover what Geometry and the
// paint methods use, the gap between rows included, or neighbouring rows would overlap. A missing
// widget or message and an unlisted type give an invalid size.
QSize MsgListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const MsgListModel*>(index.model());
    const msg_info* m = model ? model->GetMsg(index) : nullptr;
    if (!option.widget || !m)
        return QSize(-1, -1);
    const int width = view_->viewport()->width();
    // The name's height plus the 5 pixels that Place leaves below it.
    const int nameExtra = IsOwn(*m) ? 0 : NameLineHeight() + 5;
    switch (m->type) {
    case MsgText:
    case RowSending:
    case RowSendFailed:
    case RowUploadFailed: {
        const Margins mg = MarginsOf(*m);
        int height = TextHeight(index.row(), *m, MaxBubbleWidth() - mg.left - mg.right) + mg.top + mg.bottom + 15 +
                     (m->shortened ? kFooterHeight : 0);
        // Rows being sent or failed are drawn as own and have no name line, even where their user
        // field is not the member's, so only MsgText adds it here.
        if (m->type == MsgText)
            height += nameExtra;
        return QSize(width, height);
    }
    case MsgFile:
        if (IsPictureFile(*m))
            return QSize(width, PictureSize(index, *m).height() + 15 + nameExtra);
        if (IsPlainFile(*m)) {
            const Margins mg = MarginsOf(*m);
            const int name = Bounding(9, true, QRect(), 0, m->file.name).height();
            const int size = Bounding(8, false, QRect(), 0, FormatFileSize(qint64(m->file.size))).height();
            // FileBubbleSize adds 56 to the same two text heights. With margins of 11 above and
            // below, 22 + 49 = 71 is that 56 plus the 15 pixels left between rows.
            return QSize(width, name + size + mg.top + mg.bottom + 49 + nameExtra);
        }
        return QSize(-1, -1);
    case RowUploadFile:
    case RowUploadImage:
        return UploadSizeHint(*m, width);
    case MsgInvite:
        return QSize(width, LineTextHeight(*m, width) + 27);
    case MsgQuit:
        return QSize(width, LineTextHeight(*m, width) + 27);
    case RowNotice:
    case RowDate:
        return QSize(width, LineTextHeight(*m, width) + 30);
    case RowWidget:
    case RowLoading:
        return QSize(width, 30);
    default:
        return QSize(-1, -1);
    }
}

// Draws one row from a fresh Geometry. Save and restore bracket the switch, and the only early
// return comes before them, so a case has to leave by break, not by return.
void MsgListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    RowGeometry g;
    if (!option.widget || !index.isValid() || option.rect.isEmpty() || !Geometry(index, g))
        return;
    // Line rows and the time text take their room from the rectangle the view asked to paint;
    // avatar, name and bubble keep the places Geometry gave them.
    g.row = option.rect;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    switch (g.message.type) {
    case MsgText:
    case RowSending:
    case RowSendFailed:
    case RowUploadFailed:
        PaintTextRow(painter, option, g);
        break;
    case MsgFile:
        if (IsPictureFile(g.message))
            PaintPictureRow(painter, option, g);
        else if (IsPlainFile(g.message))
            PaintFileRow(painter, option, g);
        break;
    case RowUploadFile:
    case RowUploadImage:
        PaintUploadRow(painter, g);
        break;
    case RowWidget:
        // A row widget draws itself; painting the row only moves the widget onto the current
        // rectangle.
        if (QWidget* widget = view_->indexWidget(index))
            widget->setGeometry(option.rect);
        break;
    case RowLoading:
        painter->fillRect(option.rect, Qt::white);
        painter->drawPixmap((option.rect.left() + option.rect.right()) / 2 - loading_.width() / 2,
                            (option.rect.top() + option.rect.bottom()) / 2 - loading_.height() / 2 + 3, loading_);
        break;
    case MsgInvite:
    case MsgQuit:
    case RowNotice:
    case RowDate:
        PaintLine(painter, option, g);
        break;
    default:
        break;
    }
    painter->restore();
}

// Own rows have no avatar rectangle and return at once. Where the pool gives no picture, the
// default one is drawn.
void MsgListItemDelegate::PaintSender(QPainter* p, const RowGeometry& g) const
{
    if (g.avatar.isNull())
        return;
    PixPool* pool = PixPool::GetInstance();
    QPixmap avatar = pool->GetCachedPixmap(pool->GetProfileThumbKey(g.message.team, g.message.user, 150), true);
    if (avatar.isNull())
        avatar = defaultAvatar_;
    avatar = CropPixmapToFill(avatar, g.avatar.width(), g.avatar.height());
    p->save();
    QPainterPath circle;
    circle.addEllipse(QRectF(g.avatar));
    p->setClipPath(circle);
    p->drawPixmap(g.avatar, avatar);
    // Ends the circular clip, which would otherwise cut off the name drawn next.
    p->restore();
    DrawTextInRect(p, g.name, Qt::AlignLeft | Qt::AlignTop,
                   TeamPool::GetInstance()->GetUserName(g.message.team, g.message.user), 9, true, kNameColour, false,
                   false, 0);
}

void MsgListItemDelegate::PaintBubble(QPainter* p, const RowGeometry& g) const
{
    p->drawPixmap(g.bubble.topLeft(), NineSlice(g.own ? ownBubble_ : otherBubble_, g.bubble.size()));
}

void MsgListItemDelegate::PaintFooterLine(QPainter* p, const RowGeometry& g, const QRect& footer) const
{
    p->setPen(g.own ? kOwnFooterPen : kOtherFooterPen);
    p->drawLine(footer.topLeft(), footer.topRight());
}

// Writes time and read count in the free space beside the bubble, left of own messages and right
// of others. The time is drawn first because the count is placed from the rectangle it took: an
// own bubble starting at 300 ends the time at 295, and if the time begins at 250, the count ends
// at 245.
void MsgListItemDelegate::PaintTimeAndCount(QPainter* p, const RowGeometry& g) const
{
    const QString time = FormatTimeAmPm(qint64(g.message.created));
    const int top = g.bubble.top() - 6;
    const int bottom = g.bubble.bottom() - 6;
    const QRect area = g.own ? QRect(QPoint(g.row.left(), top), QPoint(g.bubble.left() - 5, bottom))
                             : QRect(QPoint(g.bubble.right() + 5, top), QPoint(g.row.right(), bottom));
    const int timeFlags = (g.own ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom;
    const QRect drawn = DrawTextInRect(p, area, timeFlags, time, 7, false, kTimeColour, false, true, 0);
    const QString count = ReadCountText(g.message.msg);
    if (count.isEmpty() || drawn.isNull())
        return;
    QRect countRect(QPoint(0, drawn.top()), drawn.size());
    if (g.own) {
        countRect.moveRight(drawn.left() - 5);
        DrawTextInRect(p, countRect, Qt::AlignRight | Qt::AlignBottom, count, 7, true, kCountColour, false, false, 0);
    } else {
        countRect.moveLeft(drawn.right() + 5);
        DrawTextInRect(p, countRect, Qt::AlignLeft | Qt::AlignTop, count, 7, true, kCountColour, false, false, 0);
    }
}

// Paints from back to front: sender, bubble, text with its selection, footer, time or mark, and
// last the translucent shade of a selected row, which has to lie over the bubble's whole content.
void MsgListItemDelegate::PaintTextRow(QPainter* p, const QStyleOptionViewItem& option, const RowGeometry& g) const
{
    PaintSender(p, g);
    PaintBubble(p, g);

    QSharedPointer<const MsgTextLayout> layout;
    const QRect text = LayOutText(g, &layout);
    // The selection is painted over the shared layout, never written into it.
    QAbstractTextDocumentLayout::PaintContext context;
    int first = -1;
    int second = -1;
    if (TextSelection(g.index, &first, &second)) {
        QAbstractTextDocumentLayout::Selection selection;
        // QTextCursor takes a non-const document, but only the cursor's position is set here, so
        // the shared layout stays unchanged. The ends are sorted because the stored positions may
        // be in reverse order.
        selection.cursor = QTextCursor(const_cast<QTextDocument*>(&layout->document));
        selection.cursor.setPosition(std::min(first, second));
        selection.cursor.setPosition(std::max(first, second), QTextCursor::KeepAnchor);
        selection.format.setForeground(Qt::white);
        selection.format.setBackground(kSelectionBack);
        context.selections.append(selection);
    }
    p->save();
    // The layout draws from its own origin, so the painter is moved to the text's corner and moved
    // back afterwards.
    p->translate(text.topLeft());
    layout->document.documentLayout()->draw(p, context);
    p->restore();

    if (g.message.shortened) {
        const QRect footer = FooterRect(g.index, g.bubble);
        PaintFooterLine(p, g, footer);
        DrawTextInRect(p, footer, Qt::AlignCenter, tr("AllView"), 9, false, kFooterText, true, false, 0);
    }
    // A MsgText row gets its time and count; sending and failed rows show a mark beside the bubble
    // instead.
    if (g.message.type == MsgText) {
        PaintTimeAndCount(p, g);
    } else {
        const QRect mark = FailMarkRect(g.index);
        p->drawPixmap(mark.topLeft(), g.message.type == RowSending ? sendingMark_ : errorMark_);
    }
    if (option.state & QStyle::State_Selected)
        p->fillRect(g.bubble, kOverlay);
}

void MsgListItemDelegate::PaintFileRow(QPainter* p, const QStyleOptionViewItem& option, const RowGeometry& g) const
{
    PaintSender(p, g);
    PaintBubble(p, g);
    const bool gone = FileIsGone(g.message);
    QString name;
    FileBubbleSize(g.message, &name);
    PaintFileBody(p, g, gone ? fileErrorIcon_ : fileIcon_, name, FormatFileSize(qint64(g.message.file.size)));

    const QRect footer = FooterRect(g.index, g.bubble);
    PaintFooterLine(p, g, footer);
    if (gone) {
        DrawTextInRect(p, footer, Qt::AlignCenter, tr("The file has been deleted."), 9, false, kFooterText, true, false,
                       0);
    } else {
        // The same halves that SaveToPcRect and SaveToCloudRect report; change them together.
        const QRect left(footer.topLeft(), QSize(footer.width() / 2, footer.height()));
        const QRect right = footer.adjusted(footer.width() / 2, 0, 0, 0);
        DrawTextInRect(p, left, Qt::AlignCenter, tr("Save to pc"), 9, false, kFooterText, true, false, 0);
        DrawTextInRect(p, right, Qt::AlignCenter, tr("Save to cloud"), 9, false, kFooterText, true, false, 0);
        p->setPen(g.own ? kOwnFooterPen : kOtherFooterPen);
        p->drawLine(left.topRight(), left.bottomRight());
    }
    PaintTimeAndCount(p, g);
    if (option.state & QStyle::State_Selected)
        p->fillRect(g.bubble, kOverlay);
}

// Draws icon, name and size inside the bubble. The name has to come already elided to fit, and the
// size line hangs 5 pixels below the rectangle that the name took.
void MsgListItemDelegate::PaintFileBody(QPainter* p, const RowGeometry& g, const QPixmap& icon, const QString& name,
                                        const QString& size) const
{
    const Margins mg = g.margins;
    const QRect iconRect(QPoint(g.bubble.left() + mg.left, g.bubble.top() + 10), icon.size());
    p->save();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(iconRect), 2, 2);
    p->setClipPath(rounded);
    p->drawPixmap(iconRect.topLeft(), icon);
    p->restore();
    const QRect nameArea(QPoint(iconRect.right() + 6 + 1, g.bubble.top() + mg.top),
                         QPoint(g.bubble.right() - mg.right, g.bubble.bottom()));
    const QRect nameRect =
        DrawTextInRect(p, nameArea, Qt::AlignLeft | Qt::AlignTop, name, 9, true, QColor(53, 62, 77), false, true, 0);
    // This area is exactly as large as the size text, so the right alignment below moves nothing.
    const QRect sizeArea(QPoint(nameRect.left(), nameRect.bottom() + 5 + 1),
                         Bounding(8, false, QRect(), 0, size).size());
    DrawTextInRect(p, sizeArea, Qt::AlignRight | Qt::AlignTop, size, 8, false, kFileSizeColour, false, false, 0);
}

// A picture has no bubble picture behind it: it fills g.bubble itself, whose size FitPicture
// computed from the same thumbnail. The rounded clip ends before the video mark and the time are
// drawn.
void MsgListItemDelegate::PaintPictureRow(QPainter* p, const QStyleOptionViewItem& option, const RowGeometry& g) const
{
    PaintSender(p, g);
    const QPixmap picture =
        MakeThumbnail(static_cast<const MsgListModel*>(g.index.model())->GetThumbnail(g.message.file));
    const QRect drawn(g.bubble.topLeft(), picture.size());
    p->save();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(g.bubble), 4, 4);
    p->setClipPath(rounded);
    p->drawPixmap(drawn, picture);
    p->restore();
    if (g.message.file.type == 3)
        DrawVideoMark(p, g.bubble, 0, 0);
    PaintTimeAndCount(p, g);
    if (option.state & QStyle::State_Selected)
        p->fillRect(g.bubble, kOverlay);
}

// Draws a row that consists of text alone: invitation, departure, notice or date. The text goes
// into the same areas that LineTextRect measured, and covered holds what the shade of a selected
// row has to cover.
void MsgListItemDelegate::PaintLine(QPainter* p, const QStyleOptionViewItem& option, const RowGeometry& g) const
{
    const msg_info& m = g.message;
    const QRect text = LineTextRect(m, g.row);
    QRect covered = text;
    switch (m.type) {
    case MsgInvite: {
        const QRect area = g.row.adjusted(75, 0, -75, 0);
        DrawTextInRect(p, area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       ElideLongWords(8, false, LineText(m), area.width()), 8, false, kLineColour, false, false, 0);
        break;
    }
    case MsgQuit:
        DrawTextInRect(p, g.row, Qt::AlignCenter | Qt::TextWordWrap,
                       ElideLongWords(8, false, LineText(m), g.row.width()), 8, false, kLineColour, false, false, 0);
        break;
    case RowNotice: {
        const QRect area = g.row.adjusted(10, 15, -10, 15);
        DrawTextInRect(p, area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       ElideLongWords(8, true, m.content, area.width()), 8, true, kLineColour, false, false, 0);
        break;
    }
    default: {
        // The pill is the text grown by 10 at the sides and 6 above and below, so 60 x 12 becomes
        // 80 x 24. It is filled before the white text, and a selected row shades the pill's full
        // rectangle.
        covered = text.adjusted(-10, -6, 10, 6);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(covered), 15, 15);
        p->fillPath(pill, kDatePill);
        DrawTextInRect(p, text, Qt::AlignCenter, m.content, 8, false, Qt::white, false, false, 0);
        break;
    }
    }
    if (option.state & QStyle::State_Selected)
        p->fillRect(covered, kOverlay);
}
