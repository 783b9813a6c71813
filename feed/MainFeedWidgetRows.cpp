/*
 * Connects the signals of the news list to what they open: a row gives its post, its author's
 * profile or its group page, and a web link goes to the desktop browser. ConnectNewsList needs
 * feedList_ to exist and should run once, as a second run would make each click act twice.
 */
#include "MainFeedWidget.h"

#include "FeedListView.h"

#include "common/foundation/DesktopBrowser.h"

#include <QUrl>

// What a click on a part of a news row does.

void MainFeedWidget::ConnectNewsList()
{
    connect(feedList_, &FeedListView::sig_feed_clicked, this, [this](const QModelIndex& index, bool scrollBottom) {
        // An index without a row yields null, and the click is then ignored.
        if (const FeedListModel::Row* row = newsModel_->GetRow(index))
            ShowFeedDetail(row->feed.feed, scrollBottom);
    });
    connect(feedList_, &FeedListView::sig_UserProfileClicked, this, [this](const QModelIndex& index) {
        if (const FeedListModel::Row* row = newsModel_->GetRow(index))
            ShowProfileDlg(row->feed.team, row->feed.user, nullptr);
    });
    connect(feedList_, &FeedListView::sig_FeedGroupClicked, this, [this](const QModelIndex& index) {
        if (const FeedListModel::Row* row = newsModel_->GetRow(index))
            ShowGroupFeedPage(row->feed.team, row->feed.feedgroup);
    });
    connect(feedList_, &FeedListView::sig_WebLinkURLClicked, this,
            [](const QString& url) { OpenInDesktopBrowser(QUrl(url)); });
}
