#include "ApiCoreTests.h"

#include <QtTest>

namespace {

// Calls against the loopback service.
class CallsTest : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

} // namespace

QObject* NewCallsTest()
{
    return new CallsTest;
}

#include "tst_calls.moc"
