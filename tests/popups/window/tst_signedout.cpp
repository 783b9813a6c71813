/*
 * Signs out before each test, then offers a message and a feed notice to freshly made widgets and
 * expects no popup. A last test makes a message popup by hand and expects it to stay where it was
 * put.
 */
#include "PopupTests.h"

#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "common/session/RoomInfo.h"
#include "common/widgets/Raising.h"
#include "feed/list/MainFeedWidget.h"
#include "settings/FeedNotifyDlg.h"
#include "settings/MsgNotifyDlg.h"

#include <QPropertyAnimation>
#include <QtTest>

// Before the sign-in no popup shows, and one shown directly neither moves nor slides.
class SignedOutTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void messagePopupNeedsSignIn();
    void postPopupNeedsSignIn();
    void popupShownAnywayStaysPut();
};

void SignedOutTest::init()
{
    QVERIFY(SignOut());
    QVERIFY(!MainWindow::GetInstance()->IsSessionStarted());
}

void SignedOutTest::cleanup()
{
    CloseAllPopups();
}

void SignedOutTest::messagePopupNeedsSignIn()
{
    ChangeViewWidget view;
    RoomInfo room;
    room.team = 10;
    room.room = 700;
    room.user = 1002;
    room.content = QStringLiteral("Hello");
    view.ShowMsgNotify(&room);
    // A null room has to be accepted too, again without a popup.
    view.ShowMsgNotify(nullptr);
    QVERIFY(Popups<MsgNotifyDlg>().isEmpty());
}

void SignedOutTest::postPopupNeedsSignIn()
{
    MainFeedWidget feed(nullptr);
    FeedNotifyInfo info;
    info.type = 6;
    info.text = QStringLiteral("Lena wrote a new post.");
    feed.OnNotifyFeed(info);
    QVERIFY(Popups<FeedNotifyDlg>().isEmpty());
}

void SignedOutTest::popupShownAnywayStaysPut()
{
    RoomInfo room;
    room.content = QStringLiteral("Hello");
    // Closing deletes the popup because of the attribute set next, so it has to come from new and
    // not live on the stack.
    auto* popup = new MsgNotifyDlg(room);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->move(20, 30);
    popup->show();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), QPoint(20, 30));
    // A slide would put a property animation beneath the raising object. Looking for one needs no
    // waiting, unlike watching the position for a while.
    QVERIFY(popup->GetRaising()->findChildren<QPropertyAnimation*>().isEmpty());
}

QObject* NewSignedOutTest()
{
    return new SignedOutTest;
}

#include "tst_signedout.moc"
