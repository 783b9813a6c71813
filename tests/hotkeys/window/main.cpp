#include "FakeKeyPresses.h"
#include "HotKeysTests.h"
#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramTestSetup.h"

#include "SessionFixture.h"

#include <QApplication>
#include <QtTest>

#include <memory>

FakeKeyPresses& Keys()
{
    static FakeKeyPresses keys;
    return keys;
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    int failed = 0;
    // On X11 the program hears the desktop's keys, which the test presses through the X server.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        KeyPressSource::Replace(&Keys());
    {
        ProgramRun run(Service(), Idle());
        if (!run.Start())
            return 1;
        std::unique_ptr<QObject> test(NewHotKeysTest());
        failed = QTest::qExec(test.get(), argc, argv);
    }
    KeyPressSource::Replace(nullptr);
    return failed;
}
