#include "DepartmentDlg.h"

#include "DepartmentTree.h"
#include "DirectorySearch.h"
#include "DirectorySearchBox.h"
#include "common/session/SessionStore.h"
#include "common/widgets/SkinPainting.h"

#include <QEvent>

void DepartmentDlg::SearchUsers(const QString& text, QVector<TreeItemData*>& users)
{
    SearchDepartmentTreeUsers(depTree_, text, SessionStore::GetInstance()->GetMyUserIndex(), users);
}

void DepartmentDlg::HideHitList()
{
    searchBox_->HideHitList();
}

void DepartmentDlg::ShowSearchResults(const QString& text)
{
    searchBox_->Search(text);
}

void DepartmentDlg::ActivateSearchResult(int type, quint64 team, quint64 index)
{
    searchBox_->Reveal(type, team, index);
}

void DepartmentDlg::FocusTree()
{
    searchBox_->FocusTree();
}

bool DepartmentDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchWidget_)
        return FilterSearchWidget(event);
    return QWidget::eventFilter(watched, event);
}

bool DepartmentDlg::FilterSearchWidget(QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return false;
    PaintSearchBar(searchWidget_, 5);
    return true;
}
