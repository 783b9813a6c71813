/*
 * Runs a post search and shows its hits and a preview of one post. Search sends either a look-up
 * by number or a paged word search, and the static callbacks get the pane back as their context
 * and fill the list. The word and end flag they leave in the list decide whether OnListScrollEnd
 * asks for another page. At most one preview is held at a time, and preview_ is null whenever
 * there is none.
 */
#include "SearchRetFeedWidget.h"

#include "SearchRetFeedList.h"
#include "SearchRetFeedListItem.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "feed/detail/FeedDetailView.h"

#include "common/foundation/Log.h"
#include "directory/TeamComboBox.h"

#include <QRegExp>
#include <QVBoxLayout>

SearchRetFeedWidget::SearchRetFeedWidget(QWidget* parent)
    : SearchRetPane(parent, QStringLiteral("SearchRetFeedWidget"), QStringLiteral("feedGroupInfoWidget_"),
                    QStringLiteral("detailViewWidget_"), new SearchRetFeedList)
{
    GetInfoBar()->setMouseTracking(true);
    // Feed groups are listed under their team's entry, so their rows leave the team's name out.
    GetTeamCombo()->SetShowTeamName(false);
    connect(GetResultList(), &ScrollListWidget::sig_scrollStop, this, &SearchRetFeedWidget::OnListScrollStop);
}

SearchRetFeedWidget::~SearchRetFeedWidget()
{
    // The preview dies with the pane's children, after this part of the pane is gone.
    if (preview_)
        preview_->disconnect(this);
}

SearchRetFeedList* SearchRetFeedWidget::GetList() const
{
    // Holds because the constructor hands the base a SearchRetFeedList.
    return static_cast<SearchRetFeedList*>(GetResultList());
}

void SearchRetFeedWidget::SetTeamList(const QVector<feedgroups_info>& list, quint64 team)
{
    // An empty list leaves the entries already in the box untouched.
    if (list.isEmpty())
        return;
    TeamComboBox* combo = GetTeamCombo();
    combo->clear();
    for (const feedgroups_info& entry : list) {
        combo->addItem(QIcon(), entry.groupname, QVariant::fromValue(entry));
        // A team's own entry is the one with feed group 0. For team 5, an entry (5, 9) is passed
        // over and (5, 0) is chosen. A team without such an entry gets no selection from this
        // loop.
        if (team != 0 && entry.team == team && entry.feedgroup == 0)
            combo->setCurrentIndex(combo->count() - 1);
    }
    if (team == 0 && combo->count() > 0)
        combo->setCurrentIndex(0);
}

qint64 SearchRetFeedWidget::LookUpNumber(const QString& word)
{
    if (!word.startsWith(QLatin1Char('#')))
        return -1;
    const QString digits = word.mid(1);
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    // toInt alone would accept a sign and the pattern alone would accept an empty string, so both
    // must agree. "#12" gives 12 and "#0" gives 0, while "#", "#+5" and "#2147483648", which
    // overflows an int, give -1 and are searched as ordinary words.
    return QRegExp(QStringLiteral("\\d*")).exactMatch(digits) && ok ? qint64(number) : -1;
}

void SearchRetFeedWidget::Search(const QString& word)
{
    if (!AcceptWord(word))
        return;
    const feedgroups_info entry = CurrentEntry();
    // Team 0 means there is no entry to search in. The check comes before the end flag is reset,
    // so a refused search changes nothing in the list's paging.
    if (entry.team == 0 || !IsIdle())
        return;
    GetList()->SetSearchEnd(false);

    const qint64 post = LookUpNumber(word);
    if (post == 0) {
        // No post has the number 0: answered as the service answers an unknown post.
        get_feed_summary_Ret ret;
        // The callback reads the result only during this direct call, so a local object is enough.
        ret.code = 404;
        _get_feed_summary_finished_callback(this, &ret);
        return;
    }
    if (post > 0) {
        get_feed_summary_Arg arg;
        arg.feed = quint64(post);
        arg.flag = false;
        // The old hits are dropped only when the request was accepted; a refused look-up leaves
        // them in place.
        if (api_.get_feed_summary(arg, this,
                                  reinterpret_cast<void*>(&SearchRetFeedWidget::_get_feed_summary_finished_callback)))
            ClearResults(false);
        return;
    }
    if (Request(entry, 0, word))
        ClearResults(false);
}

