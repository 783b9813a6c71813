/*
 * Builds the feed area's window: a splitter with the feed-group list in one pane and, in the
 * other, the news list over which the pages and the detail view are laid. The constructor builds
 * the form; the first show applies the stored pane layout and loads the first news page. A layout
 * places the news list, but the pages, the detail view and the write button are placed by the
 * event filter when their container resizes. Closing shuts the windows opened from here, stores
 * the pane layout and folds, and then tells others through a signal.
 */
#include "MainFeedWidget.h"

#include "CustomFeedWidget.h"
#include "FeedAreaNavigator.h"
#include "FeedListView.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/groups/BalloonFeedGroupGuide.h"
#include "feed/groups/FeedGroupCoverRequests.h"
#include "feed/groups/FeedGroupListWidget.h"
#include "feed/groups/FeedGroupNameDlg.h"

#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "directory/ProfileDlg.h"
#include "directory/ProfileEditWidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

MainFeedWidget::MainFeedWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainFeedWidget"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    BuildForm();
    // Comes after BuildForm, which creates the news list.
    ConnectNewsList();
    connect(SessionStore::GetInstance(), &SessionStore::sig_ProfileChanged, this, &MainFeedWidget::OnProfileChanged);
    connect(SessionStore::GetInstance(), &SessionStore::sig_AppUnlocked, this, &MainFeedWidget::OnAppUnlocked);
    navigator_ = std::make_unique<FeedAreaNavigator>(this);
}

MainFeedWidget::~MainFeedWidget()
{
    navigator_.reset();
    // Destroyed while a first news page is on its way, the area still holds the wait cursor.
    if (busyCursor_.IsSet())
        busyCursor_.Restore();
    // The child dialogs die after this object's own part: their destroyed signals must not reach it then.
    if (feedGroupNameDlg_)
        feedGroupNameDlg_->disconnect(this);
    for (ProfileDlg* card : qAsConst(profileDlgs_))
        card->disconnect(this);
}

void MainFeedWidget::BuildForm()
{
    auto* top = new QHBoxLayout(this);
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);

    groupListWidget_ = new QWidget(this);
    groupListWidget_->setObjectName(QStringLiteral("groupListWidget_"));
    groupListWidget_->setMinimumWidth(200);
    groupListWidget_->setStyleSheet(QStringLiteral("background-color: white"));
    auto* listLayout = new QVBoxLayout(groupListWidget_);
    listLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(0, 0, 0, 0);
    groupList_ = new FeedGroupListWidget(groupListWidget_);
    listLayout->addWidget(groupList_);
    groupCovers_ = new FeedGroupCoverRequests(this);

    baseWidget_ = new QWidget(this);
    baseWidget_->setObjectName(QStringLiteral("baseWidget_"));
    baseWidget_->setMinimumWidth(400);
    auto* pageLayout = new QVBoxLayout(baseWidget_);
    pageLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    feedWidget_ = new QWidget(baseWidget_);
    feedWidget_->setObjectName(QStringLiteral("feedWidget_"));
    pageLayout->addWidget(feedWidget_);
    auto* newsLayout = new QVBoxLayout(feedWidget_);
    newsLayout->setSpacing(0);
    newsLayout->setContentsMargins(0, 0, 0, 0);
    feedList_ = new FeedListView(feedWidget_);
    feedList_->setObjectName(QStringLiteral("feedList_"));
    feedList_->SetNewsFlag(true);
    newsModel_ = feedList_->GetModel();
    newsLayout->addWidget(feedList_);
    // Called once both panes and the group list exist: the buttons become children of the panes,
    // and two of them are inserted above the list already in the layout.
    BuildButtons(listLayout);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setStyleSheet(QStringLiteral("QSplitter::handle{background-color: #DBDBDB;}"));
    splitter_->setHandleWidth(3);
    top->addWidget(splitter_);
    // A provisional order with the splitter's own sizes; the first show replaces it with the
    // stored one.
    ArrangePanes(0, {});
}

// side 0 puts the feed-group list first; neither pane folds away.
void MainFeedWidget::ArrangePanes(int side, const QList<int>& sizes)
{
    // insertWidget moves a widget the splitter already holds, so the same two calls serve the
    // first build and a later swap of sides.
    splitter_->insertWidget(0, side == 0 ? groupListWidget_ : baseWidget_);
    splitter_->insertWidget(1, side == 0 ? baseWidget_ : groupListWidget_);
    splitter_->setCollapsible(0, false);
    splitter_->setCollapsible(1, false);
    splitter_->show();
    if (!sizes.isEmpty())
        splitter_->setSizes(sizes);
    listSide_ = side;
}

