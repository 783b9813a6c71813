/*
 * Paints a reply's frame, picture, name, time and buttons by hand and leaves the text to a child
 * browser. SetReply copies the record and fills the browser's document; UpdateHeight then fits the
 * row to that text, and resizeEvent runs it again. Painting, hover tracking and the list's click
 * test take their areas from the same rectangle functions, so a moved button moves in all three.
 * The text search keeps its place in findCursor_ between calls until SetReply or
 * ClearFindHighlight drops it.
 */
#include "DetailReplyItemWidget.h"

#include "DetailReplyText.h"

#include "common/foundation/TimeFormat.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsBrowser.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "directory/ProfilePainting.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QColor RowFill(248, 248, 248);
const QColor RowLine(220, 220, 220);
const QColor HoverFill(128, 128, 128, 100);
const QColor FindBackground(0, 222, 127);
constexpr int ProfileThumbSize = 150;
constexpr int ButtonSide = 11;

} // namespace

DetailReplyItemWidget::DetailReplyItemWidget(QWidget* parent)
    : QWidget(parent)
    , defaultPicture_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
    , deleteIcon_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_reply_edit.png"), 12, 0, ButtonSide, ButtonSide))
    , modifyIcon_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_reply_edit.png"), 0, 0, ButtonSide, ButtonSide))
{
    // Has to come first: it creates textWidget_, which the tracking and filter calls below use.
    // Without tracking, moves would arrive only while a button is held.
    BuildForm();
    nameFont_ = font();
    nameFont_.setPointSize(9);
    nameFont_.setWeight(75);
    setMouseTracking(true);
    textWidget_->setMouseTracking(true);
    installEventFilter(this);
    textWidget_->installEventFilter(this);
}

