/*
 * Drives the message popup through the program's main window and checks where it slides, how
 * popups stack, when they close, what a click hands on, and which text and sounds come with it.
 * ShowFor passes a message to the change view and finds the popup that appeared; the tests then
 * poll it until it reaches a state or is deleted. Settings, idle state and app lock outlive a
 * test, so init and cleanup put them back around each one. Popups delete themselves on closing, so
 * tests that wait for the end hold them in a QPointer.
 */
#include "PopupTests.h"

#include "app/ChangeViewWidget.h"
#include "app/MainWindow.h"
#include "chat/ChattingDlg.h"
#include "chat/RoomListDlg.h"
#include "common/foundation/NotifySound.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/Raising.h"
#include "settings/MsgNotifyDlg.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The room defaults to 700, the number by which soundOnlyWithOpenChat later looks up the chat
// window. Tests that need another kind of message start from this plain text one and change its
// fields.
RoomInfo Room(const QString& content, quint64 room = 700)
{
    RoomInfo ri;
    ri.team = 10;
    ri.room = room;
    ri.user = 1002;
    ri.msgtype = 1;
    ri.content = content;
    return ri;
}

// Keeps the path of each sound asked for instead of playing it, so a test can count the sounds and
// compare the first.
class RecordingPlayer : public SoundPlayer
{
public:
    void Play(const QString& filePath) override { played.append(filePath); }
    QStringList played;
};

// Asks the change view for a popup as the room list does, and returns the new popup.
MsgNotifyDlg* ShowFor(const RoomInfo& ri)
{
    // The new popup is found by comparing the list before and after the call, so it is told apart
    // even while others are still up. Null means that none was added, which the callers check.
    const QList<MsgNotifyDlg*> before = Popups<MsgNotifyDlg>();
    MainWindow::GetInstance()->GetChangeView()->ShowMsgNotify(&ri);
    for (MsgNotifyDlg* popup : Popups<MsgNotifyDlg>())
        if (!before.contains(popup))
            return popup;
    return nullptr;
}

// Every place a window takes while it is watched.
class GeometryLog : public QObject
{
public:
    explicit GeometryLog(QWidget* window) { window->installEventFilter(this); }
    // Returning false lets the event go on to the window, so watching does not alter the move. The
    // cast holds because the constructor accepts only a QWidget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            places.append(static_cast<QWidget*>(watched)->geometry());
        return false;
    }
    QList<QRect> places;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// data row. A slot ending in _data supplies the rows for the slot of the same name.
class MessagePopupTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void slidesIntoTheCornerHoldsAndCloses_data();
    void slidesIntoTheCornerHoldsAndCloses();
    void stackedPlaces_data();
    void stackedPlaces();
    void twoMessagesStackUp();
    void wanderTriggerMovesInsteadOfSliding();
    void screenSaverClosesAtOnce();
    void clickHandsTheRoomOnAfterTheDelay_data();
    void clickHandsTheRoomOnAfterTheDelay();
    void closeButtonClosesWithoutRoom();
    void noticeLine_data();
    void noticeLine();
    void lockHidesSenderAndText();
    void soundOnlyWithOpenChat_data();
    void soundOnlyWithOpenChat();
    void pictures();
};

void MessagePopupTest::initTestCase()
{
    // QSignalSpy can store a RoomInfo argument only once the type is registered.
    qRegisterMetaType<RoomInfo>();
    QVERIFY(SignIn());
    QVERIFY(MainWindow::GetInstance()->GetChangeView());
}

void MessagePopupTest::init()
{
    // Set afresh for each row, since the tests change these values and do not put them back;
    // screenSaverClosesAtOnce, for one, leaves the screen saver on.
    UserConfig* account = GetUserConfig();
    account->SetPushAnimation(1);
    account->SetPushChattingContents(true);
    account->SetMessageSoundOn(true);
    Idle().screenSaver = false;
}

// Runs after a failed check too, so a popup or an app lock left by a test that stopped halfway
// does not reach the next one.
void MessagePopupTest::cleanup()
{
    CloseAllPopups();
    if (MainWindow::GetInstance()->IsAppLocked())
        MainWindow::GetInstance()->Unlock();
}

void MessagePopupTest::cleanupTestCase()
{
    QVERIFY(SignOut());
}

