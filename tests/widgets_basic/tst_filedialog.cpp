#include "TestRegistry.h"
#include "WidgetFixtures.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/widgets/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The file in which Qt's file dialog keeps its own state.
QString QtStateFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/QtProject.conf");
}

// A file's bytes and change time, or nothing when it is absent.
QByteArray FileStamp(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll() + QByteArray::number(qlonglong(info.st_ino)) + '.' +
           QByteArray::number(qlonglong(info.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_ctim.tv_nsec));
}

// Cancels the folder picker once it shows; the picker runs its own loop.
void CancelFolderPickerWhenShown()
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir folders_;

    QString Folder(const QString& name) const
    {
        const QString path = folders_.filePath(name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase();
    void init();
    void closingLeavesQtStateFileAlone_data();
    void closingLeavesQtStateFileAlone();
    void nextDialogStartsWhereTheLastWasLeft();
};

void TestFileDialog::initTestCase()
{
    if (IsGalleryChild())
        QSKIP("gallery run");
    QVERIFY(folders_.isValid());
    QVERIFY(CreateEditionConfig());
    QVERIFY(CreateGlobalConfig());
}

void TestFileDialog::init()
{
    GetGlobalConfig()->SetFileDialogState(QByteArray());
}

void TestFileDialog::closingLeavesQtStateFileAlone_data()
{
    QTest::addColumn<bool>("folderPicker");
    QTest::addColumn<bool>("qtFileThere");
    QTest::newRow("file picker, no file yet") << false << false;
    QTest::newRow("file picker, file there") << false << true;
    QTest::newRow("folder picker, no file yet") << true << false;
    QTest::newRow("folder picker, file there") << true << true;
}

// Qt writes that file with a lock file, a sync and a rename on the GUI thread whenever one of its
// dialogs goes; the program's dialogs keep their state elsewhere.
void TestFileDialog::closingLeavesQtStateFileAlone()
{
    QFETCH(bool, folderPicker);
    QFETCH(bool, qtFileThere);
    QFile::remove(QtStateFile());
    if (qtFileThere) {
        QDir().mkpath(QFileInfo(QtStateFile()).absolutePath());
        QFile file(QtStateFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[FileDialog]\nviewMode=Detail\n");
    }
    const QByteArray before = FileStamp(QtStateFile());

    if (folderPicker) {
        CancelFolderPickerWhenShown();
        QCOMPARE(FileDialog::ChooseFolder(nullptr, QStringLiteral("Folder"), Folder(QStringLiteral("a"))), QString());
    } else {
        auto* dialog = new FileDialog(nullptr, QStringLiteral("Files"), Folder(QStringLiteral("a")));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        delete dialog;
    }

    QCOMPARE(FileStamp(QtStateFile()), before);
    QVERIFY(!QFile::exists(QtStateFile() + QStringLiteral(".lock")));
    QVERIFY(!GetGlobalConfig()->GetFileDialogState().isEmpty());
}

void TestFileDialog::nextDialogStartsWhereTheLastWasLeft()
{
    const QUrl place = QUrl::fromLocalFile(Folder(QStringLiteral("place")));
    const QStringList history{Folder(QStringLiteral("a")), Folder(QStringLiteral("b"))};
    {
        FileDialog first(nullptr, QStringLiteral("Files"), Folder(QStringLiteral("a")));
        first.setSidebarUrls({place});
        first.setHistory(history);
        first.setViewMode(QFileDialog::List);
    }
    // Through the file as well: the next start of the program finds it there.
    QVERIFY(GetGlobalConfig()->Flush());
    QVERIFY(CreateGlobalConfig());

    const QString start = Folder(QStringLiteral("start"));
    FileDialog next(nullptr, QStringLiteral("Files"), start);
    QCOMPARE(next.sidebarUrls(), QList<QUrl>{place});
    // The folder it opens in joins the history after the kept ones.
    QCOMPARE(next.history().mid(0, history.size()), history);
    QCOMPARE(next.viewMode(), QFileDialog::List);
    QCOMPARE(next.directory().absolutePath(), start);
}

NORVANE_REGISTER_TEST(TestFileDialog);
#include "tst_filedialog.moc"
