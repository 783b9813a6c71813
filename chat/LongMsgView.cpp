/*
 * Shows one chat message in full and answers the mouse over its post tags. SetMessage turns the
 * raw text into a formatted document and fills tags_ with document positions; the event filter on
 * the text viewport matches the pointer against those ranges and passes moves to OnTagOver and
 * left clicks to OnTagClicked. A hover requests a summary, which comes back through a static
 * callback and is kept for one post, so that further moves over the same tag send nothing.
 */
#include "LongMsgView.h"

#include "common/foundation/LinkText.h"
#include "common/foundation/MarkupText.h"
#include "common/foundation/TimeFormat.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/TextHelpers.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolTip>
#include <QVBoxLayout>

LongMsgView::LongMsgView(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LongMsgView"));
    resize(523, 442);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    textEdit_ = new QTextBrowser(this);
    textEdit_->setObjectName(QStringLiteral("textEdit_"));
    textEdit_->setFrameShape(QFrame::NoFrame);
    textEdit_->setFrameShadow(QFrame::Plain);
    textEdit_->setReadOnly(true);
    textEdit_->setCursorWidth(0);
    textEdit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // The browser must not follow links by itself: clicks arrive as anchorClicked, and
    // OnContentsAnchorClicked decides by scheme.
    textEdit_->setOpenLinks(false);
    textEdit_->setOpenExternalLinks(false);
    textEdit_->document()->setDocumentMargin(15);
    QFont font = textEdit_->font();
    font.setPointSize(9);
    textEdit_->setFont(font);
    textEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    textEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, moves would arrive only while a button is held, and hovering a tag would
    // show nothing.
    textEdit_->viewport()->setMouseTracking(true);
    textEdit_->viewport()->installEventFilter(this);
    layout->addWidget(textEdit_);
    setWindowTitle(tr("All View"));
    connect(textEdit_, &QTextBrowser::anchorClicked, this, &LongMsgView::OnContentsAnchorClicked);
    ApplyScrollBarStyle(textEdit_);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
}

void LongMsgView::SetMessage(const QString& roomTitle, const QString& text, quint64 messageIndex, uint created)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(created);
    setWindowTitle(windowTitle() + QStringLiteral(" - %0 (%1)").arg(roomTitle, FormatDateYMD(time.date(), time)));
    QTextDocument* document = textEdit_->document();
    // Another member's text: plain text, never markup.
    document->setPlainText(text);
    ReplaceEmojiWithImages(document, 18, 18);
    // tags_ receives positions in the document as it stands now, so whatever follows this call may
    // change formats but not the length of the text.
    ConvertMentionMarkup(document, {}, tags_);
    LinkifyUrls(document);
    for (const TagRange& tag : qAsConst(tags_)) {
        QTextCursor cursor(document);
        cursor.setPosition(tag.start);
        cursor.setPosition(tag.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(TagCharFormat(tag.kind == TagRange::PostTag));
    }
    messageIndex_ = messageIndex;
}

void LongMsgView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show scrolls to the top; a dialog hidden and shown again keeps the reader's
    // place.
    if (!shown_) {
        shown_ = true;
        textEdit_->verticalScrollBar()->setValue(0);
    }
}

// Finds the tag under a viewport point by way of the nearest caret position. Both ends of a range
// count, so a tag from 5 to 9 also matches position 9, just behind its last character. When
// nothing matches, *tag is left untouched.
bool LongMsgView::TagAt(const QPoint& viewportPoint, TagRange* tag) const
{
    const int position = textEdit_->cursorForPosition(viewportPoint).position();
    const QRect caret = textEdit_->cursorRect(textEdit_->cursorForPosition(viewportPoint));
    // The nearest position may lie beside the pointer when it is past a line's end.
    if (std::abs(caret.center().x() - viewportPoint.x()) > 20)
        return false;
    for (const TagRange& run : tags_) {
        if (position >= run.start && position <= run.end) {
            *tag = run;
            return true;
        }
    }
    return false;
}

bool LongMsgView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textEdit_->viewport() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        TagRange tag;
        const bool onTag = TagAt(mouse->pos(), &tag);
        if (event->type() == QEvent::MouseMove) {
            textEdit_->viewport()->setCursor(onTag && tag.kind == TagRange::PostTag ? Qt::PointingHandCursor
                                                                                    : Qt::IBeamCursor);
            OnTagOver(mouse->globalPos(), onTag ? tag : TagRange());
        } else if (onTag && mouse->button() == Qt::LeftButton) {
            OnTagClicked(tag);
        }
    }
    // The event is passed on in either case, so text selection and link clicks keep working.
    return QDialog::eventFilter(watched, event);
}

void LongMsgView::OnContentsAnchorClicked(QUrl link)
{
    // Only web and mail links leave the program.
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        OpenLinkOrTell(this, link);
}

void LongMsgView::OnTagClicked(TagRange tag)
{
    if (tag.kind != TagRange::PostTag)
        return;
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowFeedDetail(tag.target, false);
}

void LongMsgView::ShowSummary(const QString& text)
{
    ShowToolTipOnce(summaryPoint_, text);
}

void LongMsgView::OnTagOver(QPoint pt, TagRange tag)
{
    if (tag.kind != TagRange::PostTag || tag.target == 0) {
        QToolTip::hideText();
        return;
    }
    // One request at a time: moves over tags are ignored until the answer is in, and summaryPoint_
    // stays where the request began, which is where the tip appears.
    if (summaryPending_)
        return;
    summaryPoint_ = pt;
    // cachedPost_ starts at 0, and target 0 was turned away above, so an empty cache cannot match.
    if (tag.target == cachedPost_) {
        ShowSummary(cachedSummary_);
        return;
    }
    get_feed_summary_Arg arg;
    arg.feed = tag.target;
    // Set before the call, so that an answer arriving during it is not overwritten; a request that
    // could not start clears it again.
    summaryPending_ = true;
    if (!api_.get_feed_summary(arg, this, reinterpret_cast<void*>(&LongMsgView::_get_feed_summary_finished_callback)))
        summaryPending_ = false;
}

// Receives the answer, with the dialog passed as context. A refusal (403) is shown but not cached,
// so the next hover asks again; a deleted post (404) is cached like a summary; other errors show
// nothing and leave the cache alone.
void LongMsgView::_get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret)
{
    auto* self = static_cast<LongMsgView*>(context);
    self->summaryPending_ = false;
    if (ret->code == 403) {
        self->ShowSummary(tr("You do not have permission."));
        return;
    }
    if (ret->code == 404) {
        self->cachedPost_ = ret->arg.feed;
        self->cachedSummary_ = tr("the post was deleted.");
        self->ShowSummary(self->cachedSummary_);
        return;
    }
    if (ret->code != 0)
        return;
    QString author;
    QString department;
    if (const user_info* user = TeamPool::GetInstance()->FindUser(ret->team, ret->user)) {
        author = user->name;
        if (!user->department.name.isEmpty())
            department = QStringLiteral("(%0)").arg(user->department.name);
    }
    self->cachedPost_ = ret->arg.feed;
    // Post 12 by Ann in Sales gives "#12 Ann(Sales) : text", with "..." added when shortened; an
    // unknown user leaves the name blank. The single arg call fills all places at once, so percent
    // signs in the content are not taken for places.
    self->cachedSummary_ = QStringLiteral("#%0 %1%2 : %3%4")
                               .arg(QString::number(ret->arg.feed), author, department, ret->content,
                                    ret->shortened ? QStringLiteral("...") : QString());
    self->ShowSummary(self->cachedSummary_);
}
