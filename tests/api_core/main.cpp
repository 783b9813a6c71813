#include "ApiCoreTests.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PALVEX"));
    QApplication::setApplicationVersion(QStringLiteral("3.6.3.6"));
    int failed = 0;
    for (auto make : {NewRecordsTest, NewRecordReadersTest, NewResultCodesTest, NewRequestBuildingTest, NewCallsTest,
                      NewCallsUnderLoadTest, NewCallsUnderFaultsTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
