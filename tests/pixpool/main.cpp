/*
 * Runs the three test classes in turn inside one application and returns the sum of their
 * failures, so zero means that all of them passed.
 */
#include "PixPoolTests.h"

#include <QApplication>
#include <QtTest>

#include <memory>

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PALVEX"));
    QApplication::setApplicationVersion(QStringLiteral("3.6.3.6"));
    int failed = 0;
    for (auto make : {NewThumbnailCallsTest, NewPixPoolTest, NewEmojiSetTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