void MainFeedWidget::SetFeedGroupListSide(int side)
{
    if (side == listSide_)
        return;
    QList<int> sizes = splitter_->sizes();
    // Sizes go by position, not by pane: {200, 600} becomes {600, 200}, so each pane keeps its
    // width when the two change places.
    std::reverse(sizes.begin(), sizes.end());
    ArrangePanes(side, sizes);
}

QList<int> MainFeedWidget::GetPaneSizes() const
{
    return splitter_->sizes();
}

void MainFeedWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window is shown again after being hidden; the flag keeps the stored layout and the first
    // load from being applied a second time. closeEvent also reads it to tell whether there is a
    // layout worth storing.
    if (firstShow_) {
        firstShow_ = false;
        InitOnFirstShow();
    }
}

// The stored side and sizes of the panes, else a quarter of the width for the list; then the news.
void MainFeedWidget::InitOnFirstShow()
{
    const UserConfig* config = GetUserConfig();
    const bool left = config ? config->GetGroupListSplitLeft() : true;
    QList<int> sizes = config ? config->GetGroupListSplitSizes() : QList<int>();
    if (sizes.isEmpty()) {
        const int w = width() / 4;
        // Listed in splitter order: a width of 1000 gives {250, 750} with the list on the left and
        // {750, 250} with it on the right.
        sizes = left ? QList<int>{w, 3 * w} : QList<int>{3 * w, w};
    }
    ArrangePanes(left ? 0 : 1, sizes);
    LoadNewsFeed(true);
    // With this object as the context, the timer's call is dropped if the area is destroyed before
    // it fires.
    QTimer::singleShot(BalloonDelayMs, this, &MainFeedWidget::ShowBalloonFeedGroupGuide);
}

// Once per account, until its close button is used.
void MainFeedWidget::ShowBalloonFeedGroupGuide()
{
    const UserConfig* config = GetUserConfig();
    if (balloonGuide_ || (config && config->GetBalloonNewGroupFeed()))
        return;
    balloonGuide_ = new BalloonFeedGroupGuide(this);
    balloonGuide_->setAttribute(Qt::WA_DeleteOnClose);
    balloonGuide_->show();
    // Placed after show(), because PlaceBalloonGuide returns early for a balloon that is not
    // visible.
    PlaceBalloonGuide();
}

// Above the create-group button, centred on the feed-group pane.
void MainFeedWidget::PlaceBalloonGuide()
{
    if (!balloonGuide_ || !balloonGuide_->isVisible())
        return;
    const QPoint button = createGroupBtn_->mapTo(this, QPoint(0, 0));
    // Kept from leaving the left edge: a button at x 0 and 200 wide under a balloon 260 wide gives
    // 100 - 130 = -30, which becomes 0.
    const int x = qMax(0, button.x() + createGroupBtn_->width() / 2 - balloonGuide_->width() / 2);
    // The scaled 8 pixels push the balloon's lower edge down past the button's top, so the two
    // overlap slightly.
    balloonGuide_->move(x, button.y() - balloonGuide_->height() + ScaleByDpi(8));
    balloonGuide_->raise();
}

void MainFeedWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceBalloonGuide();
}

void MainFeedWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

// Closes the child windows first, then stores the layout, then emits sig_close. The cards are
// closed from a copy of the list, so that a change to profileDlgs_ during a close cannot upset the
// loop.
void MainFeedWidget::closeEvent(QCloseEvent* event)
{
    // Nothing of this member's session may stay open for the next one: an editor left open would
    // save its fields into whoever signs in after.
    for (ProfileDlg* card : QVector<ProfileDlg*>(profileDlgs_))
        card->close();
    if (profileEdit_)
        profileEdit_->close();
    if (feedGroupNameDlg_)
        feedGroupNameDlg_->close();
    for (CustomFeedWidget* page : Pages())
        page->close();
    CloseFeedDetail();
    if (UserConfig* config = GetUserConfig()) {
        // Only what was shown is kept: a feed area never shown has no pane layout, an empty
        // list no folds.
        if (!firstShow_) {
            config->SetGroupListSplitLeft(listSide_ == 0);
            // Stored by position, so the sizes make sense only together with the side saved just
            // above.
            config->SetGroupListSplitSizes(splitter_->sizes());
        }
        if (groupList_->count() > 0)
            config->SetGroupListCollapse(groupList_->FoldedKeys());
    }
    emit sig_close();
    QWidget::closeEvent(event);
}

