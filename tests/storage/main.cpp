#include "StorageLogicTests.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    int failed = 0;
    // The icon test comes first: it also checks the look-ups before the icons are loaded.
    for (auto make : {NewFileTypeIconTest, NewStorageModelTest, NewRoomListModelTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
