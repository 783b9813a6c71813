/*
 * Decides for each recorded request whether its token belonged to a session already over when the
 * service read it. Samples of the program's token date the end of a session, EndAt() moves that
 * session's tokens to the ended ones, and Check() compares times and learns tokens it has not met.
 */
#include "TokenLedger.h"

#include "LoopbackService.h"

QByteArray TokenLedger::TokenOf(const RecordedRequest& request)
{
    // "Bearer abc" gives "abc", a header without a space is taken whole, and a missing one gives
    // an empty token.
    const QByteArray header = request.headers.value("authorization");
    const int space = header.indexOf(' ');
    return (space < 0 ? header : header.mid(space + 1)).trimmed();
}

void TokenLedger::NoteProgramToken(const QByteArray& token, qint64 nowMs)
{
    // Repeated samples stop here, so the time of a drop stays that of the first empty sample.
    if (token == programToken_)
        return;
    if (token.isEmpty()) {
        droppedMs_ = nowMs;
    } else {
        if (droppedMs_ >= 0)
            EndAt(droppedMs_); // signed in again before the log-out was seen to end
        sessionTokens_.insert(token);
    }
    programToken_ = token;
}

QStringList TokenLedger::EndSession(const QList<RecordedRequest>& unchecked, qint64 nowMs)
{
    const qint64 endedMs = droppedMs_ >= 0 ? droppedMs_ : nowMs;
    for (const RecordedRequest& request : unchecked) {
        const QByteArray token = TokenOf(request);
        // A token that was never sampled still belongs to the ending session if it was read in
        // time.
        if (!token.isEmpty() && request.receivedMs <= endedMs && !endedMs_.contains(token))
            sessionTokens_.insert(token);
    }
    // Must precede Check(), which would otherwise take these tokens for those of a running
    // session.
    EndAt(endedMs);
    return Check(unchecked);
}

void TokenLedger::EndAt(qint64 endedMs)
{
    for (const QByteArray& token : qAsConst(sessionTokens_))
        endedMs_.insert(token, endedMs);
    sessionTokens_.clear();
    droppedMs_ = -1;
}

QStringList TokenLedger::Check(const QList<RecordedRequest>& requests)
{
    QStringList faults;
    for (const RecordedRequest& request : requests) {
        const QByteArray token = TokenOf(request);
        if (token.isEmpty())
            continue;
        const auto ended = endedMs_.constFind(token);
        if (ended == endedMs_.cend()) {
            sessionTokens_.insert(token);
            continue;
        }
        if (request.receivedMs <= ended.value())
            continue;
        // Negative when the connection was up before the end: an end at 5000 and a handshake at
        // 4700 read "300 ms before".
        const qint64 handshake = request.handshakeEndedMs - ended.value();
        faults.append(QStringLiteral("%1 %2 sent with the token of a session that ended: read %3 ms after its end, "
                                     "on a connection whose handshake ended %4 ms %5 it")
                          .arg(QString::fromLatin1(request.method), QString::fromLatin1(request.path))
                          .arg(request.receivedMs - ended.value())
                          .arg(qAbs(handshake))
                          .arg(handshake < 0 ? QStringLiteral("before") : QStringLiteral("after")));
    }
    return faults;
}
