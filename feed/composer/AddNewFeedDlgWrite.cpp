/*
 * Takes a post, or a change to one, from the button press to the closed dialog, and paints the
 * composer's frames. OnStartWrite checks the input and asks for the storage state; SendFeed
 * gathers text, tags and file ids and sends the request, whose callback ends in FinishPost. That
 * closes the dialog on code 0, or gives the form back with a notice. uploading_, posting_ and the
 * two request counts together tell whether a write is on its way. Close sets forceClose_, which
 * lets closeEvent skip its question.
 */
#include "AddNewFeedDlg.h"

#include "ImageAttachList.h"
#include "feed/FeedNavigator.h"

#include "ColorPeekWidget.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/ShellServices.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinToggleButton.h"
#include "common/widgets/ScreenCaptureWidget.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/TextMeasure.h"
#include "storage/MyCloudDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace {

// One post is started at a time in the whole program.
bool writing = false;

const QColor DialogFill(240, 240, 240);
const QColor FrameLine(215, 215, 215);
const QColor LabelColour(150, 150, 150);

QVector<quint64> IdsFromString(const QString& text)
{
    // Empty parts are dropped, while a part that is no number becomes 0, as toULongLong gives 0 on
    // failure: "7||12|x" yields 7, 12, 0.
    QVector<quint64> ids;
    for (const QString& part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        ids.append(part.toULongLong());
    return ids;
}

// The parts a new post and a change carry alike.
template<class Arg>
void FillBody(Arg& arg, int type, const QString& content, const QStringList& ids, const QVector<quint64>& users,
              const QVector<quint64>& feeds)
{
    arg.type = type;
    arg.content = content;
    arg.ids = ids;
    arg.tagusers = users;
    arg.tagfeeds = feeds;
}

} // namespace

void AddNewFeedDlg::Notice(const QString& title, const QString& text)
{
    // The box runs through boxes_, the object Close asks before it closes the dialog; a box shown
    // directly would be unknown to it.
    boxes_.Run([&] { return MsgBox::Information(this, title, text); });
}

void AddNewFeedDlg::NoticeWithIcon(const QString& title, const QString& text, const QPixmap& icon)
{
    boxes_.Run(
        [&] { return MsgBox::InformationWithIcon(this, title, text, QMessageBox::Ok, QMessageBox::NoButton, icon); });
}

bool AddNewFeedDlg::IsWriting() const
{
    // The flags alone are not enough: OnStartWrite sets neither of them when it sends get_storage,
    // so the request counts cover that stretch.
    return uploading_ || posting_ || api_.GetRequestCount() != 0 || uploadApi_.GetRequestCount() != 0;
}

// The button has two roles: it starts a write, or cancels the upload that is running. Once the
// post itself is sent a click does nothing but hide the tag popup.
void AddNewFeedDlg::OnWriteFeedButtonClicked()
{
    inputEdit_->HideTagPopup();
    if (posting_)
        return;
    if (uploading_) {
        CancelUpload(true);
        return;
    }
    OnStartWrite();
}

void AddNewFeedDlg::OnStartWrite()
{
    // Alt+S and the button share one guard: nothing starts while a storage check, an upload or
    // the post itself is on its way.
    if (IsWriting() || !TryEnter(writing))
        return;
    // Made only after TryEnter has taken the flag, so a call turned away above leaves the running
    // one's flag alone. The notices below are modal and let events through, which is when a second
    // start could come in.
    ReentryGuard guard(&writing);
    // Spaces and line breaks alone count as no text. A new post with two files and no text goes
    // on; a change without text is refused whatever files it has.
    const bool noText = inputEdit_->toPlainText().trimmed().isEmpty();
    if (noText && (feedMode_ != NewFeedMode || imageList_->count() == 0)) {
        NoticeWithIcon(tr("Notice"), tr("Please input contents."));
        return;
    }
    // A zero team or feedgroup stands for no selection. The writable test below applies to new
    // posts only, so a change in a group that isn't writable still goes out.
    const feedgroups_info group = CurrentRecord();
    if (group.team == 0 || group.feedgroup == 0) {
        NoticeWithIcon(tr("Notice"), tr("Please select feed group."));
        return;
    }
    if (feedMode_ == NewFeedMode && !group.writable) {
        Notice(tr("Notice"), tr("Select group is no have to a permission."));
        return;
    }
    if (cloudDlg_)
        cloudDlg_->close();
    // The write goes on in the callback, not here. The callback is passed as void*, so the
    // compiler can't check its signature; a change there must be matched by hand.
    get_storage_Arg arg;
    arg.team = group.team;
    if (!api_.get_storage(arg, this, reinterpret_cast<void*>(&AddNewFeedDlg::_get_storage_finished_callback)))
        Notice(tr("error"), tr("unknown error."));
}

