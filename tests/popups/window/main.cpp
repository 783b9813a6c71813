#include "PopupTests.h"
#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramTestSetup.h"

#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "chat/RoomListDlg.h"
#include "common/session/SessionStore.h"
#include "common/widgets/Raising.h"
#include "settings/FeedNotifyDlg.h"
#include "settings/MsgNotifyDlg.h"
#include "settings/TranslucentMsgNoticeDlg.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <memory>

bool SignIn()
{
    // Popups wait for the teams' directories, which come after the team list.
    return SignInDemoMember(Service(), 0) &&
           QTest::qWaitFor([] { return SessionStore::GetInstance()->AreTeamsLoaded(); }, WaitMs);
}

bool SignOut()
{
    return SignOutProgram();
}

void CloseAllPopups()
{
    for (NotifyDlg* popup : Popups<NotifyDlg>())
        delete popup;
}

QRect CornerTarget()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    return QRect(QPoint(available.right() - 5 - 379, available.bottom() - 5 - 89), QSize(380, 90));
}

void AddClickRows()
{
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<int>("handed");
    QTest::newRow("left click") << QList<int>{Qt::LeftButton} << 1;
    QTest::newRow("a second click while hiding counts once") << QList<int>{Qt::LeftButton, Qt::LeftButton} << 1;
    QTest::newRow("right click does nothing") << QList<int>{Qt::RightButton} << 0;
}

bool SavePopupPng(QWidget* popup, const QString& name)
{
    return QTest::qWaitFor([popup] { return popup->size() == QSize(380, 90); }, WaitMs) && SavePicture(popup, name);
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    ConfigureProgramForTests();
    Raising::SetDurations({SlideMs, SlideMs, SlideMs, SlideMs});
    NotifyDlg::SetHoldTime(HoldMs);
    MsgNotifyDlg::SetClickDelay(ClickDelayMs);
    FeedNotifyDlg::SetCloseDelay(ClickDelayMs);
    TranslucentMsgNoticeDlg::SetClickDelay(ClickDelayMs);
    ProgramRun run(Service(), Idle());
    if (!run.Start())
        return 1;

    int failed = 0;
    for (auto make : {NewSignedOutTest, NewMessageNoticeTest, NewMessagePopupTest, NewPostPopupTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    SignOut();
    CloseAllPopups();
    return failed;
}