void MessagePopupTest::slidesIntoTheCornerHoldsAndCloses_data()
{
    QTest::addColumn<int>("animation");
    QTest::addColumn<QRect>("start");
    const QRect target = CornerTarget();
    // A QRect's right edge is left + width - 1, so a right edge one less than the left means width
    // 0. For a target from x 15 to 394 the strip runs from 394 to 393, at the target's full
    // height.
    QTest::newRow("springy: from a strip at the right edge")
        << 1 << QRect(QPoint(target.right(), target.top()), QPoint(target.right() - 1, target.bottom()));
    // The same turned by a quarter: the bottom is one less than the top, which gives height 0 at
    // the target's full width.
    QTest::newRow("plain: from a strip at the bottom edge")
        << 0 << QRect(QPoint(target.left(), target.bottom()), QPoint(target.right(), target.bottom() - 1));
}

void MessagePopupTest::slidesIntoTheCornerHoldsAndCloses()
{
    QFETCH(int, animation);
    QFETCH(QRect, start);
    GetUserConfig()->SetPushAnimation(animation);
    // Timed from before the show: the wait below sees the popup arrive only at its next look, which
    // on a busy machine is well after it arrived, so a clock started there would shorten the hold.
    QElapsedTimer shown;
    shown.start();
    QPointer<MsgNotifyDlg> popup = ShowFor(Room(QStringLiteral("Build is green again.")));
    QVERIFY(popup);
    QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(popup->GetRaising()->StartRect(), start);
    QCOMPARE(popup->GetRaising()->TargetRect(), CornerTarget());
    // The wait runs the event loop, without which the animation would not advance.
    QTRY_COMPARE_WITH_TIMEOUT(popup->geometry(), CornerTarget(), WaitMs);
    QVERIFY(popup->isVisible());
    // It stays for the hold time, slides back to its strip and is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!popup || popup->geometry() != CornerTarget(), WaitMs);
    QVERIFY(shown.elapsed() >= HoldMs);
    QTRY_VERIFY_WITH_TIMEOUT(!popup, WaitMs);
}

void MessagePopupTest::twoMessagesStackUp()
{
    QPointer<MsgNotifyDlg> first = ShowFor(Room(QStringLiteral("one")));
    QPointer<MsgNotifyDlg> second = ShowFor(Room(QStringLiteral("two")));
    QVERIFY(first && second && first != second);
    // The second sits just above the first, so both can be read.
    const QRect above = CornerTarget().translated(0, -CornerTarget().height() - NotifyDlg::CornerGap);
    // Both places are tested in one condition because they must hold at the same moment. The null
    // checks keep a popup that closes during the wait from being dereferenced.
    QTRY_VERIFY_WITH_TIMEOUT(first && second && first->geometry() == CornerTarget() && second->geometry() == above,
                             WaitMs);
    QVERIFY(first->isVisible() && second->isVisible());
    // Each runs its own cycle to the end.
    QTRY_VERIFY_WITH_TIMEOUT(!first && !second, WaitMs);
}

void MessagePopupTest::stackedPlaces_data()
{
    // A made-up screen of 400 x 300. A popup of 380 x 90 that leaves 5 pixels at the right and the
    // bottom lies at x 400 - 5 - 380 = 15 and y 300 - 5 - 90 = 205.
    const QRect available(0, 0, 400, 300);
    const QRect corner(15, 205, 380, 90);
    // The place n steps above the corner. With a gap of 5, as at the edges, the tops are 205, 110
    // and 15.
    const auto up = [corner](int n) { return corner.translated(0, -n * (90 + NotifyDlg::CornerGap)); };
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QVector<QRect>>("taken");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("alone") << available << QVector<QRect>{} << corner;
    QTest::newRow("one up") << available << QVector<QRect>{corner} << up(1);
    QTest::newRow("above both, in any order") << available << QVector<QRect>{up(1), corner} << up(2);
    QTest::newRow("a gap at the corner is filled") << available << QVector<QRect>{up(1)} << corner;
    // One more step up would put the top at 15 - 95 = -80, outside the screen, so the next popup
    // covers the corner again.
    QTest::newRow("a full column starts again at the corner")
        << available << QVector<QRect>{corner, up(1), up(2)} << corner;
}

void MessagePopupTest::stackedPlaces()
{
    QFETCH(QRect, available);
    QFETCH(QVector<QRect>, taken);
    QFETCH(QRect, placed);
    // Computed here instead of taken from the rows, so the rows that expect the corner check
    // CornerRect as well.
    const QRect corner = NotifyDlg::CornerRect(available, QRect(0, 0, 380, 90));
    QCOMPARE(NotifyDlg::StackedRect(corner, taken, available), placed);
}

