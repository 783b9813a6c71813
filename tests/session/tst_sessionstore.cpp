#include "common/session/SessionStore.h"

#include <QtTest>

// A completion keeps the generation it started under; after a log-out or another sign-in it must
// find itself stale, and nothing of the old session may be left for it to read.
class SessionStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void lateCompletionsAreStale()
    {
        SessionStore* store = SessionStore::GetInstance();
        store->BeginSession(QStringLiteral("demo"));
        const quint64 started = store->GetGeneration();
        QVERIFY(store->IsCurrent(started));

        store->EndSession();
        QVERIFY(!store->IsCurrent(started));
        const quint64 signedOut = store->GetGeneration();

        store->BeginSession(QStringLiteral("demo"));
        QVERIFY(!store->IsCurrent(started));
        QVERIFY(!store->IsCurrent(signedOut));
    }

    void aNewSessionForgetsTheOldOne()
    {
        SessionStore* store = SessionStore::GetInstance();
        store->BeginSession(QStringLiteral("first"));
        store->SetMyUserIndex(7);
        store->SetTeam(10);
        store->SetTokenOwner(QStringLiteral("other"));

        store->BeginSession(QStringLiteral("second"));
        QCOMPARE(store->GetMemberId(), QStringLiteral("second"));
        QCOMPARE(store->GetTokenOwner(), QStringLiteral("second"));
        QCOMPARE(store->GetMyUserIndex(), quint64(0));
        QCOMPARE(store->GetTeam(), quint64(0));

        store->EndSession();
        QVERIFY(store->GetMemberId().isEmpty());
        QVERIFY(store->GetTokenOwner().isEmpty());
    }
};

QTEST_GUILESS_MAIN(SessionStoreTest)
#include "tst_sessionstore.moc"