// Asks for one page. Anchor 0 means the first page, and a later page passes the post number of the
// last row. Returns whether the request was sent, which Search uses to decide about clearing the
// old hits.
bool SearchRetFeedWidget::Request(const feedgroups_info& entry, quint64 anchor, const QString& word)
{
    get_feed_search_Arg arg;
    arg.team = entry.team;
    // The answer carries this count back, and the callback compares the number of hits with it to
    // recognise the last page.
    arg.count = PageSize;
    arg.anchor = anchor;
    arg.keyword = word;
    arg.group = entry.feedgroup;
    // The cast to void* hides the callback's signature from the compiler, so a change to its
    // parameters must be matched by hand to what this request calls.
    const bool sent = api_.get_feed_search(
        arg, this, reinterpret_cast<void*>(&SearchRetFeedWidget::_get_feed_search_finished_callback));
    if (!sent)
        WriteLog(1, QStringLiteral("SearchRetFeedWidget::Request"), "not sent [team:%llu, anchor:%llu]",
                 qulonglong(entry.team), qulonglong(anchor));
    update();
    return sent;
}

void SearchRetFeedWidget::OnListScrollEnd()
{
    SearchRetFeedList* list = GetList();
    // The row count check also protects the request below, which reads the last row.
    if (list->IsSearchEnd() || list->GetSearchWord().isEmpty() || list->count() == 0)
        return;
    const feedgroups_info entry = CurrentEntry();
    if (entry.team == 0 || !IsIdle())
        return;
    // Continues after the last row: if it is post 341, the anchor is 341. The word comes from the
    // list and not from the input, so text typed since then does not mix into the results.
    Request(entry, static_cast<SearchRetFeedListItem*>(list->item(list->count() - 1))->feed, list->GetSearchWord());
}

void SearchRetFeedWidget::ShowNoResult(const QString& message)
{
    // Stored before the results are cleared, because NoResultText hands out this text for the
    // empty state.
    resultMessage_ = message;
    ClearResults(true);
}

void SearchRetFeedWidget::_get_feed_search_finished_callback(void* context, get_feed_search_Ret* ret)
{
    auto* pane = static_cast<SearchRetFeedWidget*>(context);
    SearchRetFeedList* list = pane->GetList();
    pane->update();
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("SearchRetFeedWidget::_get_feed_search_finished_callback"), "[code:%d]", ret->code);
        pane->ShowUnknownError();
        return;
    }
    // Taken from the answered request, so the rows highlight the word that was really searched. It
    // is set before rows are added.
    list->SetSearchWord(ret->arg.keyword);
    list->SetSearchEnd(false);
    // Only an empty first page means nothing was found. An empty later page has rows before it, so
    // it falls through, adds nothing and sets the end flag below.
    if (ret->feeds.isEmpty() && list->count() == 0) {
        pane->ShowNoResult(tr("No results were found."));
        return;
    }
    pane->AddResults(ret->feeds);
    // A later page must not move the selection away from the row the user is on.
    if (ret->arg.anchor == 0 && list->count() > 0)
        list->setCurrentRow(0);
    // A page of 7 out of 20 is the last one. With exactly 40 hits the second page is full, so a
    // third request is made, and its empty answer ends the paging.
    if (ret->feeds.size() < int(ret->arg.count))
        list->SetSearchEnd(true);
    if (!ret->feeds.isEmpty()) {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->SendAnalyticsEvent(QStringLiteral("05_Search"), QStringLiteral("0501_Search"),
                                      QStringLiteral("050103_Groupfeed_PC"), QVariantMap());
    }
}

void SearchRetFeedWidget::_get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret)
{
    auto* pane = static_cast<SearchRetFeedWidget*>(context);
    pane->update();
    switch (ret->code) {
    case 0:
        break;
    case 403:
        pane->ShowNoResult(tr("This feed isn't from group feeds you joined."));
        return;
    case 404:
        pane->ShowNoResult(tr("This feed doesn't exist."));
        return;
    default:
        WriteLog(1, QStringLiteral("SearchRetFeedWidget::_get_feed_summary_finished_callback"), "[code:%d]", ret->code);
        pane->ShowUnknownError();
        return;
    }
    // A post that was found but has no content is reported like a search without hits.
    if (ret->content.isEmpty()) {
        pane->ShowNoResult(tr("No results were found."));
        return;
    }
    SearchRetFeedList* list = pane->GetList();
    // Rebuilt from the number, so a look-up typed as "#007" is kept as "#7".
    list->SetSearchWord(QStringLiteral("#%1").arg(ret->arg.feed));
    // A look-up has no further page.
    list->SetSearchEnd(true);
    // The summary is copied into a search hit so that a looked-up post uses the same row, painter
    // and preview as any other hit.
    feed_search_info hit;
    hit.feedgroup = ret->feedgroup;
    hit.groupname = ret->groupname;
    hit.feed = ret->arg.feed;
    hit.user = ret->user;
    hit.len = ret->len;
    hit.content = ret->content;
    hit.created = ret->created;
    hit.shortened = ret->shortened;
    hit.team = ret->team;
    pane->AddResults({hit});
    list->setCurrentRow(0);
}

