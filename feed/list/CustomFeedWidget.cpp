#include "CustomFeedWidget.h"

#include "FeedListGuideItemWidget.h"
#include "FeedListView.h"
#include "FeedPageRequest.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/StyleSheets.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kPageSize = 10;
constexpr int kTitleHeight = 40;

} // namespace

CustomFeedWidget::CustomFeedWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomFeedWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    titleWidget_ = new QWidget(this);
    titleWidget_->setObjectName(QStringLiteral("titleWidget_"));
    titleWidget_->setFixedHeight(ScaleByDpi(kTitleHeight));
    titleWidget_->installEventFilter(this);
    layout->addWidget(titleWidget_);
    feedList_ = new FeedListView(this);
    feedList_->setObjectName(QStringLiteral("feedList_"));
    feedList_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(feedList_);
    ConnectList();
}

CustomFeedWidget::~CustomFeedWidget() = default;

FeedListModel* CustomFeedWidget::GetModel() const
{
    return feedList_->GetModel();
}

void CustomFeedWidget::ConnectList()
{
    connect(feedList_, &FeedListView::sig_feed_clicked, this, [this](const QModelIndex& index, bool bottom) {
        const FeedListModel::Row* row = GetModel()->GetRow(index);
        FeedNavigator* navigator = FeedNavigator::OfSession();
        if (row && row->feed.IsPost() && navigator)
            navigator->ShowFeedDetail(row->feed.feed, bottom);
    });
    connect(feedList_, &FeedListView::sig_UserProfileClicked, this, [this](const QModelIndex& index) {
        const FeedListModel::Row* row = GetModel()->GetRow(index);
        FeedNavigator* navigator = FeedNavigator::OfSession();
        if (row && row->feed.IsPost() && navigator)
            navigator->ShowProfileDlg(row->feed.team, row->feed.user, nullptr);
    });
    connect(feedList_, &FeedListView::sig_TagClicked, this, [](qulonglong team, const TagRange& tag) {
        FeedNavigator* navigator = FeedNavigator::OfSession();
        if (!navigator)
            return;
        if (tag.kind == TagRange::KnownMention || tag.kind == TagRange::OtherMention)
            navigator->ShowProfileDlg(team, tag.target, nullptr);
        else if (tag.kind == TagRange::PostTag)
            navigator->ShowFeedDetail(tag.target, false);
    });
    connect(feedList_, &FeedListView::sig_WebLinkURLClicked, this, [this](const QString& url) {
        if (!url.isEmpty())
            OpenInBrowserOrTell(this, QUrl(url));
    });
    connect(feedList_, &FeedListView::sig_FeedNumberClicked, this, [this](const QModelIndex& index) {
        if (const FeedListModel::Row* row = GetModel()->GetRow(index))
            QApplication::clipboard()->setText(QStringLiteral("#%0").arg(row->feed.feed), QClipboard::Clipboard);
    });
    connect(feedList_, &FeedListView::sig_LikeIconClicked, this, [this](const QModelIndex& index) {
        const FeedListModel::Row* row = GetModel()->GetRow(index);
        if (row && row->feed.IsPost())
            emit sig_ToggleLike(row->feed.feed, row->feed.liked);
    });
    connect(feedList_, &FeedListView::sig_WatchIconClicked, this, [this](const QModelIndex& index) {
        const FeedListModel::Row* row = GetModel()->GetRow(index);
        if (row && row->feed.IsPost())
            emit sig_ToggleWatch(row->feed.feed, row->feed.watch);
    });
    connect(feedList_, &FeedListView::sig_FeedGroupClicked, this, [this](const QModelIndex& index) {
        const FeedListModel::Row* row = GetModel()->GetRow(index);
        if (row && row->feed.IsPost())
            emit sig_FeedGroupClicked(row->feed.team, row->feed.feedgroup);
    });
    connect(feedList_, &FeedListView::sig_VerticalScrollEnd, this, &CustomFeedWidget::LoadOlderFeeds);
}

bool CustomFeedWidget::StartLoad()
{
    LoadFirstFeeds();
    return true;
}

void CustomFeedWidget::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        if (!StartLoad()) {
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        firstShow_ = false;
    }
    QWidget::showEvent(event);
}

