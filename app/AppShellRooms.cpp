// What the room list and quick chat ask of the shell: the unread totals, the message popup, the
// windows that wait for the unlock, and the directory's member search.
#include "AppShell.h"

#include "ChangeViewWidget.h"
#include "HeadWidget.h"
#include "MainWindow.h"

#include "common/session/DirectoryMatch.h"
#include "common/widgets/TabCountButton.h"
#include "directory/DepartmentDlg.h"
#include "directory/TreeItemData.h"

namespace {

ChangeViewWidget* ChangeView()
{
    MainWindow* main = MainWindow::ExistingInstance();
    return main ? main->GetChangeView() : nullptr;
}

} // namespace

void AppShell::SetUnreadMessageCount(int total)
{
    if (ChangeViewWidget* view = ChangeView()) {
        if (TabCountButton* tab = view->GetConversationTab()) {
            tab->badgeCount = total;
            tab->update();
        }
    }
    SetHeadUnreadMessageCount(total);
}

void AppShell::SetHeadUnreadMessageCount(int count)
{
    HeadWidget::GetInstance()->SetUnreadMessageCount(count);
}

bool AppShell::ShowMsgNotify(const RoomInfo& room)
{
    ChangeViewWidget* view = ChangeView();
    if (!view)
        return false;
    view->ShowMsgNotify(&room);
    return true;
}

void AppShell::ShowMinimizedWhenUnlocked(QWidget* window)
{
    if (MainWindow* main = MainWindow::ExistingInstance())
        QObject::connect(main, &MainWindow::sig_unLock, window, &QWidget::showMinimized, Qt::UniqueConnection);
}

QVector<DirectoryMatch> AppShell::SearchDirectoryMembers(const QString& text) const
{
    QVector<DirectoryMatch> matches;
    ChangeViewWidget* view = ChangeView();
    DepartmentDlg* directory = view ? view->GetDepartmentDlg() : nullptr;
    if (!directory)
        return matches;
    QVector<TreeItemData*> rows;
    directory->SearchUsers(text, rows);
    for (TreeItemData* row : qAsConst(rows))
        matches.append({row->team, row->name, row->index, row->departmentName, row->parent, row});
    return matches;
}

QStringList AppShell::GetDepartmentNames(quint64 team, quint64 department) const
{
    ChangeViewWidget* view = ChangeView();
    DepartmentDlg* directory = view ? view->GetDepartmentDlg() : nullptr;
    return directory ? directory->GetDepartmentNames(team, department) : QStringList();
}
