/*
 * Shows one post with its body, files, likes and replies above a panel for writing a reply.
 * ReloadFeed asks the service for the post in feed.feed; the answer fills the lists, a formatted
 * post needs a second request for its markup, and ApplyFeed then puts the result on screen and
 * asks for the group's rights. Answers for a post no longer wanted are dropped, and failures meet
 * in FailLoad. Leaving goes through ConfirmLeave and GoBack, which loads the previous post into
 * this same view. Message boxes run through boxes_, so that a close during one can be put off.
 */
#include "FeedDetailView.h"

#include "DetailReplyItemWidget.h"
#include "DetailReplyList.h"
#include "FeedContentsBrowser.h"
#include "FeedDetailScrollArea.h"
#include "FeedFileList.h"
#include "FeedLikeDetailView.h"
#include "ReplyModificationDlg.h"
#include "feed/FeedNavigator.h"
#include "feed/composer/AddNewFeedDlg.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/LinkText.h"
#include "common/foundation/Log.h"
#include "common/foundation/MarkupText.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/SessionStore.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/FeedImageViewer.h"
#include "common/widgets/HtmlCleanup.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

int FeedDetailView::LoadingPictureMs = 2000;
int FeedDetailView::CompleteRepaintMs = 1000;

namespace {

// What of a member's formatted body may reach the browser: text structure and tables, no scripts,
// objects, frames or images (emoji pictures are placed afterwards from the program's own set).
const QString kBodyTags = QStringLiteral(
    "a|b|br|div|em|font|h[1-6]|i|li|ol|p|s|span|strike|strong|style|table|tbody|td|tfoot|th|thead|tr|u|ul");
// Put in front of a formatted body to take away the paragraph margins; it relies on style being
// among kBodyTags.
const QString kRichBodyStyle = QStringLiteral("<style type=\"text/css\"> p { margin:0 } </style>");
// Both the panel's minimum height and the share the splitter gives it, at the start and after each
// load.
constexpr int kReplyPanelHeight = 80;

QSkinButton* NewButton(QWidget* parent, const char* name)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The object name matters beyond debugging: style rules such as QWidget#baseWidget_ find the
// widget by it, so a renamed widget loses its background.
QWidget* NewWidget(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

FeedDetailView::FeedDetailView(qulonglong feedIndex, QWidget* parent)
    : QWidget(parent)
{
    brokenThumbPixmap = QPixmap(ThumbSize, ThumbSize);
    brokenThumbPixmap.fill(Qt::black);
    // SetupUi has to come before the rest of the constructor, which works on the widgets it
    // creates.
    SetupUi();
    findWidget_->hide();
    findWidget_->installEventFilter(this);
    SetLineEditStyle(findEdit_, QStringLiteral("242,242,242"), 5, 0, 30, 0);
    findEdit_->installEventFilter(this);
    LoadPixmaps();
    feed.feed = feedIndex;
    // With index 0 ReloadFeed returns at once, and the view stays empty until it is given a post.
    ReloadFeed(true);

    titleWidget_->setMouseTracking(true);
    titleWidget_->installEventFilter(this);
    backButton_->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_back.png"), 0, 0, 0, 0), true);
    connect(backButton_, &QPushButton::clicked, this, &FeedDetailView::OnPrevButtonClicked);
    ConfigureButtons();
    ConnectChildren();
    // These have nothing to show before a post has arrived; UpdateContents brings the buttons back
    // as the post permits. The casts give the list a single element type.
    for (QWidget* hidden : {static_cast<QWidget*>(watchButton_), static_cast<QWidget*>(modificationButton_),
                            static_cast<QWidget*>(deleteButton_), static_cast<QWidget*>(pushButton_),
                            static_cast<QWidget*>(contentsBrowser_), likeButtonWidget_, likeUserWidget_,
                            static_cast<QWidget*>(replyList_), static_cast<QWidget*>(fileList_)})
        hidden->hide();
    // Without the Window bit the view stays a part of its parent instead of becoming a top-level
    // window.
    setWindowFlags((windowFlags() & ~Qt::Window) | Qt::FramelessWindowHint);

    connect(scrollArea, &FeedDetailScrollArea::sig_ScrollShowHide, this, &FeedDetailView::OnScrollShowHide);
    connect(scrollArea, &FeedDetailScrollArea::sig_ScrollVisibleRect, this, &FeedDetailView::OnScrollVisibleRect);
    baseWidget_->setMouseTracking(true);
    baseWidget_->installEventFilter(this);

    connect(this, &FeedDetailView::sig_UserIconClicked, this, &FeedDetailView::OnUserIconClicked);
    connect(this, &FeedDetailView::sig_FeedGroupNameClicked, this, &FeedDetailView::OnFeedGroupNameClicked);
    connect(this, &FeedDetailView::sig_FeedThumbClicked, this, &FeedDetailView::OnFeedThumbClicked);
    connect(this, &FeedDetailView::sig_LikeWidgetClicked, this, &FeedDetailView::OnLikeWidgetClicked);

    // Both shortcuts act only while the focus is in this view or a child of it, so two views in
    // one window do not compete for the same keys.
    auto* sendAction = new QAction(this);
    sendAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    sendAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(sendAction, &QAction::triggered, this, &FeedDetailView::OnSendReplyButtonClicked);
    addAction(sendAction);
    auto* findAction = new QAction(this);
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    findAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(findAction, &QAction::triggered, this, &FeedDetailView::OnFindAction);
    addAction(findAction);

    PrepareReplyInput();
    replyPanel_->installEventFilter(this);
    BuildSplitter();
    // Scaling comes last so that it reaches the whole widget tree, the splitter included.
    ScaleWidgetTreeByDpi(this);
}

FeedDetailView::~FeedDetailView()
{
    // The child windows may outlive this object's own part; their destroyed signals must not reach it.
    for (QObject* child : {static_cast<QObject*>(likeDetailView), static_cast<QObject*>(modifyDialog),
                           static_cast<QObject*>(replyEditDialog), static_cast<QObject*>(emojiPicker),
                           static_cast<QObject*>(imageViewer)})
        if (child)
            child->disconnect(this);
    // The picker and the image viewer are closed with the view, while the like view and the two
    // dialogs are only disconnected here.
    if (emojiPicker)
        emojiPicker->close();
    if (imageViewer)
        imageViewer->close();
}

// ---- The form

void FeedDetailView::SetupUi()
{
    setObjectName(QStringLiteral("FeedDetailView"));
    resize(548, 487);
    setAutoFillBackground(true);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    titleWidget_ = NewWidget(this, "titleWidget_");
    titleWidget_->setFixedHeight(40);
    titleWidget_->setStyleSheet(QStringLiteral("QWidget#titleWidget_{ background-color: rgb(255, 255, 255); }"));
    horizontalLayout_3 = new QHBoxLayout(titleWidget_);
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(10, 0, 10, 0);
    backButton_ = NewButton(titleWidget_, "backButton_");
    backButton_->setFixedSize(10, 20);
    horizontalLayout_3->addWidget(backButton_);
    horizontalLayout_3->addStretch();
    verticalLayout->addWidget(titleWidget_);

    findWidget_ = NewWidget(this, "findWidget_");
    horizontalLayout = new QHBoxLayout(findWidget_);
    horizontalLayout->setContentsMargins(8, 8, 8, 8);
    findEdit_ = new QLineEdit(findWidget_);
    findEdit_->setObjectName(QStringLiteral("findEdit_"));
    findEdit_->setFixedHeight(24);
    findEdit_->setFrame(false);
    horizontalLayout->addWidget(findEdit_);
    verticalLayout->addWidget(findWidget_);

    // Both parts first go into verticalLayout; BuildSplitter later takes them out again and puts
    // them in the splitter.
    BuildContent();
    BuildReplyPanel();
}

void FeedDetailView::BuildContent()
{
    scrollArea = new FeedDetailScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFrameShadow(QFrame::Plain);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The base widget follows the viewport's width, which is why no horizontal bar is needed. It
    // has no layout of its own: its children stay where their geometry is set, so a change in
    // content calls for a new layout by the view.
    scrollArea->setWidgetResizable(true);
    baseWidget_ = NewWidget(scrollArea, "baseWidget_");
    baseWidget_->setStyleSheet(QStringLiteral("QWidget#baseWidget_{ background-color: rgb(255, 255, 255); }"));

    contentsBrowser_ = new FeedContentsBrowser(baseWidget_);
    contentsBrowser_->setObjectName(QStringLiteral("contentsBrowser_"));
    contentsBrowser_->setFrameShape(QFrame::NoFrame);
    // The browser must not scroll inside the scrolling page, so its bars stay off; the reply and
    // file lists below follow the same rule.
    contentsBrowser_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contentsBrowser_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contentsBrowser_->viewport()->setCursor(Qt::ArrowCursor);

    likeButtonWidget_ = NewWidget(baseWidget_, "likeButtonWidget_");
    likeButtonWidget_->setFixedHeight(16);
    horizontalLayout_4 = new QHBoxLayout(likeButtonWidget_);
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, -1, 0);
    likeButton_ = NewButton(likeButtonWidget_, "likeButton_");
    replyButton_ = NewButton(likeButtonWidget_, "replyButton_");
    numberButton_ = NewButton(likeButtonWidget_, "numberButton_");
    horizontalLayout_4->addWidget(likeButton_);
    horizontalLayout_4->addSpacing(20);
    horizontalLayout_4->addWidget(replyButton_);
    horizontalLayout_4->addSpacing(20);
    horizontalLayout_4->addWidget(numberButton_);
    horizontalLayout_4->addStretch(40);

    likeUserWidget_ = NewWidget(baseWidget_, "likeUserWidget_");
    likeUserWidget_->setFixedHeight(30);
    horizontalLayout_2 = new QHBoxLayout(likeUserWidget_);
    horizontalLayout_2->setContentsMargins(0, 0, 4, 0);
    horizontalLayout_2->addStretch();
    likeDetailButton_ = NewButton(likeUserWidget_, "likeDetailButton_");
    likeDetailButton_->setFixedSize(10, 30);
    horizontalLayout_2->addWidget(likeDetailButton_);

    replyList_ = new DetailReplyList(baseWidget_);
    replyList_->setObjectName(QStringLiteral("replyList_"));
    replyList_->setFrameShape(QFrame::NoFrame);
    replyList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    replyList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    replyList_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    fileList_ = new FeedFileList(baseWidget_);
    fileList_->setObjectName(QStringLiteral("fileList_"));
    fileList_->setMinimumWidth(230);
    fileList_->setFrameShape(QFrame::NoFrame);
    fileList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fileList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    watchButton_ = NewButton(baseWidget_, "watchButton_");
    modificationButton_ = NewButton(baseWidget_, "modificationButton_");
    deleteButton_ = NewButton(baseWidget_, "deleteButton_");
    pushButton_ = NewButton(baseWidget_, "pushButton_");
    scrollArea->setWidget(baseWidget_);
    verticalLayout->addWidget(scrollArea);
}

void FeedDetailView::BuildReplyPanel()
{
    replyPanel_ = NewWidget(this, "replyPanel_");
    replyPanel_->setMinimumHeight(kReplyPanelHeight);
    replyPanelLayout_ = new QHBoxLayout(replyPanel_);
    replyPanelLayout_->setObjectName(QStringLiteral("replyPanelLayout_"));
    replyPanelLayout_->setSpacing(10);
    replyPanelLayout_->setContentsMargins(10, 10, 10, 10);
    replyInputEdit_ = new ContentsEdit(replyPanel_);
    replyInputEdit_->setObjectName(QStringLiteral("replyInputEdit_"));
    replyInputEdit_->setFocusPolicy(Qt::WheelFocus);
    replyInputEdit_->setFrameShape(QFrame::NoFrame);
    replyInputEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    replyInputEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    replyPanelLayout_->addWidget(replyInputEdit_);

    emojiWidget_ = NewWidget(replyPanel_, "emojiWidget_");
    emojiWidget_->setFixedWidth(16);
    auto* emojiLayout = new QVBoxLayout(emojiWidget_);
    emojiLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    emojiLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch keeps the button at the bottom when the splitter makes the panel taller; the
    // send button's column does the same.
    emojiLayout->addStretch();
    emojiButton_ = NewButton(emojiWidget_, "emojiButton_");
    emojiButton_->setFixedSize(16, 16);
    emojiLayout->addWidget(emojiButton_);
    replyPanelLayout_->addWidget(emojiWidget_);

    buttonWidget_ = NewWidget(replyPanel_, "buttonWidget_");
    auto* buttonLayout = new QVBoxLayout(buttonWidget_);
    buttonLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addStretch();
    replySendButton_ = NewButton(buttonWidget_, "replySendButton_");
    replySendButton_->setFixedSize(80, 60);
    replySendButton_->setText(tr("Register"));
    buttonLayout->addWidget(replySendButton_);
    replyPanelLayout_->addWidget(buttonWidget_);
    verticalLayout->addWidget(replyPanel_);
}

void FeedDetailView::BuildSplitter()
{
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(ScaleByDpi(3));
    splitter->setStyleSheet(
        QStringLiteral("QSplitter::handle{ background-color: white; border: 1px solid #DBDBDB; width: 5px; }"
                       "QSplitter::handle { image: url(:/Norvane/image/divider_w.png); }"));
    // The two widgets leave the layout before the splitter adopts them, so that the layout no
    // longer manages widgets that belong to another parent.
    verticalLayout->removeWidget(scrollArea);
    verticalLayout->removeWidget(replyPanel_);
    splitter->addWidget(scrollArea);
    splitter->addWidget(replyPanel_);
    // Neither part can be dragged away to nothing; the reply panel stops at its minimum height.
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    verticalLayout->addWidget(splitter);
    // At the form's height of 487 this asks for 407 and 80. The splitter treats the numbers as
    // proportions when its real height differs.
    splitter->setSizes({height() - kReplyPanelHeight, kReplyPanelHeight});
    splitter->show();
}

void FeedDetailView::LoadPixmaps()
{
    profilePixmap = LoadPixmapRect(QString::fromLatin1(PixPool::DefaultProfilePicture), 0, 0, 0, 0);
    const QString feedButtons = QStringLiteral(":/Norvane/image/btn_feed.png");
    // One picture holds both states: the plain button in its top 16 rows and the liked one in the
    // 16 below.
    likePixmap = LoadPixmapRect(feedButtons, 0, 0, 67, 16);
    likedPixmap = LoadPixmapRect(feedButtons, 0, 16, 67, 16);
    alarmPixmap = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_alarm.png"), 17, 0, 16, 16);
    // The two watch icons are 12 wide and stand at 0 and 13, with one column between them that is
    // not used.
    watchOffPixmap = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_watch.png"), 0, 0, 12, 16);
    watchOnPixmap = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_watch.png"), 13, 0, 12, 16);
    loadingPixmap = LoadPixmapRect(QStringLiteral(":/Norvane/image/loading.png"), 0, 0, 0, 0);
    noImagePixmap = LoadPixmapRect(QStringLiteral(":/Norvane/image/img_none.png"), 0, 0, 0, 0);
    arrowPixmap = LoadPixmapRect(QStringLiteral(":/Norvane/image/img_arrow.png"), 0, 0, 0, 0);
    teamLabelPixmap = LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_gray.png"), 0, 0, 0, 0);
    findIconPixmap_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_search.png"), 0, 0, 0, 0);
    findClearPixmap_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close_circle.png"), 0, 0, 0, 0);
}

void FeedDetailView::ConnectChildren()
{
    connect(contentsBrowser_, &FeedContentsBrowser::sig_TagOver, this, &FeedDetailView::OnTagOver);
    connect(contentsBrowser_, &FeedContentsBrowser::sig_TagClicked, this, &FeedDetailView::OnTagClicked);
    connect(contentsBrowser_, &QTextBrowser::anchorClicked, this, &FeedDetailView::OnContentsAnchorClicked);
    connect(replyList_, &DetailReplyList::sig_DeleteButtonClicked, this, &FeedDetailView::OnReplyDeleteButtonClicked);
    connect(replyList_, &DetailReplyList::sig_ModificationButtonClicked, this,
            &FeedDetailView::OnReplyModificationButtonClicked);
    // Tags in replies and in the body end in the same slot, so both open a post or profile in one
    // way.
    connect(replyList_, &DetailReplyList::sig_TagClicked, this, &FeedDetailView::OnTagClicked);
    connect(replyList_, &DetailReplyList::sig_ContentHeightChanged, this, &FeedDetailView::OnReplyListHeightChanged);
    // From here on the list makes its rows according to what this scroll area shows, and reports
    // height changes through the signal connected just above.
    replyList_->SetOuterView(scrollArea);
    connect(fileList_, &FeedFileList::sig_saveCloudFils, this, &FeedDetailView::OnSaveCloudFiles);
    connect(likeButton_, &QPushButton::clicked, this, &FeedDetailView::OnLikeButtonClicked);
    connect(numberButton_, &QPushButton::clicked, this, &FeedDetailView::OnFeedNumberClicked);
    connect(likeDetailButton_, &QPushButton::clicked, this, &FeedDetailView::OnLikeNextButtonClicked);
    connect(watchButton_, &QPushButton::clicked, this, &FeedDetailView::OnWatchButtonClicked);
    connect(deleteButton_, &QPushButton::clicked, this, &FeedDetailView::OnDeleteButtonClicked);
    connect(modificationButton_, &QPushButton::clicked, this, &FeedDetailView::OnModificationButtonClicked);
    connect(replySendButton_, &QPushButton::clicked, this, &FeedDetailView::OnSendReplyButtonClicked);
    connect(emojiButton_, &QPushButton::clicked, this, &FeedDetailView::OnEmojiPeek);
    // Without tracking, the event filter would get mouse moves only while a button is held down.
    likeButtonWidget_->setMouseTracking(true);
    likeButtonWidget_->installEventFilter(this);
    likeUserWidget_->setMouseTracking(true);
    likeUserWidget_->installEventFilter(this);
}

// ---- Modes and the owner's calls

void FeedDetailView::SetViewMode(int mode)
{
    // Mode 1 is the preview. Set the mode before the post arrives: UpdateContents, ApplyFeed and
    // FailLoad read it as they run. Going back to another mode does not show the title and the
    // reply panel again.
    viewMode = mode;
    if (mode == 1) {
        titleWidget_->hide();
        replyPanel_->hide();
    }
}

void FeedDetailView::SetFeedGroupName(const QString& name)
{
    feed.groupname = name;
    titleWidget_->update();
    baseWidget_->update();
}

// ---- Loading

void FeedDetailView::ReloadFeed(bool clearReplyInput)
{
    // Index 0 means that no post is chosen.
    if (feed.feed == 0)
        return;
    if (clearReplyInput) {
        replyInputEdit_->clear();
        replyInputEdit_->HideTagPopup();
    }
    // A refresh of the post shown keeps what it shows until the answer replaces it.
    refreshing_ = shownPost_ == feed.feed;
    // The loading picture appears only when the answer is slow: OnLoadingCheck finds loaded
    // already set if it came within LoadingPictureMs.
    QTimer::singleShot(LoadingPictureMs, this, &FeedDetailView::OnLoadingCheck);
    showLoading = false;
    loaded = false;
    // When another post is being loaded, the old lists go at once so that they are not shown as
    // belonging to the new one.
    if (!refreshing_) {
        feed.files.clear();
        feed.likes.clear();
        feed.replies.clear();
    }
    get_feed_Arg arg;
    arg.feed = feed.feed;
    arg.fileall = 1;
    arg.replyall = 1;
    arg.likeall = 1;
    // A request that cannot be started takes the normal failure path. As -1 is neither 403 nor
    // 404, no message appears: a first load steps back and a refresh keeps the post.
    if (!api.get_feed(arg, this, Callback(&FeedDetailView::_get_feed_finished_callback)))
        FailLoad(-1);
}

void FeedDetailView::OnLoadingCheck()
{
    if (loaded)
        return;
    showLoading = true;
    baseWidget_->update();
}

// A refused or deleted post says why and steps back, once any work in progress may go. Any other
// failure of a refresh keeps the post as shown, with what is typed and the dialogs open; a preview
// fails inside its own pane.
void FeedDetailView::FailLoad(int code)
{
    // A failure also ends the load. The back button works only when loaded is set, so leaving it
    // false would hold the member on this post.
    loaded = true;
    showLoading = false;
    ++failedLoads_;
    const bool gone = code == 403 || code == 404;
    WriteLog(1, QStringLiteral("FeedDetailView::FailLoad"), "[feed:%llu, code:%d, refresh:%d]", qulonglong(feed.feed),
             code, int(refreshing_));
    if (viewMode == 1) {
        ShowPreviewFailure(code);
        return;
    }
    // A refresh that fails with code 500, say, ends here with the post still shown; the same code
    // on a first load goes on to GoBack without a message.
    if (refreshing_ && !gone) {
        baseWidget_->update();
        return;
    }
    // The message box runs an event loop in which this view can be deleted, so the pointer is
    // tested before a member is touched again.
    QPointer<FeedDetailView> self(this);
    if (code == 403)
        Inform(tr("Error"), tr("You do not have permission."));
    else if (code == 404)
        Inform(tr("Error"), tr("the post was deleted."));
    // The order counts: first whether the view still exists, then whether it is closing, and only
    // then the question about unfinished work. A first load asks nothing.
    if (!self || boxes_.IsClosing() || (refreshing_ && !ConfirmLeave()))
        return;
    GoBack();
}

void FeedDetailView::ShowPreviewFailure(int code)
{
    // The lists are emptied so that rows of an earlier post do not stay under the message, which
    // takes the place of the body.
    feed.files.clear();
    feed.likes.clear();
    feed.replies.clear();
    fileList_->clear();
    replyList_->clear();
    const QString why = code == 403   ? tr("You do not have permission.")
                        : code == 404 ? tr("the post was deleted.")
                                      : tr("The post could not be loaded.");
    contentsBrowser_->document()->setPlainText(why);
    RelayoutOrLater();
    baseWidget_->update();
}

void FeedDetailView::_get_feed_finished_callback(void* context, get_feed_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    // The member has moved on to another post meanwhile: this answer is not the one shown.
    if (ret->arg.feed != self->feed.feed) {
        WriteLog(2, QStringLiteral("FeedDetailView::_get_feed_finished_callback"), "[dropped:%llu, shown:%llu]",
                 qulonglong(ret->arg.feed), qulonglong(self->feed.feed));
        ++self->droppedAnswers_;
        return;
    }
    // Tested after the index, so that the failure of a post already left cannot close the one now
    // wanted.
    if (ret->code != 0)
        return self->FailLoad(ret->code);
    self->feed.Assign(ret->feed);
    self->fileList_->clear();
    self->fileList_->teamIndex_ = self->feed.team;
    // A file whose owner is kAllOnesId does not count as live. With no live file, and so also with
    // no files at all, selecting everything is switched off.
    bool anyLive = false;
    for (const file_info& file : qAsConst(self->feed.files)) {
        self->fileList_->AddFile(file);
        anyLive = anyLive || file.owner != kAllOnesId;
        const QString url = PixPool::MakeThumbUrl(file.thumbnail.host, file.thumbnail.path, file.thumbnail.width,
                                                  file.thumbnail.height, ThumbSize);
        // Only pictures already in the pool are taken here; the others are left out of thumbnails
        // for now.
        if (!url.isEmpty() && PixPool::GetInstance()->IsCached(url))
            self->thumbnails.insert(file.id, PixPool::GetInstance()->GetCachedPixmap(url, false));
    }
    if (!anyLive)
        self->fileList_->DisableSelectAll();
    self->feed.likes = QList<like_info>(ret->likes.cbegin(), ret->likes.cend());
    self->feed.replies = QList<reply_info>(ret->replies.cbegin(), ret->replies.cend());
    self->FillReplyList();
    // A formatted post is not applied yet: its lists are filled, but the body, the loaded flag and
    // shownPost_ wait for the markup.
    if (self->feed.type == 2) {
        get_feed_markup_Arg arg;
        arg.feed = self->feed.feed;
        if (!self->api.get_feed_markup(arg, self, Callback(&FeedDetailView::_get_feed_markup_finished_callback)))
            self->FailLoad(-1);
        return;
    }
    self->ApplyFeed();
}

void FeedDetailView::_get_feed_markup_finished_callback(void* context, get_feed_markup_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    // The member may have moved on between the two requests, so the index is compared a second
    // time.
    if (ret->arg.feed != self->feed.feed) {
        ++self->droppedAnswers_;
        return;
    }
    if (ret->code != 0)
        return self->FailLoad(ret->code);
    self->feed.content = kRichBodyStyle + ret->markup;
    self->ApplyFeed();
}

void FeedDetailView::ApplyFeed()
{
    // From now on a ReloadFeed of this index counts as a refresh. With 42 shown, loading 42 keeps
    // the lists, while loading 41 clears them first.
    shownPost_ = feed.feed;
    ClearFindHighlight();
    // Each load, a refresh included, undoes a reply panel height that the member has dragged.
    splitter->setSizes({height() - kReplyPanelHeight, kReplyPanelHeight});
    UpdateContents();
    emit sig_NotifyFeedRead(feed.feed);
    // A preview leaves the feed area alone, and a session may have no feed area, so each use below
    // tests the pointer.
    FeedNavigator* area = viewMode == 0 ? FeedNavigator::OfSession() : nullptr;
    if (area)
        area->SetCurrentPage(FeedPageKind::DetailPage, 0, feed.feedgroup);
    // The flag belongs to the view, not to the post: a post reached through GoBack also takes the
    // first branch and has the area reload its entry.
    if (loadedOnce) {
        if (area)
            area->ReloadFeed(feed.feed, false);
    } else {
        loadedOnce = true;
        emit sig_loadComplete();
        // The post is passed on only when its lists are complete; otherwise listeners would take
        // over data that contradicts its own counters.
        if (CountersAgree())
            emit sig_FeedDataChanged(feed, false);
    }
    showLoading = false;
    loaded = true;
    update();
    titleWidget_->update();
    scrollArea->viewport()->update();
    // Focus in the scroll area makes its scroll keys work at once. A preview does not take the
    // focus from where the member is working.
    if (viewMode != 1)
        scrollArea->setFocus(Qt::OtherFocusReason);
    // The right to reply belongs to the group, so it is asked for separately, and the callback
    // enables or disables the input.
    get_feedgroup_Arg arg;
    arg.feedgroup = feed.feedgroup;
    api.get_feedgroup(arg, this, Callback(&FeedDetailView::_get_feedgroup_finished_callback));
    QTimer::singleShot(CompleteRepaintMs, this, &FeedDetailView::OnCompleteRepaint);
}

bool FeedDetailView::CountersAgree() const
{
    // Compares the lists held with the counts in the post's record: 3 replies against a replycount
    // of 4 gives false.
    return feed.files.size() == feed.filecount && feed.likes.size() == feed.likecount &&
           feed.replies.size() == feed.replycount;
}

void FeedDetailView::UpdateContents()
{
    // A call that arrives while the contents are being updated returns without doing anything, so
    // the body is not refilled halfway through.
    if (!TryEnter(updatingContents_))
        return;
    ReentryGuard guard(this, &updatingContents_);
    watchButton_->show();
    pushButton_->setVisible(feed.push);
    deleteButton_->setVisible(feed.removable);
    // Editing is offered to the post's author alone, whereas deleting follows the removable flag
    // that came with the post.
    modificationButton_->setVisible(feed.user == SessionStore::GetInstance()->GetMyUserIndex());
    FillBody();
    ShowLikeState();
    watchButton_->SetImage(feed.watch ? watchOnPixmap : watchOffPixmap, true);
    replyInputEdit_->teamIndex_ = feed.team;
    replyInputEdit_->feedGroupIndex_ = feed.feedgroup;
    // This has to follow the general settings above, which would otherwise show the buttons again
    // in a preview.
    if (viewMode == 1) {
        deleteButton_->hide();
        modificationButton_->hide();
        watchButton_->setEnabled(false);
        watchButton_->toolTipText.clear();
        watchButton_->setToolTip(QString());
        likeButton_->setEnabled(false);
    }
    RelayoutOrLater();
}

// The body: a formatted post through the HTML clean-up, a plain one as text with its links made live.
void FeedDetailView::FillBody()
{
    QTextDocument* document = contentsBrowser_->document();
    if (feed.type == 2)
        document->setHtml(SanitizeHtml(feed.content, kBodyTags));
    else
        document->setPlainText(feed.content);
    // Emoji pictures come after the clean-up, which lets no images through, and before the
    // mentions, whose runs are positions in the finished text.
    ReplaceEmojiWithImages(document, FeedContentsBrowser::EmojiSide, FeedContentsBrowser::EmojiSide);
    QVector<TagRange> tags;
    ConvertMentionMarkup(document, feed.tagUserIndexes, tags);
    // A formatted body brings its own links; in a plain one, addresses are still bare text.
    if (feed.type != 2)
        LinkifyUrls(document);
    contentsBrowser_->SetTags(tags);
    FormatTagRuns(document, tags);
    if (highlightText.isEmpty())
        return;
    QTextCharFormat mark;
    mark.setFontWeight(75);
    mark.setBackground(QColor(255, 222, 127));
    // Each search goes on from the last match, and a null cursor ends the loop. Merging adds
    // weight and background while the colours and links already set remain.
    for (QTextCursor found = document->find(highlightText); !found.isNull();
         found = document->find(highlightText, found))
        found.mergeCharFormat(mark);
}

void FeedDetailView::_get_feedgroup_finished_callback(void* context, get_feedgroup_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    self->loaded = true;
    // When the group cannot be read, the reply input stays as it was.
    if (ret->code != 0)
        return;
    if (FeedNavigator* area = FeedNavigator::OfSession())
        area->OnGroupChanged(ret->info);
    self->replyInputEdit_->setEnabled(ret->replywrite);
    self->replySendButton_->setEnabled(ret->replywrite);
    // The wish to scroll down is used up once, and only when there are replies. If the bar is
    // hidden everything is in view already, and the wish is dropped as well.
    if (self->scrollBottom && !self->feed.replies.isEmpty()) {
        self->scrollBottom = false;
        QScrollBar* bar = self->scrollArea->verticalScrollBar();
        if (bar->isVisible())
            bar->setValue(bar->maximum());
    }
}

void FeedDetailView::OnCompleteRepaint()
{
    for (int row = 0; row < replyList_->count(); ++row) {
        // RowIfMade leaves placeholders alone; asking with Row would build a widget for every
        // reply of a long list.
        if (QWidget* widget = replyList_->RowIfMade(row))
            widget->update();
    }
    PixPool::GetInstance()->RequestProfileThumb(&api, feed.team, feed.user, ProfileSize, baseWidget_);
}

// ---- Leaving

void FeedDetailView::GoBack()
{
    // A preview has no history: the feed area's post is not its to close.
    FeedNavigator* area = viewMode == 0 ? FeedNavigator::OfSession() : nullptr;
    if (!area)
        return;
    // 0 means that no earlier post is left, so the detail closes instead of loading another.
    const qulonglong previous = area->PopDetailHistory(feed.feed);
    if (previous == 0) {
        area->CloseFeedDetail();
        return;
    }
    // The child windows belong to the post being left, so they close before feed.feed changes.
    // shownPost_ still holds the old index, which makes ReloadFeed treat this as a new post.
    CloseChildWindows();
    feed.feed = previous;
    ReloadFeed(true);
}

void FeedDetailView::OnPrevButtonClicked()
{
    // The loaded test comes first because ConfirmLeave is more than a question: it closes windows
    // and clears the input.
    if (loaded && ConfirmLeave())
        GoBack();
}

int FeedDetailView::Inform(const QString& title, const QString& text)
{
    // Running the box through boxes_ lets closeEvent notice that one is open. The view may be gone
    // on return, so callers must check before they use it again.
    return boxes_.Run([&] { return MsgBox::Information(this, title, text); });
}

int FeedDetailView::Ask(const QString& title, const QString& text, const QString& yes, const QString& no)
{
    return boxes_.Run([&] { return MsgBox::QuestionWithTexts(this, title, text, yes, no); });
}

bool FeedDetailView::ConfirmLeave()
{
    const QString yes = tr("yes");
    const QString cancel = tr("cancel");
    // Open dialogs are asked about first, typed text second; with neither, the view may be left
    // without a question.
    if (modifyDialog || replyEditDialog) {
        if (Ask(tr("Notice"), tr("There is a work in progress. Do you want to continue?"), yes, cancel) !=
            QMessageBox::Yes)
            return false;
    }
    CloseChildWindows();
    // Spaces and line breaks alone do not count as a comment in progress.
    if (!replyInputEdit_->toPlainText().trimmed().isEmpty()) {
        if (Ask(tr("Notice"), tr("There is comments in progress. Do you want to continue?"), yes, cancel) !=
            QMessageBox::Yes)
            return false;
    }
    // An emptied input also keeps a later call from asking about the same text again.
    replyInputEdit_->clear();
    return true;
}

void FeedDetailView::CloseChildWindows()
{
    if (likeDetailView)
        likeDetailView->close();
    if (modifyDialog)
        modifyDialog->Close();
    if (replyEditDialog)
        replyEditDialog->close();
    if (emojiPicker) {
        // Disconnected before closing, so that closing does not call back into this view; that is
        // also why the pointer is cleared by hand.
        emojiPicker->disconnect(this);
        emojiPicker->close();
        emojiPicker = nullptr;
    }
    if (imageViewer) {
        imageViewer->disconnect(this);
        imageViewer->close();
        imageViewer = nullptr;
    }
}

void FeedDetailView::closeEvent(QCloseEvent* event)
{
    CloseChildWindows();
    // A box of this view runs on the stack as its child: the view goes once the box has.
    if (boxes_.Defer(WindowBoxes::End::Close)) {
        // Ignoring the event keeps the view in place while the box is still on the stack.
        event->ignore();
        return;
    }
    // Closing a preview leaves the feed area's current page unchanged.
    if (viewMode == 0) {
        if (FeedNavigator* area = FeedNavigator::OfSession())
            area->SetCurrentPage(FeedPageKind::PreviousPage, 0, 0);
    }
    QWidget::closeEvent(event);
}

void FeedDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A layout put off while the view was hidden is done now. The flag is cleared first, so that a
    // request made during Relayout is not lost.
    if (relayoutPending) {
        relayoutPending = false;
        Relayout();
    }
}

void FeedDetailView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a post there is nothing to arrange, and a hidden view is not laid out on each
    // resize.
    if (feed.feed != 0 && isVisible())
        Relayout();
}
