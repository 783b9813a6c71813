#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

struct RecordedRequest;

// The tokens the program's sessions sent with, and when each session ended: the moment the program
// dropped its token at the log-out. A request carrying an ended session's token is a fault only when
// the service read it after that moment; one written before it may be taken from the record later.
// Times are on LoopbackService::clockMs().
class TokenLedger
{
public:
    // The program's token as sampled now. Its going empty marks the end of the session; a new token
    // after that without EndSession() starts a new session, the old one ended when the token went.
    void NoteProgramToken(const QByteArray& token, qint64 nowMs);
    // The log-out has ended. The requests not yet checked are the session's last: their tokens
    // belong to it when read before its end. Returns the faults among them.
    QStringList EndSession(const QList<RecordedRequest>& unchecked, qint64 nowMs);
    // One line per request sent under a session that had ended by the time the service read it.
    QStringList Check(const QList<RecordedRequest>& requests);

    // The token a request carried, without its type.
    static QByteArray TokenOf(const RecordedRequest& request);

private:
    void EndAt(qint64 endedMs);

    QSet<QByteArray> sessionTokens_;
    QHash<QByteArray, qint64> endedMs_; // token -> when its session ended
    QByteArray programToken_;
    qint64 droppedMs_ = -1; // when the program's token went empty in this session; -1 while it has one
};
