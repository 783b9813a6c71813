#include "DepartmentDlg.h"

#include "TeamPool.h"

#include "common/Log.h"

DepartmentDlg::DepartmentDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DepartmentDlg"));
}

void DepartmentDlg::ReloadTeams()
{
    WriteLog(2, QStringLiteral("DepartmentDlg::ReloadTeams"), "[teams:%d]", TeamPool::GetInstance()->GetTeamCount());
    update();
}

void DepartmentDlg::ClearTree()
{
    WriteLog(2, QStringLiteral("DepartmentDlg::ClearTree"), "start");
    update();
}