// Makes no checks of its own and relies on those in OnStartWrite. Both kinds of mention go to the
// tagged users and post tags to the tagged feeds; tags of another kind are left out of the lists.
void AddNewFeedDlg::SendFeed()
{
    QVector<TagRange> tags;
    bool isHtml = false;
    QString content = inputEdit_->GetRichContents(isHtml, tags);
    QVector<quint64> tagUsers;
    QVector<quint64> tagFeeds;
    for (const TagRange& tag : qAsConst(tags)) {
        if (tag.kind == TagRange::KnownMention || tag.kind == TagRange::OtherMention)
            tagUsers.append(tag.target);
        else if (tag.kind == TagRange::PostTag)
            tagFeeds.append(tag.target);
    }
    const feedgroups_info group = CurrentRecord();
    const QStringList ids(fileIds_.cbegin(), fileIds_.cend());
    // The same coding is read back by LoadModifyFeed, which treats 2 as rich text.
    const int type = isHtml ? 2 : 1;
    // Set before the request goes out, so a further click is ignored from here on; FinishPost
    // takes it back when the post fails.
    SetPosting(true);
    if (feedMode_ == ModifyFeedMode) {
        put_feed_Arg arg;
        // In a change the team id is carried in spare, and the post to change is named by feed.
        arg.spare = group.team;
        arg.feed = modifyFeed_.feed;
        FillBody(arg, type, content, ids, tagUsers, tagFeeds);
        arg.feedgroup = group.feedgroup;
        // A request that could not be started is handled like a failed answer: -1 matches no case
        // in FinishPost and ends in its general message.
        if (!api_.put_feed(arg, this, reinterpret_cast<void*>(&AddNewFeedDlg::_put_feed_finished_callback)))
            FinishPost(-1, true);
        return;
    }
    if (imageList_->count() > 0 && inputEdit_->toPlainText().trimmed().isEmpty())
        content = QStringLiteral("[%0]").arg(tr("FileAttached"));
    post_feed_Arg arg;
    arg.team = group.team;
    arg.feedgroup = group.feedgroup;
    FillBody(arg, type, content, ids, tagUsers, tagFeeds);
    arg.push = forcingPushButton_->isChecked();
    if (!api_.post_feed(arg, this, reinterpret_cast<void*>(&AddNewFeedDlg::_post_feed_finished_callback)))
        FinishPost(-1, false);
}

void AddNewFeedDlg::_post_feed_finished_callback(void* context, post_feed_Ret* ret)
{
    // The context is the dialog handed over as this in SendFeed. The signal and the file counts
    // come before FinishPost, because that closes the dialog on code 0.
    auto* self = static_cast<AddNewFeedDlg*>(context);
    if (ret->code == 0) {
        emit self->sig_PostFeed(qlonglong(ret->arg.feedgroup));
        if (ShellServices* shell = ShellServices::GetInstance()) {
            const QString category = QStringLiteral("02_Groupfeed");
            const QString action = QStringLiteral("0202_Post_Create");
            // Every successful post sends this event, and each kind of attachment adds one more,
            // however many files there are: two local files and one cloud file make three events
            // in all.
            shell->SendAnalyticsEvent(category, action, QStringLiteral("020201_All"),
                                      {{QStringLiteral("cd1"), qulonglong(ret->arg.team)}});
            if (self->imageList_->GetLocalFileCount() > 0)
                shell->SendAnalyticsEvent(category, action, QStringLiteral("020202_Attached_Local"), {});
            if (self->imageList_->GetCloudFileCount() > 0)
                shell->SendAnalyticsEvent(category, action, QStringLiteral("020202_Attached_Cloud"), {});
        }
    }
    self->FinishPost(ret->code, false);
}

