#include "ProgramRun.h"

#include "BoxAnswerer.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include "api/Norvaneapi.h"
#include "app/MainWindow.h"
#include "common/foundation/Log.h"
#include "common/widgets/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

ProgramRun::ProgramRun(SessionFixture& service, FakeIdle& idle)
    : service_(service)
{
    SetLogTraceLevel(2);
    IdleSource::Replace(&idle);
    QObject::connect(&boxCloser_, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<MsgBox*>(QApplication::activeModalWidget())) {
            closedBoxTexts_.append(MsgBoxText(box));
            box->reject();
        }
    });
    QObject::connect(&staleModalCloser_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seenModal_) {
            seenModal_ = modal;
            seenFor_.start();
            return;
        }
        if (!modal || seenFor_.elapsed() < StaleModalMs)
            return;
        auto* box = qobject_cast<MsgBox*>(modal);
        auto* plainBox = qobject_cast<QMessageBox*>(modal);
        const QString text = box        ? MsgBoxText(box)
                             : plainBox ? QStringLiteral("%1: %2").arg(plainBox->windowTitle(), plainBox->text())
                                        : modal->windowTitle();
        qWarning("closing a modal %s left open: %s", modal->metaObject()->className(), qPrintable(text));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
}

ProgramRun::~ProgramRun()
{
    SignOutProgram();
    delete MainWindow::ExistingInstance();
    IdleSource::Replace(nullptr);
}

bool ProgramRun::Start()
{
    if (!service_.start())
        return false;
    // Each poll is held for 50 ms; without the service's idle pause of a second between polls, an
    // event a test pushes arrives within one hold. The service's zero keeps it so at every sign-in.
    service_.setConfig(QStringLiteral("event"), {{"hold_ms", 50}, {"lp_idle_time", 0}});
    Norvaneapi::eventIdleTime_ = 0;
    MainWindow::SetLogOutDelays(20, 100, 100);
    MainWindow::GetInstance();
    boxCloser_.start(5);
    return true;
}

void ProgramRun::LeaveBoxesToTests(bool leave)
{
    if (leave) {
        boxCloser_.stop();
        staleModalCloser_.start(250);
    } else {
        staleModalCloser_.stop();
        boxCloser_.start(5);
    }
}
