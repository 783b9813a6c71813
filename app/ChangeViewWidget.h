#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class DepartmentDlg;
class QButtonGroup;
class QSkinTabButton;
class QVBoxLayout;
class RoomListDlg;
struct RoomInfo;
class TabCountButton;

// The colleague and conversation window of a signed-in session, docked beside the main window.
// Closing it only hides it; the session's end closes it for good.
class ChangeViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ChangeViewWidget(QWidget* parent = nullptr);
    ~ChangeViewWidget() override;

    // A presence poll and a team refresh are asked for at most once per this many milliseconds;
    // tests shorten it.
    static constexpr int DefaultRefreshThrottleMs = 3000;
    static void SetRefreshThrottle(int ms);
    // What a refresh asks for: the presence poll and the team refresh of the main window by default;
    // tests count the calls instead.
    static void SetRefreshActions(std::function<void()> presencePoll, std::function<void()> teamRefresh);

    void ForceClose();

    // The two views, by the id of their button.
    enum View
    {
        ColleagueView = 0,
        ConversationView = 1
    };
    void SelectView(int view) { OnSelectView(view); }
    View GetCurrentView() const { return currentView_; }
    // Presence or names changed: both lists paint again.
    void RepaintLists();
    // Puts the window at the main window's right edge with the main window's height.
    void AlignToMainWindow();

    // The colleague and conversation views, made by the constructor; null once closed.
    DepartmentDlg* GetDepartmentDlg() const;
    RoomListDlg* GetRoomListDlg() const;
    TabCountButton* GetConversationTab() const { return viewButton2_; }

    // ---- Message popups (ChangeViewWidgetNotify.cpp)
    // A message arrived in a room whose popup the room list asks for: shown while signed in, with
    // the notification sound when the room's chat window is open.
    void ShowMsgNotify(const RoomInfo* ri);

public slots:
    void OnSelectView(int buttonId);
    void OnFocusDepartmentSearch();
    void OnToggleChangeViewTab();
    void OnEscapeKeyPressed();
    void OnF5KeyPressed();
    void OnDestryedMsgNotifyDlg(QObject* popup);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void SetUpTabs();
    void AddShortcut(const QKeySequence& key, void (ChangeViewWidget::*slot)());
    void ShowView(QWidget* view);
    // Starts the throttle timer and returns true unless it runs already.
    bool StartThrottle(int& timer);
    void FocusVisibleSearch(bool clear);
    // The popup itself, made once the teams are loaded so that it names the sender and the team.
    void PopUpMessage(const RoomInfo& room);

    QWidget* buttonGroupWidget_;
    QSkinTabButton* viewButton1_;
    TabCountButton* viewButton2_;
    QWidget* viewBaseWidget_;
    QVBoxLayout* viewBaseWidgetLayout_;
    QButtonGroup* viewButtonGroup_;
    QWidget* shownView_ = nullptr;
    bool firstShow_ = true;
    bool forceClose_ = false;
    int presenceTimer_ = 0;
    int teamTimer_ = 0;
    View currentView_ = ColleagueView;
    QPointer<DepartmentDlg> departmentDlg_;
    QPointer<RoomListDlg> roomListDlg_;
};
