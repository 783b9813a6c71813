#include "ContentTests.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    int failed = 0;
    for (auto make : {NewContentRequestsTest, NewContentRepliesTest, NewUploadsTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
