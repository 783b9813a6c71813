#include "TestRegistry.h"

#include "platform/WindowGraphics.h"

#include <QtTest>

namespace {
const char* const kName = "QT_XCB_GL_INTEGRATION";

// The variable as the test found it; an unset variable reads as a null array.
QByteArray Current()
{
    return qEnvironmentVariableIsSet(kName) ? qgetenv(kName) : QByteArray();
}

void Put(const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(kName);
    else
        qputenv(kName, value);
}
} // namespace

class TestWindowGraphics : public QObject
{
    Q_OBJECT

private slots:
    void openGlDriverStaysUnloadedUnlessChosen_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("during");
        QTest::newRow("not set") << QByteArray() << QByteArray("none");
        QTest::newRow("set empty") << QByteArray("") << QByteArray("none");
        QTest::newRow("chosen by the user") << QByteArray("xcb_egl") << QByteArray("xcb_egl");
    }

    // The program's own windows skip the driver; what it starts later sees the environment as it was.
    void openGlDriverStaysUnloadedUnlessChosen()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, during);
        const QByteArray kept = Current();
        Put(before);
        UseWindowsWithoutOpenGl();
        const QByteArray seenDuring = Current();
        RestoreGraphicsEnvironment();
        const QByteArray seenAfter = Current();
        const bool setAfter = qEnvironmentVariableIsSet(kName);
        RestoreGraphicsEnvironment();
        const QByteArray seenAfterTwice = Current();
        Put(kept);
        QCOMPARE(seenDuring, during);
        QCOMPARE(seenAfter, before);
        QCOMPARE(setAfter, !before.isNull());
        QCOMPARE(seenAfterTwice, before);
    }
};

NORVANE_REGISTER_TEST(TestWindowGraphics);
#include "tst_windowgraphics.moc"
