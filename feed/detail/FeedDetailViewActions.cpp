/*
 * Carries out what the member does with an open post, from liking, watching, deleting and
 * modifying to saving files, opening images, searching and following tags. Likes, watching and
 * deletion start as an api call with this view as context; the finished callback casts the context
 * back, checks the result and the post number, and only then changes the view's feed or emits
 * signals. The post number matters because the view may show another post when the answer comes.
 * Search goes through the body first and then the replies, keeping its place in findCursor and
 * replyFindRow.
 */
#include "FeedDetailView.h"

#include "DetailReplyList.h"
#include "FeedContentsBrowser.h"
#include "FeedDetailScrollArea.h"
#include "FeedLikeDetailView.h"
#include "feed/FeedNavigator.h"
#include "feed/composer/AddNewFeedDlg.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/ReentryGuard.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/CloudSaveReport.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/FeedImageViewer.h"
#include "common/widgets/FeedSummaryText.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/TextHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

namespace {

quint64 MyIndex()
{
    return SessionStore::GetInstance()->GetMyUserIndex();
}

// Drops the event silently when there are no shell services, so callers need no check of their
// own. The three texts are read as Latin-1, which suits the plain literals passed here but not
// translated text.
void SendEvent(const char* category, const char* action, const char* label, const QVariantMap& values = {})
{
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsEvent(QLatin1String(category), QLatin1String(action), QLatin1String(label), values);
}

// Sets weight and background only. FindInBody merges this into the match, so the font family, size
// and text colour stay as they were.
QTextCharFormat FindMarkFormat()
{
    QTextCharFormat mark;
    mark.setFontWeight(75);
    mark.setBackground(QColor(0, 222, 127));
    return mark;
}

constexpr int kBalloonMs = 10000;
constexpr int kFindScrollMargin = 60;

} // namespace

// ---- Likes

void FeedDetailView::OnLikeButtonClicked()
{
    // The request follows the state shown now, and nothing changes on screen yet. The heart of the
    // change, feed.liked and the count, waits for the finished callback.
    if (feed.liked) {
        delete_feed_like_Arg arg;
        arg.feed = feed.feed;
        api.delete_feed_like(arg, this, Callback(&FeedDetailView::_delete_feed_like_finished_callback));
    } else {
        post_feed_like_Arg arg;
        arg.feed = feed.feed;
        api.post_feed_like(arg, this, Callback(&FeedDetailView::_post_feed_like_finished_callback));
    }
}

void FeedDetailView::_post_feed_like_finished_callback(void* context, post_feed_like_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    // A refused like is passed over silently and the button keeps its old picture.
    if (ret->code != 0 || ret->arg.feed != self->feed.feed)
        return;
    // The feed is changed before the signal goes out, so receivers get the new count and liked
    // state.
    self->AddLike(MyIndex());
    emit self->sig_FeedDataChanged(self->feed, false);
}

void FeedDetailView::_delete_feed_like_finished_callback(void* context, delete_feed_like_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    // The failure is tested before the post number, so the member hears of it even if the view has
    // moved on to another post.
    if (ret->code != 0) {
        self->Inform(tr("error"), tr("unknown error."));
        return;
    }
    if (ret->arg.feed != self->feed.feed)
        return;
    self->RemoveLike(MyIndex());
    emit self->sig_FeedDataChanged(self->feed, false);
}

// Adds a user's like once. The member's own callback and OnNewLike may both bring the same like;
// the second finds the user in the list and returns, so likecount goes up by one and not two. User
// 0 is ignored.
void FeedDetailView::AddLike(qulonglong user)
{
    if (user == 0)
        return;
    for (const like_info& like : qAsConst(feed.likes))
        if (like.user == user)
            return;
    like_info like;
    like.user = user;
    like.created = quint64(QDateTime::currentSecsSinceEpoch());
    // The newest like goes to the front, which gives it the first picture in the row, since
    // likerRects and feed.likes are matched by index.
    feed.likes.prepend(like);
    ++feed.likecount;
    if (user == MyIndex())
        feed.liked = true;
    ShowLikeState();
    RelayoutOrLater();
}

