#include "MainFeedWidget.h"

#include "FeedGroupListWidget.h"
#include "FeedGroupNameDlg.h"
#include "FeedListView.h"
#include "common/session/SessionStore.h"

#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "directory/ProfileDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

MainFeedWidget::MainFeedWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainFeedWidget"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    BuildForm();
    ConnectNewsList();
    connect(SessionStore::GetInstance(), &SessionStore::sig_ProfileChanged, this, &MainFeedWidget::OnProfileChanged);
}

MainFeedWidget::~MainFeedWidget()
{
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

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setStyleSheet(QStringLiteral("QSplitter::handle{background-color: #DBDBDB;}"));
    splitter_->setHandleWidth(3);
    top->addWidget(splitter_);
    ArrangePanes(0, {});
}

// side 0 puts the feed-group list first; neither pane folds away.
void MainFeedWidget::ArrangePanes(int side, const QList<int>& sizes)
{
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
        sizes = left ? QList<int>{w, 3 * w} : QList<int>{3 * w, w};
    }
    ArrangePanes(left ? 0 : 1, sizes);
    LoadNewsFeed(true);
}

void MainFeedWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

void MainFeedWidget::closeEvent(QCloseEvent* event)
{
    detailPost_ = 0;
    detailHistory_.clear();
    if (UserConfig* config = GetUserConfig()) {
        // Only what was shown is kept: a feed area never shown has no pane layout, an empty
        // list no folds.
        if (!firstShow_) {
            config->SetGroupListSplitLeft(listSide_ == 0);
            config->SetGroupListSplitSizes(splitter_->sizes());
        }
        if (groupList_->count() > 0)
            config->SetGroupListCollapse(groupList_->FoldedKeys());
    }
    emit sig_close();
    QWidget::closeEvent(event);
}

void MainFeedWidget::OnProfileChanged(qulonglong, qulonglong)
{
    // New profile pictures are fetched for the rows in view.
    RestartScrollTimers();
}

void MainFeedWidget::OnEventNewFeed(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventNewFeed", event);
}

void MainFeedWidget::OnEventFeedAtTag(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventFeedAtTag", event);
}

void MainFeedWidget::OnEventDeleteFeed(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventDeleteFeed", event);
}

void MainFeedWidget::OnEventModifyFeed(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventModifyFeed", event);
}

void MainFeedWidget::OnEventNewReply(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventNewReply", event);
}

void MainFeedWidget::OnEventFeedReplyTag(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventFeedReplyTag", event);
}

void MainFeedWidget::OnEventDeleteReply(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventDeleteReply", event);
}

void MainFeedWidget::OnEventModifyReply(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventModifyReply", event);
}

void MainFeedWidget::OnEventWatchChange(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventWatchChange", event);
}

void MainFeedWidget::OnEventNewLike(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventNewLike", event);
}

void MainFeedWidget::OnEventCancelLike(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventCancelLike", event);
}

void MainFeedWidget::OnEventFeedGroupConfigChange(const get_events_Ret::Event_FeedGroup* event)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::OnEventFeedGroupConfigChange"), "[type:%d, team:%llu, feedgroup:%llu]",
             event->type, qulonglong(event->team), qulonglong(event->feedgroup));
}

void MainFeedWidget::OnRepaintFeedList()
{
    update();
    feedList_->viewport()->update();
    // Members the directory has just filled in get their pictures fetched.
    RestartScrollTimers();
}

void MainFeedWidget::LogFeedEvent(const char* slot, const get_events_Ret::Event_Feed* event)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::%1").arg(QLatin1String(slot)), "[type:%d, team:%llu, feed:%llu]",
             event->type, qulonglong(event->team), qulonglong(event->feed));
}
