#pragma once

#include <QPointer>
#include <QWidget>

class DepartmentDlg;
class RoomListDlg;

// The colleague and conversation window of a signed-in session, docked beside the main window.
// Closing it only hides it; the session's end closes it for good.
class ChangeViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ChangeViewWidget(QWidget* parent = nullptr);

    void ForceClose();

    // The two views, by the id of their button.
    enum View
    {
        ColleagueView = 0,
        ConversationView = 1
    };
    void OnSelectView(int view);
    View GetCurrentView() const { return currentView_; }
    // Presence or names changed: both lists paint again.
    void RepaintLists();

    // The colleague and conversation views, made by the constructor; null once closed.
    DepartmentDlg* GetDepartmentDlg() const;
    RoomListDlg* GetRoomListDlg() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool forceClose_ = false;
    View currentView_ = ColleagueView;
    QPointer<DepartmentDlg> departmentDlg_;
    QPointer<RoomListDlg> roomListDlg_;
};
