#include "IpcTestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

std::vector<TestFactory>& IpcTests()
{
    static std::vector<TestFactory> tests;
    return tests;
}

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]).startsWith("child-")) {
        QApplication app(argc, argv);
        return RunChildVerb(QApplication::arguments().mid(1));
    }
    // Shared-memory keys hang on files in the temporary folder: a private one keeps this run's
    // segments apart from any other run's. The children inherit it.
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QApplication app(argc, argv);
    int failed = 0;
    for (const TestFactory& make : IpcTests()) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
