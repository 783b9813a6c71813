/*
 * Runs the list, pane and window tests in one process against one shared loopback service and
 * returns the sum of their failures as the exit code.
 */
#include "SearchFixture.h"

#include "ProgramTestSetup.h"

#include "search/SearchRetPane.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests(QStringLiteral("demo@example.test"));
    SearchRetPane::SetPreviewDelay(20);
    if (!Service().start()) {
        qCritical("the loopback service did not start");
        return 1;
    }
    int failed = 0;
    for (auto make : {NewListTest, NewPaneTest, NewWindowTest}) {
        // The test object is destroyed before the next one is made.
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