// Works like the callback for a new post, but reports the id of the feed instead of the group and
// sends no analytics.
void AddNewFeedDlg::_put_feed_finished_callback(void* context, put_feed_Ret* ret)
{
    auto* self = static_cast<AddNewFeedDlg*>(context);
    if (ret->code == 0)
        emit self->sig_PutFeed(qulonglong(ret->arg.feed));
    self->FinishPost(ret->code, true);
}

// A failed post gives the form back as it was, with the files already stored kept for a retry.
void AddNewFeedDlg::FinishPost(int code, bool modify)
{
    if (code == 0) {
        Close();
        return;
    }
    // Comes before the notice, which blocks until it is answered, so the form is no longer marked
    // as posting while the box is up.
    SetPosting(false);
    switch (code) {
    // The refusal suggests that the listed rights are out of date, so the group list is loaded
    // again once the notice is dismissed.
    case 403:
        Notice(tr("Notice"), tr("Select group is no have to a permission."));
        if (FeedNavigator* navigator = FeedNavigator::OfSession())
            navigator->ReloadFeedGroupList();
        break;
    case 9:
        Notice(tr("Notice"), tr("You can not upload capacity is insufficient."));
        break;
    case 413:
        Notice(tr("Notice"), tr("Cannot send because contents is too much."));
        break;
    default:
        Notice(tr("Error"), modify ? tr("Modify fail. Please try again.") : tr("Post fail. Please try again."));
        break;
    }
}

// Only a modal window of this composer goes before it; another window's stays as it is.
void AddNewFeedDlg::Close()
{
    // Set before Defer is asked, so that a close which has to wait for a modal box also skips the
    // question in closeEvent.
    forceClose_ = true;
    if (!boxes_.Defer(WindowBoxes::End::Close))
        close();
}

void AddNewFeedDlg::closeEvent(QCloseEvent* event)
{
    // A close by the user passes three steps. An open tag popup uses up the first attempt; then
    // text or attachments bring up the question, and any answer but Yes keeps the dialog; last, a
    // running upload is cancelled. The text isn't trimmed here, so a single space already asks.
    if (!forceClose_) {
        if (inputEdit_->HideTagPopup()) {
            event->ignore();
            return;
        }
        if ((!inputEdit_->toPlainText().isEmpty() || imageList_->count() > 0) && boxes_.Run([this] {
                return MsgBox::Question(this, tr("Post cancel"), tr("Do you cancel a post?"));
            }) != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        CancelUpload(false);
    }
    // The popups are windows of their own; none outlives the composer.
    if (emojiPeek_)
        emojiPeek_->close();
    if (colorPeek_)
        colorPeek_->close();
    if (captureWidget_)
        captureWidget_->close();
    QDialog::closeEvent(event);
}

void AddNewFeedDlg::showEvent(QShowEvent* event)
{
    if (firstShowPending_) {
        // Cleared before the call, so a show event raised during the set-up can't run it twice.
        firstShowPending_ = false;
        OnFirstShow();
    }
    QDialog::showEvent(event);
}

void AddNewFeedDlg::OnFirstShow()
{
    ApplyScrollBarStyle(inputEdit_);
    ApplyScrollBarStyle(imageList_);
    // The feed is loaded before the count below is taken; otherwise a change that has files would
    // start with its attachment area hidden.
    if (feedMode_ == ModifyFeedMode)
        LoadModifyFeed();
    if (imageList_->count() == 0) {
        imageList_->doItemsLayout();
        emit imageList_->sig_NeedToAdjust();
        imageWidget_->hide();
    }
    AdjustControl();
    inputEdit_->setFocus(Qt::OtherFocusReason);
}

void AddNewFeedDlg::LoadModifyFeed()
{
    const QVector<quint64> users = IdsFromString(modifyFeed_.tagusers);
    if (modifyFeed_.type == 2)
        inputEdit_->SetRichContents(modifyFeed_.content, users);
    else
        inputEdit_->SetContents(modifyFeed_.content, users);
    // Moving the cursor takes on the format of the character before it, so the reset has to follow
    // the move; text typed next then starts plain.
    inputEdit_->moveCursor(QTextCursor::End);
    inputEdit_->ResetCurrentCharFormat();
    // A copy, because AddCloudFiles takes a reference that isn't const.
    QVector<file_info> files = modifyFeed_.files;
    if (!files.isEmpty())
        imageList_->AddCloudFiles(files);
}

void AddNewFeedDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogFill);
}

