#pragma once

#include "SearchRetPane.h"

class FeedDetailView;
class SearchRetFeedList;

// The "Groups" tab of the search window: the posts of a team, or of one of its feed groups,
// holding a word; a word of "#" and digits looks that one post up instead.
class SearchRetFeedWidget : public SearchRetPane
{
    Q_OBJECT
public:
    explicit SearchRetFeedWidget(QWidget* parent = nullptr);
    ~SearchRetFeedWidget() override;

    void Search(const QString& word) override;
    // Every entry of the list, teams and feed groups alike; the given team's entry becomes
    // current, the first one for team 0.
    void SetTeamList(const QVector<feedgroups_info>& list, quint64 team);

    SearchRetFeedList* GetList() const;
    FeedDetailView* GetPreview() const { return preview_; }
    QString GetResultMessage() const { return resultMessage_; }

    // The post number of a look-up word ("#" and decimal digits that fit an int), or -1.
    static qint64 LookUpNumber(const QString& word);

public slots:
    void OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);
    void OnListScrollEnd() override;
    void OnLinkButtonClicked() override;
    void OnDestroyedFeedDetailView(QObject* obj);
    void OnFeedDetailViewComplete();

protected:
    void ShowPreview(QListWidgetItem* item) override;
    void ClosePreview() override;
    bool HasPreview() const override { return preview_ != nullptr; }
    QString PreviewTitle() const override;
    QString PreviewTeamName() const override;
    QString NoResultText() const override { return resultMessage_; }
    void RowMember(QListWidgetItem* item, quint64& team, quint64& user) const override;

private:
    bool Request(const feedgroups_info& entry, quint64 anchor, const QString& word);
    void AddResults(const QVector<feed_search_info>& hits);
    void ShowNoResult(const QString& message);
    static void _get_feed_search_finished_callback(void* context, get_feed_search_Ret* ret);
    static void _get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret);

    QString resultMessage_;
    FeedDetailView* preview_ = nullptr;
};
