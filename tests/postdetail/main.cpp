/*
 * Runs the post detail tests one after another in a single process against one shared loopback
 * service, which is started and filled before the first test and stopped after the last.
 */
#include "PostDetailTests.h"

#include "ProgramTestSetup.h"

#include "common/widgets/FileTypeIcons.h"
#include "common/widgets/PixPool.h"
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
    InitFileTypeIcons();
    PixPool::GetInstance()->LoadEmojiFrom(QStringLiteral(NORVANE_SOURCE_DIR "/resources/emoji"));
    SearchRetPane::SetPreviewDelay(20);
    // The demo's posts, replies, likes and files too: the post view shows them.
    if (!Service().start() || !Service().service.mergeDemoData(LoopbackService::demoFeedData())) {
        qCritical("the loopback service did not start");
        return 1;
    }
    FillTeamPool();
    int failed = 0;
    for (auto make : {NewFileListTest, NewLikesTest, NewReplyEditTest, NewTagPickerTest, NewReplyListTest,
                      NewLazyRepliesTest, NewSearchPreviewTest, NewTwoViewsTest}) {
        std::unique_ptr<QObject> test(make());
        // qExec returns nonzero when a test function fails, so the sum stays zero only if all
        // passed. Each test object is destroyed before the next is made.
        failed += QTest::qExec(test.get(), argc, argv);
    }
    Service().service.stop();
    return failed;
}
