#pragma once

#include "SearchRetPane.h"

class MsgReadView;
class SearchRetMsgList;

// The "Messages" tab of the search window: the messages of one team holding a word, and the
// conversation around the selected hit.
class SearchRetMsgWidget : public SearchRetPane
{
    Q_OBJECT
public:
    explicit SearchRetMsgWidget(QWidget* parent = nullptr);
    ~SearchRetMsgWidget() override;

    void Search(const QString& word) override;
    // The team entries of the list (feed-group index 0) go into the combo; the given team's
    // becomes current, the first one for team 0.
    void SetTeamList(const QVector<feedgroups_info>& list, quint64 team);

    SearchRetMsgList* GetList() const;
    MsgReadView* GetPreview() const { return preview_; }

public slots:
    void OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);
    void OnListScrollEnd() override;
    void OnLinkButtonClicked() override;
    void OnDestroyedRoomSearch(QObject* obj);

protected:
    void ShowPreview(QListWidgetItem* item) override;
    void ClosePreview() override;
    bool HasPreview() const override { return preview_ != nullptr; }
    QString PreviewTitle() const override;
    QString PreviewTeamName() const override;
    QString NoResultText() const override;
    void RowMember(QListWidgetItem* item, quint64& team, quint64& user) const override;

private:
    void Request(quint64 team, quint64 anchor, const QString& word);
    void AddResults(const QVector<msg_search_info>& hits);
    static void _get_message_search_finished_callback(void* context, get_message_search_Ret* ret);

    MsgReadView* preview_ = nullptr;
};
