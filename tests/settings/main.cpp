/*
 * Runs the settings test classes one after another in one process and returns the sum of their
 * failures, so 0 means that they passed. The stores and the service are ready before the first
 * test starts.
 */
#include "SettingsFixture.h"

#include "FakeKeyPresses.h"
#include "ProgramTestSetup.h"

#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    CreateGlobalConfig();
    CreateUserConfig(QStringLiteral("settings@example.test"));
    // As in a session on an X11 desktop: the hot keys are watched.
    KeyPressSource::Replace(&Keys());
    KeyHook_Initialize(&app);
    if (!Service().start()) {
        qCritical("the loopback service did not start");
        return 1;
    }
    int failed = 0;
    for (auto make : {NewPagesTest, NewFilePageTest, NewGroupPageTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    KeyHook_Finalize();
    // Taken out only after the hook has ended, the reverse of the start.
    KeyPressSource::Replace(nullptr);
    return failed;
}
