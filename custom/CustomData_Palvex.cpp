#include "CustomData_Palvex.h"

#include "PalvexSoapThread.h"

#include "common/foundation/Log.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

namespace {
int exitWaitMs = 3000;
}

int CustomData_Palvex::ExitWaitMs()
{
    return exitWaitMs;
}

void CustomData_Palvex::SetExitWaitMs(int ms)
{
    exitWaitMs = ms;
}

CustomData_Palvex::CustomData_Palvex(QObject* parent)
    : QObject(parent)
{}

CustomData_Palvex::~CustomData_Palvex()
{
    // The program may be on its way out: every worker's transfer is cut off, and the wait for them
    // to end is bounded. One that has not ended by then is left to end (and delete itself) alone; it
    // reports to nobody.
    const QList<PalvexSoapThread*> workers = findChildren<PalvexSoapThread*>(QString(), Qt::FindDirectChildrenOnly);
    for (PalvexSoapThread* worker : workers) {
        disconnect(worker, nullptr, this, nullptr);
        worker->Cancel();
    }
    QDeadlineTimer deadline(exitWaitMs);
    for (PalvexSoapThread* worker : workers) {
        if (worker->wait(deadline)) {
            delete worker;
        } else {
            WriteLog(1, QStringLiteral("CustomData_Palvex::~CustomData_Palvex"), "a directory worker still runs");
            worker->setParent(nullptr);
        }
    }
}

custom_user_info CustomData_Palvex::GetUserInfo(quint64 team, quint64 user) const
{
    const user_info* member = TeamPool::GetInstance()->FindUser(team, user);
    if (!member || member->account.isEmpty())
        return custom_user_info();
    QMutexLocker lock(&mutex_);
    return userMap_.value(LoginKey(member->account));
}

void CustomData_Palvex::StartCallMonitor()
{
    monitoring_ = true;
    connect(&socket_, &PalVexSocket::sig_ReceiveData, this, &CustomData_Palvex::OnSocketReceived, Qt::UniqueConnection);
    connect(&socket_, &PalVexSocket::sig_Connected, this, &CustomData_Palvex::ResetStream, Qt::UniqueConnection);
}

void CustomData_Palvex::ResetStream()
{
    stream_.Reset();
}

void CustomData_Palvex::StopCallMonitor()
{
    busy_ = false;
    monitoring_ = false;
    socket_.disconnect(this);
    socket_.Stop();
    ResetStream();
    // The session's workers may still report; what they bring belongs to no session now, and their
    // transfers are cut off.
    ++generation_;
    for (PalvexSoapThread* worker : findChildren<PalvexSoapThread*>(QString(), Qt::FindDirectChildrenOnly))
        worker->Cancel();
    cursorHolders_ = 0;
    waitCursor_.Restore();
    QMutexLocker lock(&mutex_);
    userMap_.clear();
    extensionMap_.clear();
}

void CustomData_Palvex::LoadUserDirectory()
{
    for (auto job = jobs_.cbegin(); job != jobs_.cend(); ++job) {
        if (job->load && job->generation == generation_) {
            WriteLog(2, QStringLiteral("CustomData_Palvex::LoadUserDirectory"), "a load runs already");
            return;
        }
    }
    bool empty = false;
    {
        QMutexLocker lock(&mutex_);
        empty = userMap_.isEmpty();
    }
    PalvexSoapThread* worker = new PalvexSoapThread(this);
    worker->SetMode(st_user_all);
    connect(worker, &PalvexSoapThread::sig_GetUserAllComplete, this, &CustomData_Palvex::OnUserAllSoapComplete);
    StartJob(worker, empty);
}

void CustomData_Palvex::OnUserAllSoapComplete(QObject* threadPtr)
{
    auto* worker = qobject_cast<PalvexSoapThread*>(threadPtr);
    if (!worker)
        return;
    disconnect(worker, &PalvexSoapThread::sig_GetUserAllComplete, this, &CustomData_Palvex::OnUserAllSoapComplete);
    if (!IsCurrent(worker)) {
        WriteLog(2, QStringLiteral("CustomData_Palvex::OnUserAllSoapComplete"), "a load of an ended session");
        return;
    }
    EndJob(worker);
    for (const custom_user_info& row : worker->GetRows()) {
        const QString key = LoginKey(row.id);
        QMutexLocker lock(&mutex_);
        userMap_.insert(key, row);
        if (!row.extension.isEmpty())
            extensionMap_.insert(row.extension, key);
    }
    if (monitoring_)
        socket_.Connect();
    RepaintViews();
}

