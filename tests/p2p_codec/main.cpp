/*
 * Runs the test objects one after another and returns the sum of their failure counts, so an exit
 * code of zero means success.
 */
#include "P2pCodecTests.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto make : {NewPacketCodecTest, NewFileListTest, NewFileNodeTreeTest, NewSocketSendTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