// Takes away the user's entries and lowers likecount once for each one removed. For a user who is
// not in the list the count stays as it is, so a repeated cancel does no harm to it.
void FeedDetailView::RemoveLike(qulonglong user)
{
    // Runs from the back because removeAt shifts the later entries down, which would make a
    // forward loop skip one.
    for (int i = feed.likes.size() - 1; i >= 0; --i) {
        if (feed.likes.at(i).user != user)
            continue;
        feed.likes.removeAt(i);
        --feed.likecount;
        if (user == MyIndex())
            feed.liked = false;
    }
    ShowLikeState();
    RelayoutOrLater();
}

void FeedDetailView::ShowLikeState()
{
    likeButton_->SetImage(feed.liked ? likedPixmap : likePixmap, false);
    likeButton_->update();
}

void FeedDetailView::OnNewLike(qulonglong user)
{
    // Likes are taken in only once the post is loaded.
    if (loaded)
        AddLike(user);
}

void FeedDetailView::OnCancelLike(qulonglong user)
{
    if (loaded)
        RemoveLike(user);
}

// ---- Watch, delete, modify

void FeedDetailView::OnWatchButtonClicked()
{
    // Ask waits for an answer while events go on, so another click can arrive before this call
    // ends. The busy flag turns that click away instead of opening a second question.
    if (!TryEnter(watchBusy_))
        return;
    ReentryGuard guard(this, &watchBusy_);
    const bool watch = !feed.watch;
    UserConfig* config = GetUserConfig();
    // Only switching off asks, and only while the setting is still true. Yes stores false, so
    // later releases go straight to the request; any other answer leaves both the setting and the
    // watch state alone.
    if (!watch && config && config->GetFirstWatchSetting()) {
        const int answer =
            Ask(tr("Release Watch State"),
                tr("If you turn off the watch state will delete all notifications in this article. Are you sure you "
                   "want to release?"),
                tr("Yes, Don't show again"), tr("No"));
        if (answer != QMessageBox::Yes)
            return;
        config->SetFirstWatchSetting(false);
    }
    put_feed_watch_Arg arg;
    arg.feed = feed.feed;
    arg.watch = watch;
    api.put_feed_watch(arg, this, Callback(&FeedDetailView::_put_feed_watch_finished_callback));
}

void FeedDetailView::_put_feed_watch_finished_callback(void* context, put_feed_watch_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    if (ret->code != 0 || ret->arg.feed != self->feed.feed)
        return;
    // The new state is the one that was requested, carried back in the argument, rather than a
    // flip of the current one. A repeated answer therefore gives the same result.
    self->feed.watch = ret->arg.watch;
    self->watchButton_->SetImage(self->feed.watch ? self->watchOnPixmap : self->watchOffPixmap, true);
    self->watchButton_->update();
    emit self->sig_FeedDataChanged(self->feed, false);
    emit self->sig_FeedWatchStateChange(self->feed.feed);
}

void FeedDetailView::OnDeleteButtonClicked()
{
    if (Ask(tr("DeleteFeed"), tr("Are you sure you want to permanently delete posts?"), tr("yes"), tr("cancel")) !=
        QMessageBox::Yes)
        return;
    // The second gate after the member's yes: when ConfirmLeave returns false, no delete request
    // is sent.
    if (!ConfirmLeave())
        return;
    delete_feed_Arg arg;
    arg.feed = feed.feed;
    api.delete_feed(arg, this, Callback(&FeedDetailView::_delete_feed_finished_callback));
}

void FeedDetailView::_delete_feed_finished_callback(void* context, delete_feed_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    // Lack of permission is the one failure the member is told about here; other codes end
    // silently below.
    if (ret->code == 403) {
        self->Inform(tr("Error"), tr("You do not have permission."));
        return;
    }
    if (ret->code != 0 || ret->arg.feed != self->feed.feed)
        return;
    SendEvent("02_Groupfeed", "0203_Posts_Delete", "020301_All");
    // Receivers get a pointer to the view's own feed, not a copy, so the signal is sent before
    // GoBack.
    emit self->sig_FeedDeleted(&self->feed);
    self->GoBack();
}

