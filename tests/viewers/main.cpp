/*
 * Starts the loopback service and runs the viewer test suites one after another in one process.
 * The suites share the service and the client's settings, so what one leaves changed is seen by
 * the next.
 */
#include "ProgramTestSetup.h"
#include "ViewerFixture.h"

#include "chat/MsgListView.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/ServerImageViewer.h"
#include "transfer/FileDownloadDlg.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    // These delays are static, so they are set before a suite creates its first window.
    MsgListView::ImageTimerMs = 20;
    ServerImageViewer::CloseRetryMs = 20;
    FileDownloadDlg::FinishDelayMs = 10;
    if (!Fixture().Start()) {
        qCritical("the loopback service did not start");
        return 1;
    }
    // qExec returns the number of failed tests, so the sum is 0 only when the suites pass.
    int failed = 0;
    for (auto make : {NewMsgListTest, NewReadViewTest, NewChatViewerTest, NewViewerTest, NewCropTest}) {
        // A suite is destroyed before the next one is made.
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    // Downloads save into the member's folders: the windows that start them need a signed-in member's settings.
    CreateGlobalConfig();
    CreateUserConfig(QStringLiteral("demo@x.example"));
    for (auto make : {NewFileDownloadTest, NewFileActionTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
