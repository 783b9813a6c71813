#include "ViewerFixture.h"

#include "chat/MsgListView.h"
#include "common/ServerImageViewer.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PALVEX"));
    MsgListView::ImageTimerMs = 20;
    ServerImageViewer::CloseRetryMs = 20;
    if (!Fixture().Start()) {
        qCritical("the loopback service did not start");
        return 1;
    }
    int failed = 0;
    for (auto make : {NewMsgListTest, NewReadViewTest, NewChatViewerTest, NewViewerTest, NewCropTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
