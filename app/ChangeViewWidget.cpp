#include "ChangeViewWidget.h"

#include "chat/RoomListDlg.h"
#include "directory/DepartmentDlg.h"

#include <QCloseEvent>

ChangeViewWidget::ChangeViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChangeViewWidget"));
    departmentDlg_ = new DepartmentDlg(this);
    roomListDlg_ = new RoomListDlg(this);
    for (QWidget* view : {static_cast<QWidget*>(departmentDlg_), static_cast<QWidget*>(roomListDlg_)}) {
        view->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
        view->setAttribute(Qt::WA_DeleteOnClose);
    }
}

DepartmentDlg* ChangeViewWidget::GetDepartmentDlg() const
{
    return departmentDlg_;
}

RoomListDlg* ChangeViewWidget::GetRoomListDlg() const
{
    return roomListDlg_;
}

void ChangeViewWidget::OnSelectView(int view)
{
    currentView_ = view == ConversationView ? ConversationView : ColleagueView;
    if (departmentDlg_)
        departmentDlg_->setVisible(currentView_ == ColleagueView);
    if (roomListDlg_)
        roomListDlg_->setVisible(currentView_ == ConversationView);
}

void ChangeViewWidget::RepaintLists()
{
    if (departmentDlg_)
        departmentDlg_->update();
    if (roomListDlg_)
        roomListDlg_->update();
}

void ChangeViewWidget::ForceClose()
{
    forceClose_ = true;
    close();
}

void ChangeViewWidget::closeEvent(QCloseEvent* event)
{
    if (forceClose_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    hide();
}
