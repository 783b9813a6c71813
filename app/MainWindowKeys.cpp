// The main window's own keys.
#include "MainWindow.h"

#include "HeadWidget.h"

#include "common/foundation/FolderHelpers.h"
#include "common/foundation/Log.h"
#include "common/widgets/BrowserLaunch.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

void MainWindow::InitActions()
{
    const struct
    {
        QKeySequence key;
        void (MainWindow::*slot)();
    } keys[] = {{QKeySequence(Qt::Key_Escape), &MainWindow::OnEscapeKeyPressed},
                {QKeySequence(Qt::Key_Backspace), &MainWindow::OnBackspaceKeyPressed},
                {QKeySequence(Qt::ALT + Qt::Key_Left), &MainWindow::OnBackspaceKeyPressed},
                {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_D), &MainWindow::OnDebugAction}};
    for (const auto& key : keys) {
        auto* action = new QAction(this);
        action->setShortcut(key.key);
        connect(action, &QAction::triggered, this, key.slot);
        addAction(action);
    }
}

void MainWindow::StartKeyHook()
{
    // The hot keys: Caps Lock twice opens quick chat, Pause twice the main window.
    if (!KeyHook_Initialize(this))
        WriteLog(1, QStringLiteral("MainWindow::StartKeyHook"), "The hot keys are off: %ls",
                 qUtf16Printable(KeyHook_UnavailableReason()));
}

void MainWindow::OnEscapeKeyPressed()
{
    // What the open post detail shows on top goes first.
    HeadWidget* head = HeadWidget::GetInstance();
    if (head->HideDetailReplyPopups() || head->CloseDetailFindBar())
        return;
    close();
}

void MainWindow::OnBackspaceKeyPressed()
{
    HeadWidget::GetInstance()->DetailGoBack();
}

void MainWindow::OnDebugAction()
{
    const QString folders[] = {QCoreApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), GetCacheRootDir()};
    QMessageBox box(QMessageBox::Question, QStringLiteral("Developer"),
                    QStringLiteral("# app\t: %0\n\n# config\t: %1\n\n# temp\t: %2\n\n(^_^)?")
                        .arg(folders[0], folders[1], folders[2]),
                    QMessageBox::NoButton, this);
    const QAbstractButton* buttons[] = {box.addButton(QStringLiteral("app"), QMessageBox::ActionRole),
                                        box.addButton(QStringLiteral("config"), QMessageBox::ActionRole),
                                        box.addButton(QStringLiteral("temp"), QMessageBox::ActionRole)};
    box.exec();
    for (int i = 0; i < 3; ++i) {
        if (box.clickedButton() == buttons[i])
            OpenFolderOrTell(this, folders[i]);
    }
}
