#include "NotificationTests.h"

#include "ProgramSession.h"
#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "chat/ChattingDlg.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListModel.h"
#include "chat/RoomListView.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "routes/ServiceEvents.h"
#include "settings/MsgNotifyDlg.h"
#include "settings/NotifyDlg.h"

#include <QApplication>
#include <QJsonArray>
#include <QMutexLocker>
#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {

constexpr quint64 kMe = SessionFixture::DemoUser;
constexpr quint64 kMina = 1002;
// The demo member's one-to-one room with Mina.
constexpr quint64 kMinaRoom = 710;

QList<MsgNotifyDlg*> Popups()
{
    QList<MsgNotifyDlg*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<MsgNotifyDlg*>(window))
            found.append(popup);
    return found;
}

// Mina writes in the room, as her client would; the member's event poll hears of it.
void MinaWrites(const QString& text)
{
    LoopbackService& service = Service().service();
    QMutexLocker lock(&service.stateMutex());
    QJsonObject& state = service.state();
    const quint64 msg = quint64(state.value(QStringLiteral("next_id")).toDouble());
    state.insert(QStringLiteral("next_id"), qint64(msg + 1));
    QJsonArray messages = state.value(QStringLiteral("messages")).toArray();
    messages.append(QJsonObject{{"id", qint64(msg)},
                                {"room", qint64(kMinaRoom)},
                                {"user", qint64(kMina)},
                                {"time", 1767000000},
                                {"text", text}});
    state.insert(QStringLiteral("messages"), messages);
    const QJsonObject data{{"team", 10},
                           {"room", QString::number(kMinaRoom)},
                           {"msg", QString::number(msg)},
                           {"user", QString::number(kMina)}};
    QueueEventInState(state, kMe, QJsonObject{{"type", "chat.message"}, {"chat", data}});
}

// Signs in again while the service holds every team's directory, as a slow service would.
bool SignInWithDirectoryHeld()
{
    if (!SignOutProgram())
        return false;
    ServiceFault hold;
    hold.hold = true;
    Service().service().setFault(ServiceRole::Auth, "GET", QStringLiteral("/v1/team/\\d+/all"), hold);
    return SignInDemoMember(Service(), 0) && !SessionStore::GetInstance()->AreTeamsLoaded() && Rooms();
}

void ReleaseDirectory()
{
    Service().service().clearFaults();
    Service().service().releaseHeld();
}

} // namespace

// A message from another member, with the room's alert on, raises one popup in the corner of the
// screen; its click opens the room.
class PopupRaiseTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void messageRaisesOnePopupThatOpensTheRoom();
    void popupWaitsForTheTeams();
    void heldPopupGoesWithItsSession();
};

void PopupRaiseTest::initTestCase()
{
    // The popup stays long enough to be clicked.
    NotifyDlg::SetHoldTime(WaitMs);
    MainWindow::GetInstance()->ShowChangeView(true, false);
    QVERIFY(Rooms());
    QTRY_VERIFY_WITH_TIMEOUT(Rooms()->GetRoomListModel()->rowCount() >= 20, WaitMs);
}

void PopupRaiseTest::cleanupTestCase()
{
    NotifyDlg::SetHoldTime(NotifyDlg::DefaultHoldMs);
}

void PopupRaiseTest::messageRaisesOnePopupThatOpensTheRoom()
{
    MinaWrites(QStringLiteral("Are you coming to the review?"));
    QTRY_COMPARE_WITH_TIMEOUT(Popups().size(), 1, WaitMs);
    MsgNotifyDlg* popup = Popups().first();
    // In place once it has slid in: 5 px inside the available area's bottom-right corner.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE_WITH_TIMEOUT(popup->frameGeometry().bottomRight(), available.bottomRight() - QPoint(5, 5), WaitMs);
    // Another room is picked before the click, so the click is what picks Mina's.
    auto* view = Rooms()->findChild<RoomListView*>();
    QVERIFY(view);
    const QModelIndex target = Rooms()->GetRoomListModel()->IndexOfRoom(kMinaRoom);
    view->setCurrentIndex(Rooms()->GetRoomListModel()->index(target.row() == 0 ? 1 : 0, 0));
    QSignalSpy closed(popup, &QObject::destroyed);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(100, 45));
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WaitMs);
    // The click opens Mina's room: its chat window comes up.
    QTRY_VERIFY_WITH_TIMEOUT(Rooms()->GetChattingDlg(kMinaRoom) && Rooms()->GetChattingDlg(kMinaRoom)->isVisible(),
                             WaitMs);
}

void PopupRaiseTest::popupWaitsForTheTeams()
{
    QVERIFY(SignInWithDirectoryHeld());
    MinaWrites(QStringLiteral("Before the directory"));
    // The room's window opens minimised in the same step that asks for the popup.
    QTRY_VERIFY_WITH_TIMEOUT(Rooms()->GetChattingDlg(kMinaRoom), WaitMs);
    QPointer<ChattingDlg> window = Rooms()->GetChattingDlg(kMinaRoom);
    QVERIFY(Popups().isEmpty());

    ReleaseDirectory();
    QTRY_COMPARE_WITH_TIMEOUT(Popups().size(), 1, WaitMs);
    QVERIFY(SessionStore::GetInstance()->AreTeamsLoaded());
    // By now it names the sender and the team, and the window's title follows the members' names.
    const user_info* mina = TeamPool::GetInstance()->FindUser(10, kMina);
    QVERIFY(mina && TeamPool::GetInstance()->FindTeam(10));
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->windowTitle().contains(mina->name), WaitMs);
}

void PopupRaiseTest::heldPopupGoesWithItsSession()
{
    QVERIFY(SignInWithDirectoryHeld());
    MinaWrites(QStringLiteral("Nobody reads this one"));
    QTRY_VERIFY_WITH_TIMEOUT(Rooms()->GetChattingDlg(kMinaRoom), WaitMs);
    QVERIFY(SignOutProgram());
    ReleaseDirectory();
    // The next session loads its teams; the popup of the last one does not come with them.
    QVERIFY(SignInDemoMember(Service(), 0));
    QTRY_VERIFY_WITH_TIMEOUT(SessionStore::GetInstance()->AreTeamsLoaded(), WaitMs);
    QCoreApplication::processEvents();
    QVERIFY(Popups().isEmpty());
}

QObject* NewPopupRaiseTest()
{
    return new PopupRaiseTest;
}

#include "tst_popupraise.moc"