void SearchRetFeedWidget::AddResults(const QVector<feed_search_info>& hits)
{
    SearchRetFeedList* list = GetList();
    // The list takes ownership of each item. Appending in the order received keeps the last row
    // usable as the anchor of the next page.
    for (const feed_search_info& hit : hits)
        list->insertItem(list->count(), new SearchRetFeedListItem(hit));
}

void SearchRetFeedWidget::OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    // Static, so the queue outlives each call and is shared by every instance of this pane.
    static PhotoQueue queue;
    RequestPhotos(queue, firstIndex, lastIndex);
}

void SearchRetFeedWidget::RowMember(QListWidgetItem* item, quint64& team, quint64& user) const
{
    const auto* hit = static_cast<const SearchRetFeedListItem*>(item);
    team = hit->team;
    user = hit->user;
}

void SearchRetFeedWidget::ShowPreview(QListWidgetItem* item)
{
    // No item leaves the present preview alone, whereas a hit with post number 0 hides it.
    if (!item)
        return;
    if (static_cast<const SearchRetFeedListItem*>(item)->feed == 0) {
        HidePreview();
        return;
    }
    ClosePreview();
    // The post's own view, reduced: no title bar, no reply box, nothing that changes the post.
    preview_ = new FeedDetailView(static_cast<const SearchRetFeedListItem*>(item)->feed, GetViewWidget());
    // Closing the view deletes it, so preview_ must not be used after close.
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->SetViewMode(1);
    preview_->highlightText = GetList()->GetSearchWord();
    connect(preview_, &QObject::destroyed, this, &SearchRetFeedWidget::OnDestroyedFeedDetailView);
    connect(preview_, &FeedDetailView::sig_NotifyFeedRead, this, [](qulonglong post) {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->NotifyFeedRead(post);
    });
    connect(preview_, &FeedDetailView::sig_loadComplete, this, &SearchRetFeedWidget::OnFeedDetailViewComplete);
    preview_->resize(GetViewWidget()->size());
    preview_->show();
    viewLayout_->addWidget(preview_);
    GetInfoBar()->show();
}

void SearchRetFeedWidget::ClosePreview()
{
    if (!preview_)
        return;
    // The member is cleared before the view is closed, so anything that asks during the close
    // already finds no preview.
    FeedDetailView* preview = preview_;
    preview_ = nullptr;
    viewLayout_->removeWidget(preview);
    // It is deleted later, maybe after this pane: nothing of it may reach the pane any more.
    preview->disconnect(this);
    preview->close();
}

void SearchRetFeedWidget::OnDestroyedFeedDetailView(QObject* obj)
{
    // Covers a view that goes away without ClosePreview. The comparison keeps the end of one view
    // from clearing the pointer to another.
    if (obj == preview_)
        preview_ = nullptr;
}

// The bar names the post's group and team, known once the post has come.
void SearchRetFeedWidget::OnFeedDetailViewComplete()
{
    GetInfoBar()->update();
}

QString SearchRetFeedWidget::PreviewTitle() const
{
    // Empty until a preview exists; OnFeedDetailViewComplete repaints the bar when the post's data
    // has arrived.
    return preview_ ? preview_->GetFeed().groupname : QString();
}

QString SearchRetFeedWidget::PreviewTeamName() const
{
    return preview_ ? TeamPool::GetInstance()->GetTeamName(preview_->GetFeed().team) : QString();
}

void SearchRetFeedWidget::OnLinkButtonClicked()
{
    if (GetList()->selectedItems().isEmpty())
        return;
    const auto* hit = static_cast<SearchRetFeedListItem*>(GetList()->selectedItems().first());
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowFeedDetail(hit->feed, false);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->CloseSearchWidget();
}