void FeedDetailView::OnModificationButtonClicked()
{
    const FeedNavigator* area = FeedNavigator::OfSession();
    // The group must be known to the navigator and writable. With no navigator the pointer is null
    // too, and the same notice appears.
    const feedgroups_info* group = area ? area->FindFeedGroup(feed.feedgroup) : nullptr;
    if (!group || !group->writable) {
        Inform(tr("Notice"), tr("Select group is no have to a permission."));
        return;
    }
    // Copied before the questions below, because the pointer leads into the navigator's data and
    // events keep running while a question waits.
    const feedgroups_info chosen = *group;
    if (Ask(tr("Modification Post"), tr("Are you sure you want to modify the post?"), tr("yes"), tr("cancel")) !=
        QMessageBox::Yes)
        return;
    // One modify window at a time. An open one is closed only after a second yes, and a refusal
    // leaves it and its text in place.
    if (modifyDialog) {
        if (Ask(tr("Notice"), tr("You already have a working window. Are you sure you want to cancel and go?"),
                tr("yes"), tr("cancel")) != QMessageBox::Yes)
            return;
        modifyDialog->Close();
    }
    modifyDialog = new AddNewFeedDlg(this);
    modifyDialog->setAttribute(Qt::WA_DeleteOnClose);
    modifyDialog->InitFeedMode(1);
    modifyDialog->SetFeedGroupList({chosen}, chosen.feedgroup);
    modifyDialog->SetModifyFeed(feed);
    connect(modifyDialog, &QObject::destroyed, this, &FeedDetailView::OnDestroyedAddNewFeedDlg);
    // The changed post shows at once; the pushed modify event reloads it again where the member has it open.
    connect(modifyDialog, &AddNewFeedDlg::sig_PutFeed, this, [this](qulonglong post) {
        if (FeedNavigator* feedArea = FeedNavigator::OfSession())
            feedArea->ReloadFeed(post, true);
    });
    modifyDialog->show();
}

void FeedDetailView::OnDestroyedAddNewFeedDlg(QObject* obj)
{
    // A closed dialog may be destroyed after its successor has been stored. Comparing the objects
    // keeps that late signal from clearing the pointer to the new dialog.
    if (obj == modifyDialog)
        modifyDialog = nullptr;
}

// ---- Files and images

void FeedDetailView::OnSaveCloudFiles(QVector<file_info>& files)
{
    // The wait cursor doubles as the sign that a save is running, so a second save is ignored
    // until the callback or the refusal below restores it.
    if (saveWaitCursor.IsSet())
        return;
    saveWaitCursor.Set();
    post_storage_files_Arg arg;
    arg.team = feed.team;
    arg.group = feed.feedgroup;
    // Only the post number and the chosen files travel in this entry; team and group go in the
    // argument itself.
    feed_info post;
    post.feed = feed.feed;
    post.files = files;
    arg.feeds.append(post);
    // A false return means the request was not taken, so the cursor is restored here rather than
    // left to the callback. Without that, later saves would be ignored.
    if (!api.post_storage_files(arg, this, Callback(&FeedDetailView::_post_storage_files_finished_callback))) {
        saveWaitCursor.Restore();
        ReportCloudSaveRefused(this, "FeedDetailView");
    }
}

void FeedDetailView::_post_storage_files_finished_callback(void* context, post_storage_files_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    self->saveWaitCursor.Restore();
    ReportCloudSave(self, "FeedDetailView", ret->code);
}