bool CustomFeedWidget::Inform(const QString& title, const QString& text)
{
    boxes_.Run([&] { return MsgBox::Information(this, title, text, QMessageBox::Ok); });
    return !boxes_.IsClosing();
}

// A page never closes under an open modal dialog: the dialog goes first, the page after it.
void CustomFeedWidget::closeEvent(QCloseEvent* event)
{
    if (boxes_.Defer(WindowBoxes::End::Close)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool CustomFeedWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != titleWidget_ || event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    QPainter painter(titleWidget_);
    const QRect r = titleWidget_->rect();
    painter.fillRect(r, Qt::white);
    DrawTextInRect(&painter, QRect(ScaleByDpi(10), 0, r.width() - ScaleByDpi(20), ScaleByDpi(37)),
                   Qt::AlignLeft | Qt::AlignVCenter, Title(), 10, true, Qt::black, true, false, 0);
    painter.setPen(QColor(219, 219, 219));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    return true;
}

bool CustomFeedWidget::SendPage(int mode, quint64 anchor)
{
    get_feeds_Arg arg = FeedPageRequest(kPageSize, mode, anchor);
    SetFilter(arg);
    return api_.get_feeds(arg, this, Callback(&CustomFeedWidget::_get_feeds_finished_callback));
}

void CustomFeedWidget::LoadFirstFeeds()
{
    busyCursor_.Set();
    feedList_->emptyFlag = false;
    olderAnchor_ = 0;
    GetModel()->Clear();
    GetModel()->noMoreFlag = false;
    GetModel()->InsertFeeds({HeaderRow()}, false);
    titleWidget_->update();
    if (!SendPage(0, 0))
        busyCursor_.Restore();
}

void CustomFeedWidget::LoadOlderFeeds()
{
    const Feed* last = GetModel()->GetLastFeedIndex();
    if (busyCursor_.IsSet() || GetModel()->noMoreFlag || olderAnchor_ != 0 || !last)
        return;
    if (SendPage(1, last->feed))
        olderAnchor_ = last->feed;
}

void CustomFeedWidget::LoadRecentFeeds()
{
    if (!newerPosts_.Want(busyCursor_.IsSet()))
        return;
    const Feed* first = GetModel()->GetFirstFeedIndex();
    if (!first) {
        newerPosts_.NotSent();
        LoadFirstFeeds();
    } else if (!SendPage(2, first->feed)) {
        newerPosts_.NotSent();
    }
}

// An answer for another target (the page was retargeted meanwhile) or for an older page of a list
// loaded afresh since is not this page's.
bool CustomFeedWidget::IsForThisPage(const get_feeds_Ret& ret) const
{
    get_feeds_Arg now;
    SetFilter(now);
    if (now.team != ret.arg.team || now.group != ret.arg.group || now.user != ret.arg.user)
        return false;
    return ret.arg.mode != 1 || ret.arg.anchor == olderAnchor_;
}

void CustomFeedWidget::_get_feeds_finished_callback(void* context, get_feeds_Ret* ret)
{
    auto* page = static_cast<CustomFeedWidget*>(context);
    const int mode = ret->arg.mode;
    if (!page->IsForThisPage(*ret)) {
        ++page->droppedPages_;
        // The new target's first page lists its newest posts.
        if (mode == 2)
            page->newerPosts_.Answered(false, false);
        return;
    }
    if (mode == 1)
        page->olderAnchor_ = 0;
    const Feed* first = page->GetModel()->GetFirstFeedIndex();
    const quint64 top = first ? first->feed : 0;
    if (ret->code == 0)
        page->ApplyPage(*ret);
    if (mode == 2) {
        first = page->GetModel()->GetFirstFeedIndex();
        const bool fullAndMoved = ret->feeds.size() >= ret->arg.count && first && first->feed != top;
        if (page->newerPosts_.Answered(ret->code == 0, fullAndMoved))
            page->LoadRecentFeeds();
    } else if (mode == 0) {
        page->busyCursor_.Restore();
        if (page->newerPosts_.FirstPageIn())
            page->LoadRecentFeeds();
    }
}

void CustomFeedWidget::ApplyPage(const get_feeds_Ret& ret)
{
    FeedListModel* model = GetModel();
    const int mode = ret.arg.mode;
    if (ret.feeds.isEmpty()) {
        if (mode == 1) {
            model->noMoreFlag = true;
            feedList_->viewport()->update();
        } else if (mode == 0) {
            ShowEmptyPage();
        }
        return;
    }
    feedList_->emptyFlag = false;
    if (mode == 2) {
        for (const feed_info& entry : ret.feeds)
            model->InsertFeed(model->HasHeaderRow() ? 1 : 0, Feed(entry));
    } else {
        QVector<Feed> feeds;
        for (const feed_info& entry : ret.feeds) {
            if (!model->IndexOfFeed(entry.feed).isValid())
                feeds.append(Feed(entry));
        }
        if (mode == 1 && feeds.isEmpty()) {
            // Nothing new: the anchor would not move, and the same page would come again.
            model->noMoreFlag = true;
            feedList_->viewport()->update();
            return;
        }
        model->InsertFeeds(feeds, true);
    }
    RestartScrollTimer();
}

void CustomFeedWidget::ShowEmptyPage()
{
    feedList_->emptyFlag = true;
    const int mode = GuideMode();
    if (mode < 0)
        return;
    Feed guide;
    guide.kind = FeedRowKind::GuideRow;
    const QModelIndex row = GetModel()->InsertFeeds({guide}, false);
    auto* widget = new FeedListGuideItemWidget(feedList_);
    widget->mode = mode;
    widget->team = qint64(GuideTeam());
    feedList_->setIndexWidget(row, widget);
    feedList_->doItemsLayout();
}

Feed* CustomFeedWidget::FindFeed(qulonglong post) const
{
    return GetModel()->FindFeed(post);
}

void CustomFeedWidget::UpdateFeed(const Feed& feed)
{
    if (Feed* row = FindFeed(feed.feed)) {
        *row = feed;
        GetModel()->RefreshFeedRow(row);
    }
}

void CustomFeedWidget::UpdateFeedFromDetail(const Feed& detail, bool updateDoc)
{
    Feed* row = FindFeed(detail.feed);
    if (!row)
        return;
    row->TakeFromDetail(detail);
    if (updateDoc)
        GetModel()->RefreshFeedRow(row);
    feedList_->viewport()->update();
}

void CustomFeedWidget::RemoveFeedRow(qulonglong post)
{
    const QModelIndex index = GetModel()->IndexOfFeed(post);
    if (index.isValid())
        GetModel()->RemoveRow(index.row());
    feedList_->emptyFlag = GetModel()->HasNoFeeds();
}

void CustomFeedWidget::RemoveRowsWhere(QModelIndex (FeedListModel::*find)(quint64) const, quint64 value)
{
    FeedListModel* model = GetModel();
    if (value == 0 || !(model->*find)(value).isValid())
        return;
    for (QModelIndex index = (model->*find)(value); index.isValid(); index = (model->*find)(value))
        model->RemoveRow(index.row());
    // Without posts the page starts again, header first.
    if (model->HasNoFeeds())
        LoadFirstFeeds();
}

void CustomFeedWidget::SetLikeState(qulonglong post, int likeCount, bool liked)
{
    if (Feed* row = FindFeed(post)) {
        row->likecount = likeCount;
        row->liked = liked;
        feedList_->viewport()->update();
    }
}

void CustomFeedWidget::SetReplyCount(qulonglong post, int replyCount)
{
    if (Feed* row = FindFeed(post)) {
        row->replycount = replyCount;
        feedList_->viewport()->update();
    }
}

void CustomFeedWidget::SetFeedGroupName(qulonglong feedGroup, const QString& name)
{
    FeedListModel* model = GetModel();
    for (int i = 0; i < model->rowCount(); ++i) {
        FeedListModel::Row* row = model->GetRow(model->index(i));
        if (row->feed.feedgroup == feedGroup)
            row->feed.groupname = name;
    }
    feedList_->viewport()->update();
}

void CustomFeedWidget::RestartScrollTimer()
{
    feedList_->RestartScrollTimer();
}

void CustomFeedWidget::FocusList()
{
    feedList_->setFocus(Qt::OtherFocusReason);
}
