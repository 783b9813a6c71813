#pragma once

#include "CustomUserInfo.h"

#include "common/widgets/WaitCursor.h"

#include <QMap>
#include <QMutex>
#include <QObject>

// The telephony edition's controller: the customer directory records of the members of the
// signed-in member's teams, keyed by login id, loaded and looked up by directory workers, and the
// ring requests through the make-call service. The rest of the program reaches it through CustomData.
class CustomData_Palvex : public QObject
{
    Q_OBJECT
public:
    explicit CustomData_Palvex(QObject* parent = nullptr);
    ~CustomData_Palvex() override;

    // A copy of the record of the member's login id; the default record for a member the team pool
    // does not know, without login id, or without a record. Never blocks on the network.
    custom_user_info GetUserInfo(quint64 team, quint64 user) const;
    // Log-out: no ring request counts as in flight any more and every record is gone.
    void StopCallMonitor();
    // Starts a load of the whole directory; the first load after sign-in shows the wait cursor.
    void LoadUserDirectory();
    // Rings the callee's desk phone (or mobile phone) from the caller's desk phone; one at a time.
    void RequestCallHotline(quint64 team, quint64 caller, quint64 callee);
    void RequestCallMobile(quint64 team, quint64 caller, quint64 callee);
    // Looks one member up.
    void RequestUserInfo(quint64 team, quint64 user);

signals:
    // The outcome of a ring request, for the conversation list to report.
    void sig_CallPhoneResult(qulonglong team, qulonglong user, bool success);

private slots:
    void OnUserAllSoapComplete(QObject* threadPtr);
    // A one-member look-up answered: the record is kept unless one is stored already, and the open
    // profile cards take it.
    void OnUserInfoComplete(custom_user_info userInfo, QObject* threadPtr);
    void OnRespCallPhone(bool success, qulonglong team, qulonglong user, QObject* threadPtr);

private:
    void RequestCall(const char* tag, bool mobile, quint64 team, quint64 caller, quint64 callee);
    void RepaintViews();

    QMap<QString, custom_user_info> userMap_;
    mutable QMutex mutex_; // guards userMap_, one item at a time
    bool busy_ = false;    // a ring request is in flight
    WaitCursor waitCursor_{true};
};