void FeedDetailView::OnFeedThumbClicked(ImgRect img)
{
    if (!TryEnter(thumbClickBusy_))
        return;
    ReentryGuard guard(this, &thumbClickBusy_);
    // Turns away an empty rectangle, whose right edge lies left of its left edge, and a file
    // without an id. A default QRect has left 0 and right -1 and so stops here.
    if (img.rect.right() < img.rect.left() || img.rect.bottom() < img.rect.top() || img.file.id.isEmpty())
        return;
    if (imageViewer) {
        // Disconnected before closing, so the old viewer's destroyed signal no longer reaches this
        // view while the new one takes its place.
        imageViewer->disconnect(this);
        imageViewer->close();
        imageViewer = nullptr;
    }
    QVector<file_info> images;
    // The same two types that PlaceImages gives a square, in the same order, so the viewer pages
    // through what the post shows. Files of types 1, 2 and 3 would give it two entries.
    for (const file_info& file : qAsConst(feed.files))
        if (file.type == 2 || file.type == 3)
            images.append(file);
    // The viewer has no parent widget; it is freed by deleting itself on close.
    imageViewer = new FeedImageViewer(nullptr);
    imageViewer->setAttribute(Qt::WA_DeleteOnClose);
    imageViewer->SetFeedImages(feed.team, 0, feed.feedgroup, images, img.file);
    connect(imageViewer, &QObject::destroyed, this, &FeedDetailView::OnImageViewerDestroyed);
    imageViewer->show();
    imageViewer->activateWindow();
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsScreen(QStringLiteral("FileViewer"), {{QStringLiteral("cd1"), feed.team}});
    SendEvent("02_Groupfeed", "0201_File_Click", "020102_Photos");
}

void FeedDetailView::OnImageViewerDestroyed(QObject* obj)
{
    if (obj == imageViewer)
        imageViewer = nullptr;
}

// ---- The find bar

void FeedDetailView::OnFindAction()
{
    findWidget_->show();
    findEdit_->setFocus(Qt::OtherFocusReason);
    findEdit_->selectAll();
    findEdit_->update();
}

void FeedDetailView::OnFindReturn()
{
    const QString text = findEdit_->text();
    // A row of -1 means the search is still in the body. When the body has no further match, the
    // row becomes 0 and the same key press goes on into the replies, so the member needn't press
    // Return twice. From then on Return steps through the replies until ClearFindHighlight sets -1
    // again.
    if (replyFindRow == -1) {
        FindInBody(text);
        if (!findCursor.isNull())
            return;
        replyFindRow = 0;
    }
    FindInReplies(text, replyFindRow);
}

// Takes a y in the content widget's coordinates and leaves a margin above it, so the match isn't
// pressed against the top edge. Unscaled, y 500 gives 440. A y of 30 gives -30, which the scroll
// bar raises to its minimum. With the bar hidden nothing moves.
void FeedDetailView::ScrollToContentY(int y)
{
    QScrollBar* bar = scrollArea->verticalScrollBar();
    if (bar->isVisible())
        bar->setValue(y - ScaleByDpi(kFindScrollMargin));
}

void FeedDetailView::FindInBody(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    QTextDocument* document = contentsBrowser_->document();
    int from = 0;
    // The mark on the last match is taken off first, and the search resumes from that cursor's
    // position, so repeated calls move forward. A null cursor starts at 0.
    if (!findCursor.isNull()) {
        findCursor.setCharFormat(findSavedFormat);
        from = findCursor.position();
    }
    // A null result is stored as well: OnFindReturn reads it as the sign to go on to the replies.
    findCursor = document->find(text, from);
    if (findCursor.isNull())
        return;
    // Read before the mark is merged in; afterwards the cursor would report the marked format and
    // the mark could not be undone.
    findSavedFormat = findCursor.charFormat();
    findCursor.mergeCharFormat(FindMarkFormat());
    const QRect caret = CursorRectInDocument(document, findCursor);
    ScrollToContentY(contentsBrowser_->mapToParent(caret.topLeft()).y());
}

void FeedDetailView::FindInReplies(const QString& text, int& row)
{
    if (text.trimmed().isEmpty())
        return;
    // The marks of the previous step are undone before the next match is sought. row refers to
    // replyFindRow itself, so a change made through it lasts until the next Return.
    replyList_->RestoreFindFormats();
    const QRect match = replyList_->FindNext(text, row);
    // This rectangle is in global coordinates, unlike the body's, and is mapped back to the
    // content widget.
    if (match.isValid())
        ScrollToContentY(baseWidget_->mapFromGlobal(match.topLeft()).y());
}