// Paints the frames of the child widgets from here. Returning true stops the event, so a widget
// painted here doesn't run its own paint code over the frame.
bool AddNewFeedDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return QDialog::eventFilter(watched, event);
    if (watched == inputWidget_ || watched == imageWidget_)
        PaintFramedChild(static_cast<QWidget*>(watched), false, false, false);
    else if (watched == toolWidget_)
        PaintFramedChild(toolWidget_, false, true, false);
    else if (watched == imageWidgetToggleBtn_)
        PaintFramedChild(imageWidgetToggleBtn_, true, false, false);
    else if (watched == buttonWidget_)
        PaintFramedChild(buttonWidget_, true, false, true);
    else
        return QDialog::eventFilter(watched, event);
    return true;
}

// Lines along top, left and right (or only the bottom, or all four), 1 px in the frame colour.
void AddNewFeedDlg::PaintFramedChild(QWidget* widget, bool fill, bool bottomOnly, bool allSides)
{
    QPainter painter(widget);
    const QRect r = widget->rect();
    if (fill)
        painter.fillRect(r, Qt::white);
    painter.setPen(FrameLine);
    if (bottomOnly) {
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        return;
    }
    // The corners of a QRect are inclusive, so the lines stay inside the widget: at 200 by 30 the
    // right one is at x = 199 and the bottom one at y = 29.
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.drawLine(r.topRight(), r.bottomRight());
    if (allSides)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (widget == imageWidgetToggleBtn_) {
        const QPixmap& divider = dividerPixmaps_[imageWidget_->isVisible() ? 1 : 0];
        QRect place(QPoint(0, 0), divider.size());
        place.moveCenter(r.center());
        painter.drawPixmap(place, divider);
    }
    if (widget == buttonWidget_ && feedMode_ == NewFeedMode)
        PaintForcingPushLabel(painter);
}

QString AddNewFeedDlg::ForcingPushText()
{
    return tr("Forcing Push");
}

QRect AddNewFeedDlg::GetForcingPushLabelRect() const
{
    const QRect toggle = forcingPushButton_->geometry();
    // Measured in a box far larger than the text, so that the box doesn't limit the result.
    const QRect measured = TextRect(9, false, QRect(0, 0, 1000, 100), Qt::AlignLeft | Qt::AlignTop, ForcingPushText());
    // Lines up the middle rows of switch and text. A switch with top 10 and height 20 has its
    // middle at 39 / 2 = 19; text 13 high reaches 6 rows above its own middle, so top is 13. In
    // the line below, right() is the last column inside the switch, hence the 1 before the gap of
    // 5.
    const int top = (2 * toggle.top() + toggle.height() - 1) / 2 - (measured.height() - 1) / 2;
    return QRect(QPoint(toggle.right() + 1 + 5, top), measured.size());
}

void AddNewFeedDlg::PaintForcingPushLabel(QPainter& painter)
{
    // Text, size 9 and alignment have to match those measured in GetForcingPushLabelRect, or the
    // text no longer fits its rectangle.
    DrawTextInRect(&painter, GetForcingPushLabelRect(), Qt::AlignLeft | Qt::AlignTop, ForcingPushText(), 9, false,
                   LabelColour, false, false, 0);
}