void MessagePopupTest::wanderTriggerMovesInsteadOfSliding()
{
    QCOMPARE(MsgNotifyDlg::WanderTrigger.size(), 16);
    // The trigger is the whole message text; nothing else differs from a usual message.
    QPointer<MsgNotifyDlg> popup = ShowFor(Room(MsgNotifyDlg::WanderTrigger));
    QVERIFY(popup);
    QTRY_COMPARE_WITH_TIMEOUT(popup->geometry(), CornerTarget(), WaitMs);
    // Attached only after the arrival: the slide in starts from a strip without width, and its
    // sizes would fail the check below.
    GeometryLog log(popup);
    // After the hold it moves somewhere on the desktop at its full size, never collapsing, and closes.
    QTRY_VERIFY_WITH_TIMEOUT(!popup, WaitMs);
    // An empty log would pass the size loop without checking anything, and last() needs at least
    // one entry.
    QVERIFY(!log.places.isEmpty());
    for (const QRect& place : qAsConst(log.places))
        QCOMPARE(place.size(), CornerTarget().size());
    // The move overshoots on its way (the easing), but it comes to rest on the desktop.
    QVERIFY(QGuiApplication::primaryScreen()->virtualGeometry().contains(log.places.last()));
}

void MessagePopupTest::screenSaverClosesAtOnce()
{
    Idle().screenSaver = true;
    QPointer<MsgNotifyDlg> popup = ShowFor(Room(QStringLiteral("Nobody sees this")));
    QVERIFY(popup);
    // The popup can still be found although it is not on screen, because its deletion waits for
    // the event loop, which the wait below runs.
    QVERIFY(!popup->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!popup, WaitMs);
}

void MessagePopupTest::clickHandsTheRoomOnAfterTheDelay_data()
{
    AddClickRows();
}

void MessagePopupTest::clickHandsTheRoomOnAfterTheDelay()
{
    // The buttons in presses are pressed in order; handed is how often the room must be passed on.
    // Zero means that the popup ignores the presses and stays up.
    QFETCH(QList<int>, presses);
    QFETCH(int, handed);
    QPointer<MsgNotifyDlg> popup = ShowFor(Room(QStringLiteral("Can someone review?"), 701));
    QVERIFY(popup);
    QSignalSpy viewed(popup.data(), &MsgNotifyDlg::sig_ViewRoom);
    for (int button : presses)
        QTest::mousePress(popup.data(), Qt::MouseButton(button), Qt::NoModifier, QPoint(200, 45));
    // No event loop has run since the presses, so a signal counted here would have come at once
    // instead of after the delay.
    QCOMPARE(viewed.count(), 0);
    if (handed == 0) {
        QVERIFY(popup->isVisible());
        return;
    }
    QVERIFY(!popup->isVisible());
    QVERIFY(viewed.wait(WaitMs));
    QCOMPARE(viewed.count(), handed);
    QCOMPARE(viewed.at(0).at(0).value<RoomInfo>().room, quint64(701));
    QTRY_VERIFY_WITH_TIMEOUT(!popup, WaitMs);
    // Counted again after the deletion, so that a second, late signal would show.
    QCOMPARE(viewed.count(), handed);
}

void MessagePopupTest::closeButtonClosesWithoutRoom()
{
    QPointer<MsgNotifyDlg> popup = ShowFor(Room(QStringLiteral("x")));
    QVERIFY(popup);
    auto* close = popup->findChild<QSkinButton*>(QStringLiteral("xButton_"));
    QVERIFY(close);
    // In a popup 380 wide the button starts at x 357, is 13 wide and leaves 10 pixels to the right
    // edge.
    QCOMPARE(close->geometry(), QRect(380 - 13 - 10, 7, 13, 13));
    QSignalSpy viewed(popup.data(), &MsgNotifyDlg::sig_ViewRoom);
    close->click();
    QTRY_VERIFY_WITH_TIMEOUT(!popup, WaitMs);
    // Counted only once the popup is gone: the room is handed on with a delay, so an earlier look
    // could miss it.
    QCOMPARE(viewed.count(), 0);
}

void MessagePopupTest::noticeLine_data()
{
    QTest::addColumn<RoomInfo>("room");
    QTest::addColumn<bool>("contents");
    QTest::addColumn<QString>("line");
    QTest::newRow("text") << Room(QStringLiteral("Merged")) << true << QStringLiteral("Merged");
    RoomInfo image = Room(QStringLiteral("plan.png"));
    image.msgtype = 2;
    image.file.type = 2;
    image.file.name = QStringLiteral("plan.png");
    QTest::newRow("image") << image << true << QStringLiteral("[image : plan.png]");
    RoomInfo video = image;
    video.file.type = 3;
    video.file.name = QStringLiteral("demo.mp4");
    QTest::newRow("video") << video << true << QStringLiteral("[video : demo.mp4]");
    RoomInfo file = image;
    file.file.type = 1;
    file.file.name = QStringLiteral("notes.txt");
    QTest::newRow("file") << file << true << QStringLiteral("[file : notes.txt]");
    // Still msgtype 2, but file type 4 gets no bracketed label, so the line falls back to the
    // message's content.
    RoomInfo folder = image;
    folder.file.type = 4;
    QTest::newRow("another file type: the message text") << folder << true << QStringLiteral("plan.png");
    QTest::newRow("contents switched off")
        << Room(QStringLiteral("Merged")) << false << QStringLiteral("There is new message.");
}