void FeedDetailView::ClearFindHighlight()
{
    // Must run before the cursor and the format are reset below, since both are needed to take the
    // mark off the body.
    if (!findCursor.isNull())
        findCursor.setCharFormat(findSavedFormat);
    if (replyFindRow != -1)
        replyList_->ClearFindHighlight();
    replyFindRow = -1;
    findCursor = QTextCursor();
    findSavedFormat = QTextCharFormat();
}

// Returns whether there was an open bar to close, so a caller can tell if anything was done.
bool FeedDetailView::CloseFindBar()
{
    if (findWidget_->isHidden())
        return false;
    ClearFindHighlight();
    findWidget_->hide();
    return true;
}

// The edit's own events: Return steps the find, the clear button empties it, painting adds the hints.
bool FeedDetailView::FilterFindEdit(QEvent* event)
{
    const bool hasText = !findEdit_->text().trimmed().isEmpty();
    switch (event->type()) {
    case QEvent::Paint:
        // Calls the edit's event directly, which doesn't pass through event filters and so can't
        // come back here. The edit paints itself first, the hints go on top, and true keeps it
        // from painting again over them.
        findEdit_->event(event);
        PaintFindEdit();
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            OnFindReturn();
        // The key is not swallowed: the edit still gets Return after the search has run.
        return false;
    }
    case QEvent::MouseButtonPress:
        // Clearing takes a press and a release that both lie on the clear mark, so a text
        // selection that merely ends there doesn't empty the field.
        if (hasText)
            findPressedOnClear_ = findClearRect_.contains(static_cast<QMouseEvent*>(event)->pos());
        return false;
    case QEvent::MouseButtonRelease:
        if (hasText && findPressedOnClear_) {
            if (findClearRect_.contains(static_cast<QMouseEvent*>(event)->pos()))
                findEdit_->clear();
            findEdit_->setCursor(Qt::IBeamCursor);
            findPressedOnClear_ = false;
        }
        return false;
    case QEvent::MouseMove:
        if (hasText)
            findEdit_->setCursor(findClearRect_.contains(static_cast<QMouseEvent*>(event)->pos())
                                     ? Qt::PointingHandCursor
                                     : Qt::IBeamCursor);
        return false;
    case QEvent::InputMethod:
        // While text is being composed through an input method, text() can still be empty. The
        // composed part is kept so that PaintFindEdit hides the hint in time.
        findPreedit_ = static_cast<QInputMethodEvent*>(event)->preeditString();
        return false;
    default:
        return false;
    }
}

void FeedDetailView::PaintFindEdit()
{
    QPainter painter(findEdit_);
    const QRect r = findEdit_->rect();
    // The hint needs a truly empty field, while the clear mark below needs something other than
    // spaces. A field holding only spaces shows neither.
    if (findEdit_->text().isEmpty() && findPreedit_.isEmpty()) {
        const QRect icon(QPoint(r.left() + 10, r.center().y() - findIconPixmap_.height() / 2), findIconPixmap_.size());
        painter.drawPixmap(icon.topLeft(), findIconPixmap_);
        painter.setPen(Qt::lightGray);
        painter.setFont(findEdit_->font());
        painter.drawText(QRect(QPoint(icon.right() + 5, r.top()), r.bottomRight()), Qt::AlignLeft | Qt::AlignVCenter,
                         tr("Please enter your search term"));
    }
    // Reset on each paint, so an empty field has no clear area; the mouse handling reads the
    // rectangle left by the latest paint.
    findClearRect_ = QRect();
    if (!findEdit_->text().trimmed().isEmpty()) {
        // Set 10 pixels in from the right. With r.right() at 199 and a mark 16 wide, left is 199 -
        // 10 - 16 + 1 = 174 and the mark ends at 189.
        findClearRect_ =
            QRect(QPoint(r.right() - 10 - findClearPixmap_.width() + 1, r.center().y() - findClearPixmap_.height() / 2),
                  findClearPixmap_.size());
        painter.drawPixmap(findClearRect_.topLeft(), findClearPixmap_);
    }
}

// ---- Tags, links and the clicks that open things

