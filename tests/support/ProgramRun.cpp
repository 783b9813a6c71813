#include "ProgramRun.h"

#include "BoxAnswerer.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include "app/MainWindow.h"
#include "common/foundation/Log.h"
#include "common/widgets/MsgBox.h"

#include <QApplication>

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
    service_.setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    MainWindow::SetLogOutDelays(20, 100, 100);
    MainWindow::GetInstance();
    boxCloser_.start(5);
    return true;
}
