#pragma once

#include "api/Norvaneapi.h"

#include <QModelIndex>
#include <QPixmap>
#include <QWidget>

class QListWidgetItem;
class QSkinButton;
class QSplitter;
class QVBoxLayout;
class SearchRetListBase;
class TeamComboBox;

// What the message and post panes of the search window share: hits on the left under a team
// combo, on the right a bar naming where the selected hit lives with a "Goto" button over a
// preview of it. The preview opens half a second after a row becomes current; one search or
// page is in flight at a time, judged by the pane's own API object.
class SearchRetPane : public QWidget
{
    Q_OBJECT
public:
    ~SearchRetPane() override;

    static constexpr int DefaultPreviewDelayMs = 500;
    // Tests shorten the wait before a selected hit is previewed.
    static void SetPreviewDelay(int ms);

    // The searched word: hits are asked for 20 at a time.
    static constexpr int PageSize = 20;

    virtual void Search(const QString& word) = 0;

    SearchRetListBase* GetResultList() const { return list_; }
    TeamComboBox* GetTeamCombo() const { return teamCombo_; }
    QWidget* GetInfoBar() const { return infoWidget_; }
    QWidget* GetViewWidget() const { return viewWidget_; }
    QSkinButton* GetLinkButton() const { return linkButton_; }
    bool IsNoResult() const { return noResult_; }
    Norvaneapi& GetApi() { return api_; }

public slots:
    void OnCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void OnTeamComboChanged(int index);
    virtual void OnListScrollEnd() = 0;
    virtual void OnLinkButtonClicked() = 0;

protected:
    // The pane's object name and those of its bar and preview area.
    SearchRetPane(QWidget* parent, const QString& name, const QString& barName, const QString& viewName,
                  SearchRetListBase* list);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // An empty word clears the pane, one character is refused with a box; true for a word to search.
    bool AcceptWord(const QString& word);
    // The team and feed group of the combo's current entry (team 0 without one).
    feedgroups_info CurrentEntry() const;
    // Whether the pane may send a search or page now.
    bool IsIdle() const { return api_.GetRequestCount() == 0; }
    void ShowUnknownError();
    void ClearResults(bool noResult);
    // A hit with nothing to show: no bar, no preview.
    void HidePreview();
    // The hit rows' photos from first to last (an invalid last: to the end), through the queue of
    // the pane kind, which a call already working through it finishes.
    struct PhotoQueue
    {
        QVector<QPair<QPersistentModelIndex, QPersistentModelIndex>> pairs;
        bool busy = false;
    };
    void RequestPhotos(PhotoQueue& queue, const QModelIndex& first, const QModelIndex& last);

    virtual void ShowPreview(QListWidgetItem* item) = 0;
    virtual void ClosePreview() = 0;
    virtual bool HasPreview() const = 0;
    // The bar's title and team name while a preview is shown.
    virtual QString PreviewTitle() const = 0;
    virtual QString PreviewTeamName() const = 0;
    // The text of the right side after a search that found nothing.
    virtual QString NoResultText() const = 0;
    // The member whose photo a row shows.
    virtual void RowMember(QListWidgetItem* item, quint64& team, quint64& user) const = 0;

    QVBoxLayout* viewLayout_ = nullptr;
    Norvaneapi api_;

private:
    void BuildForm(const QString& barName, const QString& viewName);
    void PaintInfoBar();
    void PaintLinkButton();
    void PaintViewWidget();
    void PaintComboWidget();

    QSplitter* splitter_ = nullptr;
    QWidget* searchRetWidget_ = nullptr;
    QWidget* comboWidget_ = nullptr;
    TeamComboBox* teamCombo_ = nullptr;
    SearchRetListBase* list_;
    QWidget* searchDetailWidget_ = nullptr;
    QWidget* infoWidget_ = nullptr;
    QSkinButton* linkButton_ = nullptr;
    QWidget* viewWidget_ = nullptr;
    bool firstShow_ = true;
    bool noResult_ = false;
    int previewTimerId_ = 0;
    static int previewDelayMs_;
};
