/*
 * Decides whether the main window filters a dialog's events. The constructor and Attach both go
 * through InstallIfUnderMainWindow, which needs an existing main window on the parent's chain and
 * records success in installed_.
 */
#include "MainEventFilter.h"

#include "common/session/ShellServices.h"

#include <QDialog>

namespace {

QWidget* MainWindowOfShell()
{
    const ShellServices* shell = ShellServices::GetInstance();
    return shell ? shell->GetMainWindow() : nullptr;
}

} // namespace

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
    // Reached when nothing was installed for the new parent; Qt ignores the removal if this filter
    // was not there.
    if (QWidget* main = MainWindowOfShell(); main && dialog_)
        dialog_->removeEventFilter(main);
}

bool MainEventFilter::InstallIfUnderMainWindow(QWidget* parent)
{
    QWidget* main = MainWindowOfShell();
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
