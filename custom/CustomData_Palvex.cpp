#include "CustomData_Palvex.h"

#include "PalvexSoapThread.h"

#include "common/foundation/Log.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"

#include <QMutexLocker>

CustomData_Palvex::CustomData_Palvex(QObject* parent)
    : QObject(parent)
{}

CustomData_Palvex::~CustomData_Palvex()
{
    // A worker still running is a child: it must end before it can be deleted with this controller.
    for (PalvexSoapThread* worker : findChildren<PalvexSoapThread*>(QString(), Qt::FindDirectChildrenOnly))
        worker->wait();
}

custom_user_info CustomData_Palvex::GetUserInfo(quint64 team, quint64 user) const
{
    const user_info* member = TeamPool::GetInstance()->FindUser(team, user);
    if (!member || member->account.isEmpty())
        return custom_user_info();
    QMutexLocker lock(&mutex_);
    return userMap_.value(member->account);
}

void CustomData_Palvex::StopCallMonitor()
{
    busy_ = false;
    QMutexLocker lock(&mutex_);
    userMap_.clear();
}

void CustomData_Palvex::LoadUserDirectory()
{
    bool empty = false;
    {
        QMutexLocker lock(&mutex_);
        empty = userMap_.isEmpty();
    }
    if (empty)
        waitCursor_.Set();
    PalvexSoapThread* worker = new PalvexSoapThread(this);
    worker->SetMode(st_user_all);
    connect(worker, &PalvexSoapThread::sig_GetUserAllComplete, this, &CustomData_Palvex::OnUserAllSoapComplete);
    worker->start();
}

void CustomData_Palvex::OnUserAllSoapComplete(QObject* threadPtr)
{
    if (waitCursor_.IsSet())
        waitCursor_.Restore();
    auto* worker = qobject_cast<PalvexSoapThread*>(threadPtr);
    if (!worker)
        return;
    disconnect(worker, &PalvexSoapThread::sig_GetUserAllComplete, this, &CustomData_Palvex::OnUserAllSoapComplete);
    for (const custom_user_info& row : worker->GetRows()) {
        QMutexLocker lock(&mutex_);
        userMap_.insert(row.id.toLower(), row);
    }
    RepaintViews();
}

void CustomData_Palvex::OnUserInfoComplete(custom_user_info userInfo, QObject* threadPtr)
{
    if (userInfo.team_index == 0 || userInfo.user_index == 0 || !threadPtr)
        return;
    if (auto* worker = qobject_cast<PalvexSoapThread*>(threadPtr))
        disconnect(worker, &PalvexSoapThread::sig_GetUserInfoComplete, this, &CustomData_Palvex::OnUserInfoComplete);
    {
        QMutexLocker lock(&mutex_);
        if (!userMap_.contains(userInfo.id))
            userMap_.insert(userInfo.id, userInfo);
    }
    RepaintViews();
}

void CustomData_Palvex::RequestCallHotline(quint64 team, quint64 caller, quint64 callee)
{
    RequestCall("CustomData_Palvex::RequestCallHotline", false, team, caller, callee);
}

void CustomData_Palvex::RequestCallMobile(quint64 team, quint64 caller, quint64 callee)
{
    RequestCall("CustomData_Palvex::RequestCallMobile", true, team, caller, callee);
}

void CustomData_Palvex::RequestCall(const char* tag, bool mobile, quint64 team, quint64 caller, quint64 callee)
{
    WriteLog(2, QString::fromLatin1(tag), "%d", busy_ ? 1 : 0);
    if (busy_)
        return;
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* from = pool->FindUser(team, caller);
    const user_info* to = pool->FindUser(team, callee);
    if (!from || !to || from->account.isEmpty() || to->account.isEmpty())
        return;
    busy_ = true;
    waitCursor_.Set();
    const custom_user_info calleeRecord = GetUserInfo(team, callee);
    PalvexSoapThread* worker = new PalvexSoapThread(this);
    worker->SetMode(mobile ? st_call_mobile : st_call_user);
    worker->SetCaller(team, caller, from->account, GetUserInfo(team, caller).extension);
    worker->SetCallee(team, callee, to->account, mobile ? calleeRecord.mobile : calleeRecord.extension);
    connect(worker, &PalvexSoapThread::sig_GetUserInfoComplete, this, &CustomData_Palvex::OnUserInfoComplete);
    connect(worker, &PalvexSoapThread::sig_CallPhoneComplete, this, &CustomData_Palvex::OnRespCallPhone);
    worker->start();
}

void CustomData_Palvex::OnRespCallPhone(bool success, qulonglong team, qulonglong user, QObject* threadPtr)
{
    if (waitCursor_.IsSet())
        waitCursor_.Restore();
    if (auto* worker = qobject_cast<PalvexSoapThread*>(threadPtr))
        disconnect(worker, nullptr, this, nullptr);
    emit sig_CallPhoneResult(team, user, success);
    busy_ = false;
}

void CustomData_Palvex::RequestUserInfo(quint64 team, quint64 user)
{
    const user_info* member = TeamPool::GetInstance()->FindUser(team, user);
    if (!member || member->account.isEmpty())
        return;
    PalvexSoapThread* worker = new PalvexSoapThread(this);
    worker->SetMode(st_user_info);
    worker->SetCaller(team, user, member->account, QString());
    connect(worker, &PalvexSoapThread::sig_GetUserInfoComplete, this, &CustomData_Palvex::OnUserInfoComplete);
    worker->start();
}

void CustomData_Palvex::RepaintViews()
{
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->RefreshProfileDlgs();
}
