#include "SessionFixture.h"
#include "SessionTests.h"

#include "routes/ServiceEvents.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// The event thread polls with its own object while the GUI thread signs in again and refreshes
// the tokens that the polls read.
class ConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(fixture_.start()); }
    void signInRefreshAndPollsAtOnce();

private:
    SessionFixture fixture_;
};

void ConcurrencyTest::signInRefreshAndPollsAtOnce()
{
    constexpr int rounds = 12;
    fixture_.setConfig(QStringLiteral("event"), {{"hold_ms", 20}});
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));

    std::atomic<bool> stop{false};
    std::atomic<int> polls{0};
    std::atomic<int> delivered{0};
    std::atomic<int> failed{0};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        Norvaneapi poller; // created on the worker, so its managers live there
        while (!stop) {
            get_events_Ret ret;
            if (poller.get_events(get_events_Arg(), ret))
                delivered += ret.events.size();
            else
                ++failed;
            ++polls;
        }
    }));
    worker->start();

    for (int round = 0; round < rounds; ++round) {
        QueueServiceEvent(fixture_.service(), SessionFixture::DemoUser,
                          {{"type", "chat.message"}, {"chat", QJsonObject{{"msg", round}}}});
        QVERIFY(round % 2 == 0 ? fixture_.signIn(api) : fixture_.refresh(api));
    }
    QTRY_COMPARE_WITH_TIMEOUT(delivered.load(), rounds, SessionFixture::WaitMs);

    stop = true;
    ReleaseServiceEventPolls(fixture_.service());
    QVERIFY(worker->wait(SessionFixture::WaitMs));
    QVERIFY(polls > 0);
    QCOMPARE(failed.load(), 0); // a replaced token stays valid until it expires
}

} // namespace

QObject* NewConcurrencyTest()
{
    return new ConcurrencyTest;
}

#include "tst_concurrency.moc"
