/*
 * Shows the two ways of using TryEnter with ReentryGuard: one flag for a whole handler, and one
 * flag per object. TryEnter takes the flag or reports it as taken, and the guard clears it on
 * leaving the scope, so a handler must create the guard only after TryEnter succeeded.
 */
#include "TestRegistry.h"

#include "common/foundation/ReentryGuard.h"

#include <QHash>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

// A form-1 handler: runs `inside` while busy, which may call the handler again.
struct Handler
{
    int runs = 0;
    std::function<void()> inside;

    void Run()
    {
        // Being static, the flag is shared by every Handler object.
        static bool busy = false;
        if (!TryEnter(busy))
            return;
        ReentryGuard guard(&busy);
        ++runs;
        if (inside)
            inside();
    }
};

// A form-3 handler: one flag per object.
struct Window
{
    int runs = 0;
    std::function<void()> inside;

    void Join()
    {
        static QHash<const Window*, bool> busy;
        // A window seen for the first time gets a new entry, which starts as false.
        bool& flag = busy[this];
        if (!TryEnter(flag))
            return;
        ReentryGuard guard(&flag);
        ++runs;
        if (inside)
            inside();
    }
};

} // namespace

class TestReentryGuard : public QObject
{
    Q_OBJECT

private slots:
    void nestedCallIsSkipped()
    {
        Handler h;
        h.inside = [&] { h.Run(); };
        h.Run();
        QCOMPARE(h.runs, 1);
        // With nothing nested, the second run counts only if the first one released the flag.
        h.inside = nullptr;
        h.Run();
        QCOMPARE(h.runs, 2);
    }

    void exceptionClearsFlag()
    {
        // Set by hand, as TryEnter would leave it; unwinding then destroys the guard, which clears
        // it.
        bool flag = true;
        try {
            ReentryGuard guard(&flag);
            throw std::runtime_error("out");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!flag);
        QVERIFY(TryEnter(flag));
        QVERIFY(!TryEnter(flag));
    }

    void perObjectFlags()
    {
        Window a;
        Window b;
        a.inside = [&] {
            b.Join(); // another window runs normally
            a.Join(); // the same window is skipped
        };
        a.Join();
        QCOMPARE(a.runs, 1);
        QCOMPARE(b.runs, 1);
    }
};

NORVANE_REGISTER_TEST(TestReentryGuard);

#include "tst_reentryguard.moc"
