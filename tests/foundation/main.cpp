/*
 * Runs each registered test class in turn under one QApplication and returns the sum of their
 * failed tests, so zero means success.
 */
#include "TestRegistry.h"

#include <QApplication>
#include <QtTest>

#include <memory>

std::map<std::string, TestFactory>& RegisteredTests()
{
    // Built on first use, so registrations running before main find it ready.
    static std::map<std::string, TestFactory> tests;
    return tests;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PALVEX"));
    QApplication::setOrganizationName(QStringLiteral("QUORLIND"));
    int failed = 0;
    for (const auto& [name, make] : RegisteredTests()) {
        Q_UNUSED(name);
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
