/*
 * Runs one job, chosen by mode_, on a worker thread and reports its result by signal. Directory
 * calls go through Ask, and ring requests through CallPhone, which first looks up the numbers it
 * lacks. Both publish their stack-allocated network client under cancelMutex_ while it works, so
 * that Cancel can reach it from another thread. The mode, caller and callee have to be set before
 * the thread starts, since run reads them without a lock.
 */
#include "PalvexSoapThread.h"

#include "DirectorySettings.h"
#include "DirectoryTableReader.h"
#include "PalVexSoap.h"

#include "common/foundation/HttpTransfer.h"
#include "common/foundation/Log.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// What a dialled number may hold once its dashes are gone.
bool IsPhoneNumber(const QString& number)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9*#+]+$"));
    return digits.match(number).hasMatch();
}

} // namespace

PalvexSoapThread::PalvexSoapThread(QObject* parent)
    : QThread(parent)
{
    // Queued signals copy their arguments by meta-type, so the record must be registered before
    // the first one is emitted.
    qRegisterMetaType<custom_user_info>();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void PalvexSoapThread::SetCaller(quint64 team, quint64 user, const QString& id, const QString& number)
{
    // Both setters write the same team_, so the later call decides it.
    team_ = team;
    callerUser_ = user;
    callerId_ = id;
    callerNumber_ = number;
}

void PalvexSoapThread::SetCallee(quint64 team, quint64 user, const QString& id, const QString& number)
{
    team_ = team;
    calleeUser_ = user;
    calleeId_ = id;
    calleeNumber_ = number;
}

QString PalvexSoapThread::MakeCallUrl(const QString& base, const QString& calling, const QString& receive)
{
    if (!IsPhoneNumber(calling) || !IsPhoneNumber(receive))
        return QString();
    // Encoding keeps "#" from starting a URL fragment: "*70#" becomes "%2A70%23". Both values go
    // into one arg call, because with chained calls the "%2" of an encoded first number would be
    // taken for the second placeholder.
    return base + QStringLiteral("/makecall.asmx/CallRun?calling=%1&receive=%2")
                      .arg(QString::fromLatin1(QUrl::toPercentEncoding(calling)),
                           QString::fromLatin1(QUrl::toPercentEncoding(receive)));
}

void PalvexSoapThread::Cancel()
{
    // Holding the lock keeps both clients alive here: the worker must take it to clear a pointer
    // before the object goes out of scope.
    QMutexLocker lock(&cancelMutex_);
    cancelled_ = true;
    if (soap_)
        soap_->Cancel();
    if (http_)
        QMetaObject::invokeMethod(http_, &HttpTransfer::Abort, Qt::QueuedConnection);
}

bool PalvexSoapThread::IsCancelled()
{
    QMutexLocker lock(&cancelMutex_);
    return cancelled_;
}

template<typename Call>
QString PalvexSoapThread::Ask(Call call)
{
    PalVexSoap soap;
    {
        QMutexLocker lock(&cancelMutex_);
        // The check and the publishing share one lock, so a cancel is either seen here or finds
        // soap_ set; none falls in between.
        if (cancelled_)
            return QString();
        soap_ = &soap;
    }
    // Runs without the lock; otherwise Cancel would block until the call had ended.
    const QString answer = call(soap);
    QMutexLocker lock(&cancelMutex_);
    soap_ = nullptr;
    return answer;
}

void PalvexSoapThread::run()
{
    switch (mode_) {
    case st_user_all: {
        const QString table = Ask([](PalVexSoap& soap) { return soap.GetAllUserProfileXml(); });
        // A cancel comes at log-out or at exit, where this thread may outlive the application and
        // Qt's text codecs with it: nothing more is read.
        if (!IsCancelled()) {
            DirectoryTableReader reader;
            reader.ParseAll(table);
            rows_ = reader.Rows();
        }
        // Sent after a cancel too, with rows_ left empty, so the receiver always learns that the
        // load has ended.
        emit sig_GetUserAllComplete(this);
        break;
    }
    case st_user_info:
        // A plain look-up takes its id from the caller's fields; the callee's are not the ones
        // asked for.
        emit sig_GetUserInfoComplete(LookUp(callerId_), this);
        break;
    case st_call_user:
    case st_call_mobile: {
        const bool mobile = mode_ == st_call_mobile;
        // Each format must hold exactly one %ls, as CallPhone passes it the reply text alone.
        const bool success =
            CallPhone(mobile ? "st_call_mobile call api reasult [%ls]" : "st_call_user call api reasult [%ls]");
        emit sig_CallPhoneComplete(success, team_, calleeUser_, this);
        break;
    }
    }
}

custom_user_info PalvexSoapThread::LookUp(const QString& id)
{
    const QString profile = Ask([&id](PalVexSoap& soap) { return soap.GetUserProfileXml(id); });
    // A cancelled look-up gives a default record, whose numbers CallPhone then treats like any
    // others.
    if (IsCancelled())
        return custom_user_info();
    DirectoryTableReader reader;
    reader.SetIndexes(team_, callerId_, callerUser_, calleeId_, calleeUser_);
    return reader.ParseMember(profile);
}

bool PalvexSoapThread::CallPhone(const char* logFormat)
{
    if (callerNumber_.isEmpty()) {
        const custom_user_info caller = LookUp(callerId_);
        emit sig_GetUserInfoComplete(caller, this);
        callerNumber_ = caller.extension;
    }
    if (calleeNumber_.isEmpty()) {
        const custom_user_info callee = LookUp(calleeId_);
        emit sig_GetUserInfoComplete(callee, this);
        // The mode matters for the callee only; the caller is always rung on the extension.
        calleeNumber_ = mode_ == st_call_mobile ? callee.mobile : callee.extension;
    }
    // Dashes go before the empty check, so "02-123-4567" becomes "021234567" and a lone "-" counts
    // as no number.
    callerNumber_.remove(QLatin1Char('-'));
    calleeNumber_.remove(QLatin1Char('-'));
    if (callerNumber_.isEmpty() || calleeNumber_.isEmpty())
        return false;
    const QString url = MakeCallUrl(DirectorySettings::Current().makeCallUrl, callerNumber_, calleeNumber_);
    if (url.isEmpty()) {
        WriteLog(1, QStringLiteral("PalvexSoapThread::run"), "[ERROR]Not a phone number: [%ls] [%ls]",
                 qUtf16Printable(callerNumber_), qUtf16Printable(calleeNumber_));
        return false;
    }
    QByteArray body;
    HttpTransfer http;
    {
        QMutexLocker lock(&cancelMutex_);
        if (cancelled_)
            return false;
        http_ = &http;
    }
    http.Get(url, body, kMakeCallTimeoutMs);
    {
        QMutexLocker lock(&cancelMutex_);
        http_ = nullptr;
    }
    const QString reply = QString::fromUtf8(body);
    WriteLog(1, QStringLiteral("PalvexSoapThread::run"), logFormat, qUtf16Printable(reply));
    // Success is judged by the reply's text alone, so an empty body counts as a failed call.
    return reply.contains(QLatin1String(">OK<"));
}
