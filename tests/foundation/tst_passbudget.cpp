#include "TestRegistry.h"

#include "common/foundation/PassBudget.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kBudgetMs = 10;
constexpr int kSliceMs = 8; // each job's own slice: two of them overrun the budget together
constexpr int kStepUs = 500;

// Work in slices from a zero-time timer, as the directory loader and the tree rebuild do: each
// slice runs steps while its budget allows, then the job waits for the next pass.
class SlicedJob : public QObject
{
public:
    SlicedJob(PassBudget* budget, const QElapsedTimer* pass, int steps)
        : budget_(budget)
        , pass_(pass)
        , left_(steps)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { Slice(); });
        timer_.start();
    }

    bool IsDone() const { return left_ == 0; }
    qint64 latestStartMs = 0; // the latest time into a pass at which a step began
    int passesRun = 0;

private:
    void Slice()
    {
        const qint64 sliceMs = budget_->SliceMs(kSliceMs);
        if (sliceMs > 0) {
            ++passesRun;
            QElapsedTimer clock;
            clock.start();
            do {
                latestStartMs = qMax(latestStartMs, pass_->elapsed());
                QElapsedTimer step;
                step.start();
                while (step.nsecsElapsed() < kStepUs * 1000)
                    ;
            } while (--left_ > 0 && clock.elapsed() < sliceMs);
        }
        if (left_ > 0)
            timer_.start();
    }

    PassBudget* budget_;
    const QElapsedTimer* pass_;
    int left_;
    QTimer timer_;
};

} // namespace

class TestPassBudget : public QObject
{
    Q_OBJECT

private slots:
    void jobsShareOnePass()
    {
        PassBudget budget(kBudgetMs);
        // Started after the budget's own pass clock, so it never reads more than the budget does.
        QElapsedTimer pass;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
                [&pass] { pass.start(); });
        pass.start();
        SlicedJob first(&budget, &pass, 120);
        SlicedJob second(&budget, &pass, 120);
        QTRY_VERIFY_WITH_TIMEOUT(first.IsDone() && second.IsDone(), 20000);
        // Slices are counted in whole milliseconds: a step may begin up to one of them late. Jobs
        // that each took their own slice would begin steps up to 2 * kSliceMs into a pass.
        QVERIFY2(first.latestStartMs <= kBudgetMs + 1, qPrintable(QString::number(first.latestStartMs)));
        QVERIFY2(second.latestStartMs <= kBudgetMs + 1, qPrintable(QString::number(second.latestStartMs)));
        // Both needed several passes: the budget made them wait and let them go on.
        QVERIFY(first.passesRun > 1);
        QVERIFY(second.passesRun > 1);
    }

    void wholeBudgetBeforeAnyPass()
    {
        PassBudget budget(kBudgetMs);
        QCOMPARE(budget.LeftMs(), qint64(kBudgetMs));
        QCOMPARE(budget.SliceMs(3), qint64(3));
    }
};

NORVANE_REGISTER_TEST(TestPassBudget);
#include "tst_passbudget.moc"