// The round write button floats over the lists' bottom right corner; the create-group button
// closes the feed-group pane.
void MainFeedWidget::BuildButtons(QVBoxLayout* listLayout)
{
    // The news feed and the member's own posts, above the feed-group list.
    const QString navStyle = QStringLiteral(
        "QPushButton { text-align: left; padding-left: 10px; border: none; border-bottom: 1px solid #DBDBDB; "
        "background: white; color: black; font-weight: bold; } QPushButton:hover { background: #DAF0FF; } "
        "QPushButton[current=\"true\"] { color: rgb(0, 168, 255); }");
    newsFeedButton_ = new QPushButton(tr("NewsFeed"), groupListWidget_);
    myPageButton_ = new QPushButton(tr("MyPage"), groupListWidget_);
    int at = 0;
    for (QPushButton* button : {newsFeedButton_, myPageButton_}) {
        button->setFixedHeight(ScaleByDpi(37));
        // The rule for current="true" colours a button through a dynamic property; a change of
        // that property needs the style applied again before it shows.
        button->setStyleSheet(navStyle);
        button->setCursor(Qt::PointingHandCursor);
        // Positions 0 and 1 put both buttons above the group list, which BuildForm has already
        // added.
        listLayout->insertWidget(at++, button);
    }
    newsFeedButton_->setObjectName(QStringLiteral("newsFeedButton_"));
    myPageButton_->setObjectName(QStringLiteral("myPageButton_"));
    connect(newsFeedButton_, &QPushButton::clicked, this, [this] {
        ShowNewsFeed();
        feedList_->scrollToTop();
    });
    // The member's index is read at the click, not when the button is built.
    connect(myPageButton_, &QPushButton::clicked, this,
            [this] { ShowPersonalFeedPage(0, SessionStore::GetInstance()->GetMyUserIndex()); });

    createGroupBtn_ = new QPushButton(tr("Create a feed group"), groupListWidget_);
    createGroupBtn_->setObjectName(QStringLiteral("createGroupBtn_"));
    createGroupBtn_->setFixedHeight(ScaleByDpi(36));
    createGroupBtn_->setCursor(Qt::PointingHandCursor);
    createGroupBtn_->setStyleSheet(QStringLiteral(
        "QPushButton { margin: 6px 10px; border: 1px solid #DBDBDB; border-radius: 2px; background: white; "
        "color: #4B4B4B; } QPushButton:hover { background: #DAF0FF; }"));
    listLayout->addWidget(createGroupBtn_);
    connect(createGroupBtn_, &QPushButton::clicked, this, [this] { CreateFeedGroup(0); });

    // A child of the container but in no layout, so that it can float; eventFilter gives it its
    // position.
    writeButton_ = new QPushButton(QStringLiteral("+"), feedWidget_);
    writeButton_->setObjectName(QStringLiteral("writeButton"));
    writeButton_->setToolTip(tr("Write a post"));
    writeButton_->setCursor(Qt::PointingHandCursor);
    // The radius in the style is half of this side, which makes the button round: 52 pixels take a
    // radius of 26.
    const int side = ScaleByDpi(52);
    writeButton_->setFixedSize(side, side);
    writeButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: %1px; background: #00A8FF; "
                                               "color: white; font-size: 22pt; font-weight: bold; } "
                                               "QPushButton:hover { background: #0090DD; }")
                                    .arg(side / 2));
    connect(writeButton_, &QPushButton::clicked, this, [] {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowAddNewFeedDlg();
    });
    // The container is a plain widget, so its resizes are seen through this filter rather than an
    // override.
    feedWidget_->installEventFilter(this);
}

// Keeps the pages and the detail view as large as the container, since no layout here manages
// them. The event is watched, not consumed: it goes on to the base class, whose result is
// returned.
bool MainFeedWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == feedWidget_ && event->type() == QEvent::Resize) {
        for (CustomFeedWidget* page : Pages())
            page->setGeometry(feedWidget_->rect());
        if (detailView_)
            detailView_->setGeometry(feedWidget_->rect());
        // In a container of 800 by 600 at a scale of 1, the 52-pixel button lands at 800 - 52 - 25
        // = 723 and 600 - 52 - 20 = 528.
        writeButton_->move(feedWidget_->width() - writeButton_->width() - ScaleByDpi(25),
                           feedWidget_->height() - writeButton_->height() - ScaleByDpi(20));
        // The pages and the detail view share the container with the button and could cover it, so
        // it is brought back to the top after they are sized.
        writeButton_->raise();
    }
    return QWidget::eventFilter(watched, event);
}

// Both arguments are ignored: a change to any member's profile restarts the timers.
void MainFeedWidget::OnProfileChanged(qulonglong, qulonglong)
{
    // New profile pictures are fetched for the rows in view.
    RestartScrollTimers();
}

void MainFeedWidget::OnRepaintFeedList()
{
    update();
    // The list paints on its viewport, a separate widget, so update() on the area is not relied on
    // to redraw the rows.
    feedList_->viewport()->update();
    // Members the directory has just filled in get their pictures fetched.
    RestartScrollTimers();
}
