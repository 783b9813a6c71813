#include "TestRegistry.h"

#include <QApplication>
#include <QtTest>

#include <memory>

std::vector<TestFactory>& RegisteredTests()
{
    static std::vector<TestFactory> tests;
    return tests;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PALVEX"));
    QApplication::setOrganizationName(QStringLiteral("QUORLIND"));
    int failed = 0;
    for (const TestFactory& make : RegisteredTests()) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
