#include "MainWindow.h"

#include "ApplicationKey.h"
#include "LoginDlg.h"
#include "common/Log.h"
#include "common/WindowPlacement.h"

MainWindow* MainWindow::GetInstance()
{
    if (!instance_)
        instance_ = new MainWindow();
    return instance_;
}

MainWindow::MainWindow()
    : QMainWindow(nullptr)
{}

MainWindow::~MainWindow()
{
    delete loginDlg_;
    if (instance_ == this)
        instance_ = nullptr;
}

void MainWindow::ShowLogin()
{
    if (showingLogin_)
        return;
    showingLogin_ = true;
    if (loginDlg_ && loginDlg_->isVisible()) {
        ActivateWindowToFront(loginDlg_, true);
    } else {
        delete loginDlg_;
        loginDlg_ = new LoginDlg();
        loginDlg_->setAttribute(Qt::WA_DeleteOnClose);
        loginDlg_->show();
        loginDlg_->activateWindow();
        WriteMainHandle(this);
    }
    showingLogin_ = false;
}

void MainWindow::WriteMainHandle(QWidget* widget)
{
    if (!widget)
        return;
    OpenApplicationKey()->setValue(QStringLiteral("mainHandle"), quint32(widget->winId()));
}

void MainWindow::OnShowMainAction()
{
    if (loginDlg_)
        ShowLogin();
}

void MainWindow::OnWindowMessage(int message)
{
    if (message == kShowMainMessage) {
        WriteLog(2, QStringLiteral("MainWindow::OnWindowMessage"), "Hand-over from another start (%d)", message);
        OnShowMainAction();
    }
}

LoginDlg* MainWindow::GetLoginDlg() const
{
    return loginDlg_;
}
