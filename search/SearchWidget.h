#pragma once

#include <QPixmap>
#include <QRect>
#include <QVector>
#include <QWidget>

struct feedgroups_info;
class QButtonGroup;
class QLineEdit;
class QSkinButton;
class SearchRetFeedWidget;
class SearchRetMsgWidget;

// The search window: one edit, the "Groups" and "Messages" tabs and their result panes, one
// visible at a time. It searches nothing itself; it hands the word to the pane on view.
class SearchWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SearchWidget(QWidget* parent = nullptr);
    ~SearchWidget() override;

    // Puts the text into the edit; searches nothing.
    void SetSearchText(const QString& text);
    void SetTeamList(const QVector<feedgroups_info>& groups, quint64 team);
    // 0 the posts tab, 1 the messages tab, which searches the edit's text at once.
    void SelectTab(int tab);
    // The edit's text without surrounding white space.
    QString GetSearchText() const;
    void SearchInCurrentView(int view, const QString& word);

    int GetCurrentView() const { return currentView_; }
    QLineEdit* GetSearchEdit() const { return searchEdit_; }
    SearchRetFeedWidget* GetFeedPane() const { return retFeedWidget_; }
    SearchRetMsgWidget* GetMsgPane() const { return retMsgWidget_; }
    QRect GetClearIconRect() const { return clearIconRect_; }

signals:
    // The member picked a team in one of the panes' team lists.
    void sig_TeamChosen(qulonglong team);

public slots:
    void OnSearchButtonClicked();
    void OnSelectView(int tabID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    bool FilterEditEvent(QEvent* event);
    void PaintEdit(QEvent* event, bool withText);
    void PaintBar();
    void PaintTab(QSkinButton* button);

    QWidget* inputWidget_ = nullptr;
    QSkinButton* feedButton_ = nullptr;
    QSkinButton* msgButton_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    SearchRetFeedWidget* retFeedWidget_ = nullptr;
    SearchRetMsgWidget* retMsgWidget_ = nullptr;
    QButtonGroup* viewButtonGroup_ = nullptr;
    int currentView_ = 0;
    QRect clearIconRect_;
    QPixmap clearIcon_;
    QPixmap searchIcon_;
    // Shared by every search window: a press on the edit began on the clear icon, and the text
    // an input method is composing (nothing when empty).
    static bool pressedOnClearIcon_;
    static QString preeditText_;
};
