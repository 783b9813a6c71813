#include "BoxAnswerer.h"
#include "FileTestSupport.h"
#include "ViewerFixture.h"

#include "common/ExecutableFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class FileActionTest : public QObject
{
    Q_OBJECT
private slots:
    void executableRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("executeBit");
        QTest::addColumn<bool>("executable");
        for (const char* name :
             {"setup.exe", "run.BAT", "x.cmd", "old.com", "pkg.msi", "saver.scr", "job.ps1", "m.vbs", "app.js",
              "tool.jar", "build.sh", "start.desktop", "Tool.AppImage", "a.tar.sh", "trailing.exe.", "spaced.exe "})
            QTest::newRow(name) << QString::fromLatin1(name) << false << true;
        for (const char* name :
             {"notes.txt", "photo.png", "report.pdf", "archive.zip", "exe", "sh", "README", "json.json", "shell.txt"})
            QTest::newRow(name) << QString::fromLatin1(name) << false << false;
        QTest::newRow("document with execute bit") << "notes.txt" << true << true;
        QTest::newRow("no extension with execute bit") << "tool" << true << true;
    }
    void executableRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, executeBit);
        QFETCH(bool, executable);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executeBit)
            permissions |= QFile::ExeOwner;
        QVERIFY(QFile::setPermissions(path, permissions));
        QCOMPARE(IsExecutableFile(path), executable);
        if (!executeBit)
            QCOMPARE(HasExecutableExtension(name), executable);
    }
};

QObject* NewFileActionTest()
{
    return new FileActionTest;
}

#include "tst_fileactions.moc"
