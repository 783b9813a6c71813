#pragma once

#include "api/Norvaneapi.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class LineEditClearButton;
class MsgReadView;
class QLineEdit;
class QListWidgetItem;
class QSkinButton;
class QSplitter;
class SearchRetMsgList;
struct RoomInfo;

// Searches the messages of one chat room: hits page by page in a list, and the conversation around
// the hit the member rests on beside it. The chat window's room record must outlive the window.
class RoomSearchWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PageSize = 20;
    // How long the member must rest on a hit before its conversation opens; tests shorten it.
    static int DetailDelayMs;

    explicit RoomSearchWidget(QWidget* parent);

    void SetRoomInfo(RoomInfo* room);
    // The entry point of a search, with the edit's text trimmed.
    void Search(QString text);

    QLineEdit* GetSearchEdit() const { return searchEdit_; }
    SearchRetMsgList* GetResultList() const { return retList_; }
    MsgReadView* GetDetailView() const;
    bool IsNoResults() const { return noResults_; }
    bool IsSearching() const;

    static void _get_message_search_finished_callback(void* context, get_message_search_Ret* ret);

public slots:
    void OnCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void OnSearchRoomListScrollEnd();
    void OnTotalSearchButtonClicked();
    void OnSearchButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    QString RoomTitle() const;
    void ResetResults(bool noResults);
    void SendSearch(const QString& word, quint64 anchor);
    void ShowDetail();
    bool PaintEmptyEdit(QEvent* event);

    bool firstShow_ = true;
    QPointer<MsgReadView> detail_;
    QSplitter* splitter_ = nullptr;
    RoomInfo* room_ = nullptr;
    bool noResults_ = false;
    QPixmap searchIcon_;
    Norvaneapi api_;
    int detailTimer_ = 0;

    QWidget* inputWidget_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QSkinButton* totalButton_ = nullptr;
    QWidget* retWidget_ = nullptr;
    QWidget* searchRetWidget_ = nullptr;
    SearchRetMsgList* retList_ = nullptr;
    QWidget* searchDetailWidget_ = nullptr;
    LineEditClearButton* clearButton_ = nullptr;
};
