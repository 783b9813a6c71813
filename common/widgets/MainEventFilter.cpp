#include "MainEventFilter.h"

#include "app/MainWindow.h"

#include <QDialog>

MainEventFilter::MainEventFilter(QWidget* parent, QDialog* dialog)
    : dialog_(dialog)
{
    InstallIfUnderMainWindow(parent);
}

void MainEventFilter::Attach(QWidget* parent)
{
    installed_ = false;
    if (InstallIfUnderMainWindow(parent))
        return;
    if (MainWindow* main = MainWindow::ExistingInstance(); main && dialog_)
        dialog_->removeEventFilter(main);
}

bool MainEventFilter::InstallIfUnderMainWindow(QWidget* parent)
{
    MainWindow* main = MainWindow::ExistingInstance();
    if (!main || !dialog_ || !IsAncestorWidget(main, parent))
        return false;
    dialog_->installEventFilter(main);
    installed_ = true;
    return true;
}

bool IsAncestorWidget(const QWidget* ancestor, const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == ancestor)
            return true;
    }
    return false;
}
