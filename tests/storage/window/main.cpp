/*
 * Sets the program up for tests, starts the shared fixture and then runs the four window test
 * classes one after the other.
 */
#include "StorageWindowFixture.h"

#include "ProgramTestSetup.h"

#include "app/HeadWidget.h"
#include "storage/MyCloudTreeWidget.h"
#include "storage/StorageFileListView.h"
#include "storage/StorageSideListWidget.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    StorageFileListView::ScrollStopMs = 20;
    StorageSideListWidget::ScrollStopMs = 20;
    MyCloudTreeWidget::ScrollStopMs = 20;
    HeadWidget::SetEventThreadStopTimeout(2000);
    if (!Fixture().Start()) {
        qCritical("the loopback service did not start");
        return 1;
    }
    int failed = 0;
    // Each test object is built just before its run and freed before the next is made.
    for (auto make : {NewListViewTest, NewStorageWindowTest, NewStorageActionTest, NewMyCloudTest}) {
        std::unique_ptr<QObject> test(make());
        // qExec returns the number of failed tests, so the exit code is 0 only when all classes
        // pass.
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
