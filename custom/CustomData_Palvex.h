#pragma once

#include "CustomUserInfo.h"
#include "PalVexSocket.h"
#include "PhoneStateStream.h"

#include "common/widgets/WaitCursor.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>

// The telephony edition's controller: the customer directory records of the members of the
// signed-in member's teams, keyed by login id, loaded and looked up by directory workers, each
// member's call state from the telephony server, and the ring requests through the make-call
// service. The rest of the program reaches it through CustomData.
//
// Everything belongs to one session: at log-out the records go, the socket closes, and a worker of
// that session that finishes later changes nothing.
class PalvexSoapThread;

class CustomData_Palvex : public QObject
{
    Q_OBJECT
public:
    explicit CustomData_Palvex(QObject* parent = nullptr);
    ~CustomData_Palvex() override;

    // A copy of the record of the member's login id; the default record for a member the team pool
    // does not know, without login id, or without a record. Never blocks on the network.
    custom_user_info GetUserInfo(quint64 team, quint64 user) const;
    // After sign-in: phone states received from now on update the records. The connection opens
    // when a directory load completes.
    void StartCallMonitor();
    // Log-out: the socket is closed, no ring request counts as in flight any more, every record is
    // gone and the session's workers are forgotten.
    void StopCallMonitor();
    // Starts a load of the whole directory unless one of this session runs; the first load after
    // sign-in shows the wait cursor.
    void LoadUserDirectory();
    // Rings the callee's desk phone (or mobile phone) from the caller's desk phone; one at a time.
    void RequestCallHotline(quint64 team, quint64 caller, quint64 callee);
    void RequestCallMobile(quint64 team, quint64 caller, quint64 callee);
    // Looks one member up.
    void RequestUserInfo(quint64 team, quint64 user);

    PalVexSocket* GetSocket() { return &socket_; }

    // Loaded records are keyed by the login id in lower case, and looked up the same way.
    static QString LoginKey(const QString& id) { return id.toLower(); }

    // How long the end of the controller waits for its cancelled workers; one that is still running
    // then is left to end by itself.
    static int ExitWaitMs();
    static void SetExitWaitMs(int ms);

signals:
    // The outcome of a ring request, as the conversation list reports it.
    void sig_CallPhoneResult(qulonglong team, qulonglong user, bool success);

private slots:
    void OnUserAllSoapComplete(QObject* threadPtr);
    void OnSocketReceived();
    // A one-member look-up answered: the record is kept unless one is stored already, and the open
    // profile cards take it.
    void OnUserInfoComplete(custom_user_info userInfo, QObject* threadPtr);
    void OnRespCallPhone(bool success, qulonglong team, qulonglong user, QObject* threadPtr);

private:
    // A worker started in one session; holdsCursor when its start showed the wait cursor.
    struct Job
    {
        quint64 generation = 0;
        bool holdsCursor = false;
        bool load = false; // a load of the whole directory
    };

    // A new telephony connection: a part of an item from the last one starts nothing.
    void ResetStream();
    void RequestCall(const char* tag, bool mobile, quint64 team, quint64 caller, quint64 callee);
    void StartJob(PalvexSoapThread* worker, bool holdsCursor);
    // True when the worker was started in this session; a worker of an earlier one is stale.
    bool IsCurrent(QObject* worker) const;
    // The worker's last report of the session: the wait cursor it showed goes.
    void EndJob(QObject* worker);
    // The colleague and conversation lists and the open profile cards.
    void RepaintViews();

    QMap<QString, custom_user_info> userMap_;
    QMap<QString, QString> extensionMap_; // extension -> key of the record in userMap_
    mutable QMutex mutex_;                // guards both maps, one item or row at a time
    PalVexSocket socket_;
    PhoneStateStream stream_;
    bool busy_ = false;       // a ring request is in flight
    bool monitoring_ = false; // between StartCallMonitor and StopCallMonitor
    WaitCursor waitCursor_{true};
    int cursorHolders_ = 0; // jobs of this session that wait under the cursor
    quint64 generation_ = 0;
    QHash<const QObject*, Job> jobs_;
};
