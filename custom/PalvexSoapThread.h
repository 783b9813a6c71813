#pragma once

#include "CustomUserInfo.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QVector>

class HttpTransfer;
class PalVexSoap;

enum SoapThreadMode
{
    st_user_all = 0,    // load the whole directory
    st_user_info = 1,   // look up one member
    st_call_user = 2,   // ring the callee's desk phone
    st_call_mobile = 3, // ring the callee's mobile phone
};

// One network job of the telephony edition, run once on its own thread: a directory load, a member
// look-up or a ring request through the make-call service. It deletes itself when it ends; its
// signals reach the controller queued, before that deletion. Cancel ends its network work early.
class PalvexSoapThread : public QThread
{
    Q_OBJECT

public:
    explicit PalvexSoapThread(QObject* parent);

    void SetMode(SoapThreadMode mode) { mode_ = mode; }
    void SetCaller(quint64 team, quint64 user, const QString& id, const QString& number);
    void SetCallee(quint64 team, quint64 user, const QString& id, const QString& number);

    SoapThreadMode GetMode() const { return mode_; }
    // From the controller's thread: the directory call in progress ends, no later one is sent, and
    // a ring request in progress is aborted.
    void Cancel();

    // The records of a finished directory load; read only after sig_GetUserAllComplete.
    const QVector<custom_user_info>& GetRows() const { return rows_; }

    static constexpr int kMakeCallTimeoutMs = 30000;
    // The make-call request for two numbers; empty when either is not a phone number.
    static QString MakeCallUrl(const QString& base, const QString& calling, const QString& receive);

signals:
    void sig_GetUserAllComplete(QObject* threadPtr);
    void sig_GetUserInfoComplete(custom_user_info userInfo, QObject* threadPtr);
    void sig_CallPhoneComplete(bool success, qulonglong team, qulonglong user, QObject* threadPtr);

protected:
    void run() override;

private:
    bool IsCancelled();
    // Runs one directory call with a client that Cancel reaches; empty once cancelled.
    template<typename Call>
    QString Ask(Call call);
    custom_user_info LookUp(const QString& id);
    bool CallPhone(const char* logFormat);

    quint64 team_ = 0;
    quint64 callerUser_ = 0;
    QString callerId_;
    QString callerNumber_;
    quint64 calleeUser_ = 0;
    QString calleeId_;
    QString calleeNumber_;
    QVector<custom_user_info> rows_;
    QMutex cancelMutex_; // guards the three below
    bool cancelled_ = false;
    PalVexSoap* soap_ = nullptr;
    HttpTransfer* http_ = nullptr;
    SoapThreadMode mode_ = st_user_info;
};
