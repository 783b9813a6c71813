#include "HeadSettingsShell.h"

#include "ChangeViewWidget.h"
#include "HeadWidget.h"
#include "MainWindow.h"

#include "directory/DepartmentDlg.h"

#include <QFileDialog>
#include <QMessageBox>

void HeadSettingsShell::SetFeedGroupListSide(bool left)
{
    HeadWidget::GetInstance()->SetFeedGroupListSide(left);
}

void HeadSettingsShell::SetIdleThreshold(qint64 seconds)
{
    MainWindow::GetInstance()->SetIdleThreshold(seconds);
}

// The conversation list does not leave out the rooms the member left yet; its rows are redrawn so
// that it shows the setting once it reads it.
void HeadSettingsShell::SetShowExitRoom(bool)
{
    if (ChangeViewWidget* view = MainWindow::GetInstance()->GetChangeView())
        view->RepaintLists();
}

void HeadSettingsShell::RepaintColleagueTree()
{
    ChangeViewWidget* view = MainWindow::GetInstance()->GetChangeView();
    if (DepartmentDlg* colleagues = view ? view->GetDepartmentDlg() : nullptr)
        colleagues->RepaintTree();
}

QVector<feedgroups_info> HeadSettingsShell::GetFeedGroups() const
{
    QVector<feedgroups_info> groups;
    qulonglong team = 0;
    qulonglong feedgroup = 0;
    HeadWidget::GetInstance()->GetCurrentFeedGroup(groups, team, feedgroup);
    return groups;
}

bool HeadSettingsShell::GetFeedGroupInfo(quint64 feedgroup, feedgroups_info& info) const
{
    return HeadWidget::GetInstance()->GetFeedGroupInfo(feedgroup, info);
}

void HeadSettingsShell::UpdateFeedGroupInfo(const feedgroups_info& info)
{
    HeadWidget::GetInstance()->UpdateFeedGroupInfo(info);
}

void HeadSettingsShell::ReloadNewsFeed()
{
    HeadWidget::GetInstance()->ReloadNewsFeed();
}

QString HeadSettingsShell::ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void HeadSettingsShell::Warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}
