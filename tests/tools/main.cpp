#include "ToolsTests.h"

#include <QCoreApplication>
#include <QtTest>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    {
        SetupmateTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TraywickTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed;
}
