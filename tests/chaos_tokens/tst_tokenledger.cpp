#include "LoopbackService.h"
#include "TokenLedger.h"

#include <QtTest>

namespace {

RecordedRequest Request(const QByteArray& token, qint64 receivedMs)
{
    RecordedRequest request;
    request.method = "PUT";
    request.path = "/v1/user/pcstatus";
    request.headers.insert("authorization", "Bearer " + token);
    request.receivedMs = receivedMs;
    request.handshakeEndedMs = receivedMs - 5;
    return request;
}

// A session signed in with "first", whose token is swapped for "second" at 100 ms; the log-out drops
// the token at 200 ms and the run sees it end at 300 ms; the next session signs in at 400 ms.
constexpr qint64 kSwappedMs = 100;
constexpr qint64 kDroppedMs = 200;
constexpr qint64 kEndSeenMs = 300;
constexpr qint64 kNextSignInMs = 400;

} // namespace

class TestTokenLedger : public QObject
{
    Q_OBJECT

private slots:
    void requestAgainstTheSessionsEnd_data();
    void requestAgainstTheSessionsEnd();
    void endNotSeenBeforeTheNextSignIn();
    void endNeverSampled();
};

void TestTokenLedger::requestAgainstTheSessionsEnd_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<qint64>("receivedMs");
    QTest::addColumn<bool>("withTheLastRequests"); // taken at the end of the session, else later
    QTest::addColumn<bool>("fault");

    QTest::newRow("read before the end, taken at the end") << QByteArray("second") << qint64(150) << true << false;
    QTest::newRow("read before the end, taken after the next sign-in")
        << QByteArray("second") << qint64(150) << false << false;
    QTest::newRow("swapped token, read before the end") << QByteArray("first") << qint64(180) << false << false;
    QTest::newRow("read after the end, taken at the end") << QByteArray("second") << qint64(250) << true << true;
    QTest::newRow("read after the end, taken later") << QByteArray("second") << qint64(450) << false << true;
    QTest::newRow("swapped token, read after the end") << QByteArray("first") << qint64(450) << false << true;
    QTest::newRow("the next session's token") << QByteArray("third") << qint64(450) << false << false;
    QTest::newRow("no token") << QByteArray() << qint64(450) << false << false;
}

void TestTokenLedger::requestAgainstTheSessionsEnd()
{
    QFETCH(QByteArray, token);
    QFETCH(qint64, receivedMs);
    QFETCH(bool, withTheLastRequests);
    QFETCH(bool, fault);

    TokenLedger ledger;
    ledger.NoteProgramToken("first", 0);
    QVERIFY(ledger.Check({Request("first", 50)}).isEmpty());
    ledger.NoteProgramToken("second", kSwappedMs);
    ledger.NoteProgramToken(QByteArray(), kDroppedMs);
    const QList<RecordedRequest> last = {Request(token, receivedMs)};
    QStringList faults = ledger.EndSession(withTheLastRequests ? last : QList<RecordedRequest>(), kEndSeenMs);
    ledger.NoteProgramToken("third", kNextSignInMs);
    if (!withTheLastRequests)
        faults = ledger.Check(last);
    QCOMPARE(faults.size(), fault ? 1 : 0);
    if (fault)
        QVERIFY2(faults.first().contains(QStringLiteral("read %1 ms after its end").arg(receivedMs - kDroppedMs)),
                 qPrintable(faults.first()));
}

// A sign-in from the screen may follow the log-out before a step sees it end: the session still
// ended when its token went.
void TestTokenLedger::endNotSeenBeforeTheNextSignIn()
{
    TokenLedger ledger;
    ledger.NoteProgramToken("first", 0);
    ledger.NoteProgramToken(QByteArray(), kDroppedMs);
    ledger.NoteProgramToken("second", kNextSignInMs);
    QVERIFY(ledger.Check({Request("first", kDroppedMs - 1), Request("second", kNextSignInMs + 1)}).isEmpty());
    QCOMPARE(ledger.Check({Request("first", kDroppedMs + 1)}).size(), 1);
}

// A token seen only in requests, its drop never sampled: the session ends when the run sees it end.
void TestTokenLedger::endNeverSampled()
{
    TokenLedger ledger;
    const QStringList atEnd = ledger.EndSession({Request("first", kEndSeenMs - 1)}, kEndSeenMs);
    QVERIFY(atEnd.isEmpty());
    QCOMPARE(ledger.Check({Request("first", kEndSeenMs + 1)}).size(), 1);
}

QTEST_GUILESS_MAIN(TestTokenLedger)
#include "tst_tokenledger.moc"
