#include "TestRegistry.h"

#include "platform/WindowGraphics.h"

#include <QtTest>

class TestWindowGraphics : public QObject
{
    Q_OBJECT

private slots:
    void openGlDriverStaysUnloadedUnlessChosen_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("not set") << false << QByteArray() << QByteArray("none");
        QTest::newRow("set empty") << true << QByteArray() << QByteArray("none");
        QTest::newRow("chosen by the user") << true << QByteArray("xcb_egl") << QByteArray("xcb_egl");
    }

    void openGlDriverStaysUnloadedUnlessChosen()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const char* name = "QT_XCB_GL_INTEGRATION";
        const QByteArray kept = qgetenv(name);
        const bool wasSet = qEnvironmentVariableIsSet(name);
        if (set)
            qputenv(name, before);
        else
            qunsetenv(name);
        UseWindowsWithoutOpenGl();
        const QByteArray seen = qgetenv(name);
        if (wasSet)
            qputenv(name, kept);
        else
            qunsetenv(name);
        QCOMPARE(seen, after);
    }
};

NORVANE_REGISTER_TEST(TestWindowGraphics);
#include "tst_windowgraphics.moc"