void DetailReplyItemWidget::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DetailReplyItemWidget"));
    resize(433, 75);
    setWindowTitle(tr("DetailReplyItemWidget"));
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // The side spacers of 60 and 20 are what TextWidthFor subtracts; change them together, or the
    // text is measured at a width it does not get.
    row->addSpacerItem(new QSpacerItem(ScaleByDpi(60), 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    textWidget_ = new QWidget(this);
    textWidget_->setObjectName(QStringLiteral("textWidget_"));
    row->addWidget(textWidget_);
    row->addSpacerItem(new QSpacerItem(ScaleByDpi(20), 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    auto* column = new QVBoxLayout(textWidget_);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacerItem(new QSpacerItem(20, ScaleByDpi(32), QSizePolicy::Minimum, QSizePolicy::Fixed));
    contentsBrowser_ = new ContentsBrowser(textWidget_);
    contentsBrowser_->setObjectName(QStringLiteral("contentsBrowser_"));
    contentsBrowser_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    contentsBrowser_->setMaximumSize(16777215, 16777215);
    column->addWidget(contentsBrowser_);
    column->addSpacerItem(new QSpacerItem(20, ScaleByDpi(12), QSizePolicy::Minimum, QSizePolicy::Fixed));
}

// reply must not be null; it is copied. The search state is reset before the document is refilled,
// since its cursor points into the text being replaced.
void DetailReplyItemWidget::SetReply(qulonglong team, reply_info* reply, bool drawBottomLine, bool readOnly)
{
    teamIndex_ = team;
    reply_ = *reply;
    drawBottomLine_ = drawBottomLine;
    readOnly_ = readOnly;
    findCursor_ = QTextCursor();
    findSavedFormat_ = QTextCharFormat();

    contentsBrowser_->SetTagList(FillReplyDocument(contentsBrowser_->document(), reply_));
    UpdateHeight();
    update();
}

bool DetailReplyItemWidget::IsOwnReply() const
{
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    // The test against 0 keeps a reply whose user is also 0 from counting as the member's own.
    return me != 0 && reply_.user == me;
}

QString DetailReplyItemWidget::AuthorName() const
{
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* author = pool->FindUser(teamIndex_, reply_.user);
    return author ? author->name : pool->GetEmptyUserInfo(teamIndex_, reply_.user, false).name;
}

QRect DetailReplyItemWidget::AvatarRect(const QRect& r)
{
    return QRect(r.x() + ScaleByDpi(20), r.y() + ScaleByDpi(10), ScaleByDpi(30), ScaleByDpi(30));
}

// Measured from the author's present name, so the area is only as wide as the text. At scale 1
// with r at 0,0, the picture spans x 20 to 49 and the name starts at x 59, y 12.
QRect DetailReplyItemWidget::NameRect(const QRect& r) const
{
    const QRect avatar = AvatarRect(r);
    QRect area = r;
    area.moveTopLeft(QPoint(avatar.right() + 10, avatar.top() + 2));
    return TextRectWithFont(nameFont_, area, Qt::AlignLeft | Qt::AlignTop, AuthorName());
}

QRect DetailReplyItemWidget::TimeRect(const QRect& r)
{
    return r.adjusted(0, ScaleByDpi(13), -ScaleByDpi(55), 0);
}

// A read-only row gets a null rectangle, which contains no point. Whether the reply may be deleted
// is not looked at here, so callers pair this with IsRemovable.
QRect DetailReplyItemWidget::DeleteButtonRect(const QRect& r) const
{
    if (readOnly_)
        return QRect();
    const int side = ScaleByDpi(ButtonSide);
    return QRect(r.right() - ScaleByDpi(20) - side + 1, r.y() + ScaleByDpi(15), side, side);
}

// At scale 1 with r.right() at 432, the bin covers x 402 to 412, the pencil 386 to 396, and
// TimeRect ends at 377, clear of both.
QRect DetailReplyItemWidget::ModifyButtonRect(const QRect& r) const
{
    if (readOnly_)
        return QRect();
    const int side = ScaleByDpi(ButtonSide);
    return QRect(r.right() - ScaleByDpi(20) - side - ScaleByDpi(5) - side + 1, r.y() + ScaleByDpi(15), side, side);
}

// UpdateHeight may resize the row and so bring a second event here; that one finds the height
// already right and stops.
void DetailReplyItemWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    UpdateHeight();
}

int DetailReplyItemWidget::TextWidthFor(int rowWidth)
{
    return rowWidth - ScaleByDpi(60) - ScaleByDpi(20);
}

int DetailReplyItemWidget::HeightForDocument(int documentHeight)
{
    return ScaleByDpi(42) + documentHeight;
}

int DetailReplyItemWidget::DocumentHeight(int textWidth) const
{
    QTextDocument* document = contentsBrowser_->document();
    // Setting the width lays the whole text out again, even at the same width.
    if (document->textWidth() != textWidth)
        document->setTextWidth(textWidth);
    return int(document->size().height());
}

int DetailReplyItemWidget::HeightForWidth(int width) const
{
    return HeightForDocument(DocumentHeight(TextWidthFor(width)));
}

// The row is as tall as its text at the row's width, plus the band of picture
// and name above it.
void DetailReplyItemWidget::UpdateHeight()
{
    const int height = HeightForWidth(width());
    // HeightForWidth has just laid the document out at this width; read before that call, the size
    // could be that of the former width.
    contentsBrowser_->resize(contentsBrowser_->document()->size().toSize());
    if (height != this->height())
        resize(width(), height);
}

void DetailReplyItemWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const QFont rowFont = painter.font();
    const QPen rowPen = painter.pen();
    painter.fillRect(r, RowFill);
    painter.setPen(RowLine);
    painter.drawLine(r.topLeft(), r.topRight());
    if (drawBottomLine_)
        painter.drawLine(r.bottomLeft(), r.bottomRight());

    PixPool* pool = PixPool::GetInstance();
    const QPixmap cached =
        pool->GetCachedPixmap(pool->GetProfileThumbKey(teamIndex_, reply_.user, ProfileThumbSize), true);
    DrawRoundPicture(&painter, AvatarRect(r), cached.isNull() ? defaultPicture_ : cached);

    // Hover is worked out from the cursor's position at paint time, so eventFilter only has to ask
    // for a repaint. The fill is translucent and leaves the name readable.
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    const QRect name = NameRect(r);
    painter.setPen(Qt::black);
    painter.setFont(nameFont_);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignTop, AuthorName());
    if (name.contains(cursor))
        painter.fillRect(name, HoverFill);

    painter.setFont(rowFont);
    painter.setPen(rowPen);
    painter.drawText(TimeRect(r), Qt::AlignRight | Qt::AlignTop, GetTimeText(qint64(reply_.created)));

    if (IsRemovable() && !readOnly_) {
        const QRect bin = DeleteButtonRect(r);
        painter.drawPixmap(bin, deleteIcon_);
        if (bin.contains(cursor))
            painter.fillRect(bin, HoverFill);
    }
    if (IsOwnReply() && !readOnly_) {
        const QRect pencil = ModifyButtonRect(r);
        painter.drawPixmap(pencil, modifyIcon_);
        if (pencil.contains(cursor))
            painter.fillRect(pencil, HoverFill);
    }
}