void CustomData_Palvex::OnSocketReceived()
{
    const QVector<PhoneStateItem> items = stream_.Feed(socket_.TakeBuffer(true));
    for (const PhoneStateItem& item : items) {
        QMutexLocker lock(&mutex_);
        const QString key = extensionMap_.value(item.extension);
        const auto record = key.isEmpty() ? userMap_.end() : userMap_.find(key);
        if (record == userMap_.end())
            continue;
        const char* change = nullptr;
        if (item.state == QLatin1String("1")) {
            record->on_call = true;
            change = "%0(%1) is calling";
        } else if (item.state == QLatin1String("2")) {
            record->on_call = false;
            change = "%0(%1) is end calling";
        }
        if (change)
            WriteLog(2, QStringLiteral("CustomData_Palvex::OnSocketReceived"), "%ls",
                     qUtf16Printable(QString::fromLatin1(change).arg(key, item.extension)));
    }
    RepaintViews();
}

void CustomData_Palvex::OnUserInfoComplete(custom_user_info userInfo, QObject* threadPtr)
{
    if (userInfo.team_index == 0 || userInfo.user_index == 0 || !threadPtr || !IsCurrent(threadPtr))
        return;
    if (auto* worker = qobject_cast<PalvexSoapThread*>(threadPtr))
        disconnect(worker, &PalvexSoapThread::sig_GetUserInfoComplete, this, &CustomData_Palvex::OnUserInfoComplete);
    {
        const QString key = LoginKey(userInfo.id);
        QMutexLocker lock(&mutex_);
        if (!userMap_.contains(key))
            userMap_.insert(key, userInfo);
    }
    // One member's record: only the open profile cards show it.
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->RefreshProfileDlgs();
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
    const custom_user_info calleeRecord = GetUserInfo(team, callee);
    PalvexSoapThread* worker = new PalvexSoapThread(this);
    worker->SetMode(mobile ? st_call_mobile : st_call_user);
    worker->SetCaller(team, caller, from->account, GetUserInfo(team, caller).extension);
    worker->SetCallee(team, callee, to->account, mobile ? calleeRecord.mobile : calleeRecord.extension);
    connect(worker, &PalvexSoapThread::sig_GetUserInfoComplete, this, &CustomData_Palvex::OnUserInfoComplete);
    connect(worker, &PalvexSoapThread::sig_CallPhoneComplete, this, &CustomData_Palvex::OnRespCallPhone);
    StartJob(worker, true);
}

void CustomData_Palvex::OnRespCallPhone(bool success, qulonglong team, qulonglong user, QObject* threadPtr)
{
    if (auto* worker = qobject_cast<PalvexSoapThread*>(threadPtr))
        disconnect(worker, nullptr, this, nullptr);
    // A ring of an ended session is no business of the member signed in now.
    if (!IsCurrent(threadPtr))
        return;
    EndJob(threadPtr);
    busy_ = false;
    emit sig_CallPhoneResult(team, user, success);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->PostCallResult(team, user, success);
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
    StartJob(worker, false);
}

void CustomData_Palvex::StartJob(PalvexSoapThread* worker, bool holdsCursor)
{
    jobs_.insert(worker, Job{generation_, holdsCursor, worker->GetMode() == st_user_all});
    connect(worker, &QObject::destroyed, this, [this, worker] { jobs_.remove(worker); });
    if (holdsCursor && cursorHolders_++ == 0)
        waitCursor_.Set();
    worker->start();
}

bool CustomData_Palvex::IsCurrent(QObject* worker) const
{
    const auto job = jobs_.constFind(worker);
    return job != jobs_.cend() && job->generation == generation_;
}

void CustomData_Palvex::EndJob(QObject* worker)
{
    Job& job = jobs_[worker];
    job.load = false;
    if (!job.holdsCursor)
        return;
    job.holdsCursor = false;
    if (--cursorHolders_ == 0)
        waitCursor_.Restore();
}

void CustomData_Palvex::RepaintViews()
{
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->RepaintUserViews();
}