void MessagePopupTest::noticeLine()
{
    QFETCH(RoomInfo, room);
    QFETCH(bool, contents);
    QFETCH(QString, line);
    GetUserConfig()->SetPushChattingContents(contents);
    // Built on the stack and never shown: the notice text is ready after construction, so there is
    // nothing to wait for.
    MsgNotifyDlg popup(room);
    QCOMPARE(popup.GetNoticeText(), line);
}

void MessagePopupTest::lockHidesSenderAndText()
{
    MainWindow* main = MainWindow::GetInstance();
    main->OnStartAppLock();
    QVERIFY(main->IsAppLocked());
    QPointer<MsgNotifyDlg> popup = ShowFor(Room(QStringLiteral("The secret plan")));
    QVERIFY(popup);
    // The message the popup keeps is itself replaced, not only the drawn line, so the end of the
    // lock has nothing to bring back.
    QCOMPARE(popup->GetRoomInfo().content, QStringLiteral("There is new message."));
    QCOMPARE(popup->GetNoticeText(), QStringLiteral("There is new message."));
    QVERIFY(SavePopupPng(popup, QStringLiteral("message-popup-locked")));
    // The text stays hidden after the lock ends.
    main->Unlock();
    QVERIFY(popup);
    QCOMPARE(popup->GetNoticeText(), QStringLiteral("There is new message."));
}

void MessagePopupTest::soundOnlyWithOpenChat_data()
{
    // The expected number of plays is in sounds. The value in sound picks the file through
    // NotifySoundPath and is not looked at when sounds is 0.
    QTest::addColumn<bool>("chatOpen");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<int>("sound");
    QTest::newRow("chat open, sound on") << true << true << 1 << 0;
    QTest::newRow("chat open, sound off") << true << false << 0 << 0;
    // The popup opens the room's window minimised, which sounds its own opening.
    QTest::newRow("chat closed") << false << true << 1 << 1;
}

void MessagePopupTest::soundOnlyWithOpenChat()
{
    QFETCH(bool, chatOpen);
    QFETCH(bool, soundOn);
    QFETCH(int, sounds);
    QFETCH(int, sound);
    GetUserConfig()->SetMessageSoundOn(soundOn);
    RecordingPlayer player;
    SetSoundPlayer(&player);
    std::unique_ptr<ChattingDlg> chat;
    if (chatOpen) {
        // The window gets the same room as the message, 700, and is entered in the room list,
        // which makes it the open chat for the popup below.
        chat.reset(new ChattingDlg(10));
        chat->SetRoomInfo(Room(QStringLiteral("ping")));
        Rooms()->AddChattingDlg(chat.get());
    }
    QVERIFY(ShowFor(Room(QStringLiteral("ping"))));
    SetSoundPlayer(nullptr);
    QCOMPARE(player.played.size(), sounds);
    if (sounds)
        QCOMPARE(player.played.first(), NotifySoundPath(sound));
    if (!chatOpen) {
        // This window was opened by the popup and not by the test, so it is closed here and waited
        // for; otherwise a later test could find room 700 already open.
        QPointer<ChattingDlg> opened = Rooms()->GetChattingDlg(700);
        QVERIFY(opened);
        opened->close();
        QTRY_VERIFY(!opened);
    }
}

void MessagePopupTest::pictures()
{
    RoomInfo text = Room(QStringLiteral("Pushed the fix for the tray icon\nand the menu 👍"));
    QPointer<MsgNotifyDlg> popup = ShowFor(text);
    QVERIFY(popup);
    QVERIFY(SavePopupPng(popup, QStringLiteral("message-popup")));
    RoomInfo image = Room(QString());
    image.team = 999; // not a team of the member
    image.msgtype = 2;
    image.file.type = 2;
    image.file.name = QStringLiteral("whiteboard.png");
    // Only the pointer moves on; the first popup stays up until its own cycle or cleanup closes
    // it.
    popup = ShowFor(image);
    QVERIFY(popup);
    QVERIFY(SavePopupPng(popup, QStringLiteral("message-popup-image")));
}

QObject* NewMessagePopupTest()
{
    return new MessagePopupTest;
}

#include "tst_msgpopup.moc"