bool DetailReplyItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == this || watched == textWidget_) && event->type() == QEvent::MouseMove) {
        // Moves over the text area come in that widget's coordinates. The three areas below are
        // repainted on a target or off it, so a hover mark also goes away.
        const QPoint pos = static_cast<QWidget*>(watched)->mapTo(this, static_cast<QMouseEvent*>(event)->pos());
        const QRect r = rect();
        const QRect name = NameRect(r);
        const QRect bin = DeleteButtonRect(r);
        const QRect pencil = ModifyButtonRect(r);
        const bool onTarget = AvatarRect(r).contains(pos) || name.contains(pos) ||
                              (IsRemovable() && bin.contains(pos)) || (IsOwnReply() && pencil.contains(pos));
        if (onTarget) {
            setCursor(Qt::PointingHandCursor);
            contentsBrowser_->viewport()->update();
        } else {
            setCursor(Qt::ArrowCursor);
        }
        update(name);
        update(bin);
        update(pencil);
    }
    return QWidget::eventFilter(watched, event);
}

// Searches from the end of the last match, or from 0 without one. In "abab", "ab" is found at 0 to
// 2, then at 2 to 4; the third call finds nothing and leaves a null cursor, so the fourth starts
// over. One match is remembered at a time, so RestoreFindFormat has to run before the next call if
// the old mark is to go.
QRect DetailReplyItemWidget::FindText(const QString& text)
{
    QTextDocument* document = contentsBrowser_->document();
    QTextCursor from(document);
    from.setPosition(findCursor_.isNull() ? 0 : findCursor_.position());
    findCursor_ = document->find(text, from);
    if (findCursor_.isNull())
        return QRect();
    findSavedFormat_ = findCursor_.charFormat();
    QTextCharFormat mark;
    mark.setFontWeight(75);
    mark.setBackground(FindBackground);
    findCursor_.mergeCharFormat(mark);
    const QRect inDocument = CursorRectInDocument(document, findCursor_);
    return QRect(contentsBrowser_->mapToGlobal(inDocument.topLeft()), inDocument.size());
}

void DetailReplyItemWidget::RestoreFindFormat()
{
    // Replaces the whole format, which removes the background that a merge would keep. The cursor
    // stays, so FindText goes on after this match.
    if (!findCursor_.isNull())
        findCursor_.setCharFormat(findSavedFormat_);
}

void DetailReplyItemWidget::ClearFindHighlight()
{
    RestoreFindFormat();
    findCursor_ = QTextCursor();
    findSavedFormat_ = QTextCharFormat();
}
