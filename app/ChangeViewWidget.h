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

    // The colleague and conversation views, made by the constructor; null once closed.
    DepartmentDlg* GetDepartmentDlg() const;
    RoomListDlg* GetRoomListDlg() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool forceClose_ = false;
    QPointer<DepartmentDlg> departmentDlg_;
    QPointer<RoomListDlg> roomListDlg_;
};
