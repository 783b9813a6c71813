/*
 * Runs the area's test classes one after another in one process with a shared QApplication, and
 * returns the sum of their failures, so that 0 means success.
 */
#include "ComposerTests.h"
#include "custom/CustomData.h"

#include "common/widgets/FileTypeIcons.h"
#include "common/widgets/PixPool.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Tests close their only visible window midway, and that must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    Q_INIT_RESOURCE(Norvane);
    CustomData::RegisterMaker();
    InitFileTypeIcons();
    PixPool::GetInstance()->LoadEmojiFrom(QStringLiteral(NORVANE_SOURCE_DIR "/resources/emoji"));
    int failed = 0;
    for (auto make : {NewContentsEditTest, NewPasteTest, NewPickersTest, NewAttachmentsTest, NewComposerTest,
                      NewComposerFormTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