void FeedDetailView::OnTagOver(QPoint pt, TagRange tag)
{
    if (tag.kind != TagRange::PostTag) {
        QToolTip::hideText();
        return;
    }
    // One summary request at a time; tags passed over meanwhile are skipped, not queued.
    if (summaryRequestRunning)
        return;
    const QPoint global = contentsBrowser_->mapToGlobal(pt);
    // The last summary is kept, so hovering over the same tag again needs no request.
    if (tag.target == summaryFeedIndex) {
        ShowToolTipOnce(global, summaryText);
        return;
    }
    summaryRequestRunning = true;
    get_feed_summary_Arg arg;
    arg.feed = tag.target;
    // The tooltip's place travels with the request and returns in the answer. Going through qint64
    // keeps a negative y, as on a screen above the main one: -20 comes back as -20.
    arg.spare1 = global.x();
    arg.spare2 = quint64(qint64(global.y()));
    if (!api.get_feed_summary(arg, this, Callback(&FeedDetailView::_get_feed_summary_finished_callback)))
        summaryRequestRunning = false;
}

void FeedDetailView::_get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    // Cleared before the early return, or a single empty caption would block later summaries.
    self->summaryRequestRunning = false;
    const QPoint at(ret->arg.spare1, int(qint64(ret->arg.spare2)));
    const QString caption = FeedSummaryCaption(*ret);
    if (caption.isEmpty())
        return;
    // A 403 caption is shown but not kept, so the next hover asks again.
    if (ret->code != 403) {
        self->summaryFeedIndex = ret->arg.feed;
        self->summaryText = caption;
    }
    ShowToolTipOnce(at, caption);
}

void FeedDetailView::OnTagClicked(TagRange tag)
{
    FeedNavigator* navigator = FeedNavigator::OfSession();
    if (!navigator)
        return;
    // Both kinds of mention open the profile. A tag that names the post already open does nothing.
    if (tag.kind == TagRange::KnownMention || tag.kind == TagRange::OtherMention)
        navigator->ShowProfileDlg(feed.team, tag.target, nullptr);
    else if (tag.kind == TagRange::PostTag && tag.target != feed.feed)
        navigator->ShowFeedDetail(tag.target, false);
}

void FeedDetailView::OnContentsAnchorClicked(QUrl link)
{
    OpenLinkOrTell(this, link);
}

void FeedDetailView::OnUserIconClicked()
{
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        navigator->ShowProfileDlg(feed.team, feed.user, this);
}

void FeedDetailView::OnFeedGroupNameClicked()
{
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        navigator->ShowGroupFeedPage(feed.team, feed.feedgroup);
}

void FeedDetailView::OnLikeWidgetClicked(QPoint clickedPt)
{
    // The point (0, 0) counts as no position, so a click on that very pixel is ignored.
    if (clickedPt.isNull())
        return;
    for (int i = 0; i < likerRects.size(); ++i) {
        if (!likerRects.at(i).contains(clickedPt))
            continue;
        FeedNavigator* navigator = FeedNavigator::OfSession();
        // The rectangles date from the last layout and the list may have become shorter since, so
        // the index is checked against the list as well.
        if (navigator && i < feed.likes.size())
            navigator->ShowProfileDlg(feed.team, feed.likes.at(i).user, this);
        return;
    }
}

void FeedDetailView::OnLikeNextButtonClicked()
{
    if (likeDetailView)
        return;
    // The window is handed the address of this view's feed, not a copy. The check above keeps it
    // to one window until the destroyed signal clears the pointer.
    likeDetailView = new FeedLikeDetailView(&feed, this);
    likeDetailView->setAttribute(Qt::WA_DeleteOnClose);
    connect(likeDetailView, &QObject::destroyed, this, &FeedDetailView::OnDestroyedLikeDetailView);
    likeDetailView->show();
}

void FeedDetailView::OnDestroyedLikeDetailView(QObject* obj)
{
    if (obj == likeDetailView)
        likeDetailView = nullptr;
}

void FeedDetailView::OnFeedNumberClicked()
{
    // Post 12 is copied as "#12", the same text UpdateNumberButton puts on the button.
    QGuiApplication::clipboard()->setText(QStringLiteral("#%0").arg(feed.feed), QClipboard::Clipboard);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowTrayBalloon(tr("Notice"), tr("Feed post number was copied."), 1, kBalloonMs);
}
