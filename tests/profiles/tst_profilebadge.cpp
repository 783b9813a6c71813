/*
 * Checks the member badge of the head bar against the demo service: which records it holds after a
 * reply, who counts as a team admin, what a click opens and when it repaints. A request is sent
 * with RequestUser() and its reply arrives through the event loop, so the cases wait before they
 * read. Most of them build a badge of their own, and so can change its teams without touching the
 * one in the head bar. Changes to the service's data and faults are set inside a case, before the
 * request they should affect.
 */
#include "ProfileSession.h"

#include "app/HeadWidget.h"
#include "common/session/TeamPool.h"
#include "common/widgets/PixPool.h"
#include "directory/MyProfileWidget.h"
#include "directory/ProfileEditWidget.h"
#include "feed/list/MainFeedWidget.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Found by object name, searching the whole widget tree below the head bar. Renaming that child
// makes this null without a compile error, which is why the caller checks the pointer first.
MyProfileWidget* Badge()
{
    return HeadWidget::GetInstance()->findChild<MyProfileWidget*>(QStringLiteral("profileWidget_"));
}

// A badge of its own with the demo member's records, for the cases the session's badge must not see.
struct LoadedBadge
{
    // Only starts the request. Until Wait() has returned true the badge still has user index 0 and
    // no teams.
    LoadedBadge()
    {
        badge.resize(260, 60);
        badge.RequestUser();
    }
    // The index is 0 before the first reply, so reaching Me shows that the reply was taken in. On
    // a timeout this returns false and does not fail the test itself; callers wrap it in QVERIFY.
    bool Wait() const
    {
        return QTest::qWaitFor([this] { return badge.GetUserIndex() == ProfileSession::Me; }, ProfileSession::WaitMs);
    }
    MyProfileWidget badge;
};

} // namespace

// QtTest runs the private slots in the order of declaration; a slot ending in _data fills the
// table for the slot of the same name, and init() runs before every row of it.
class ProfileBadgeTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Session().Reset(); }

    void holdsTheSignedInMember();
    void adminFollowsExactRoles_data();
    void adminFollowsExactRoles();
    void removingATeamDropsOneRecord();
    void failedReplyChangesNothing();
    void emptyBeforeTheFirstReply();
    void clickOpensTheEditor_data();
    void clickOpensTheEditor();
    void repaintsOnOwnAccountChange_data();
    void repaintsOnOwnAccountChange();
};

void ProfileBadgeTest::holdsTheSignedInMember()
{
    MyProfileWidget* badge = Badge();
    QVERIFY(badge);
    QCOMPARE(badge->GetUserIndex(), ProfileSession::Me);
    QCOMPARE(badge->GetName(), QStringLiteral("Demo User"));
    QCOMPARE(HeadWidget::GetInstance()->GetMyName(), QStringLiteral("Demo User"));
    // Approved teams only, in reply order; the account-wide record is in the pool under team 0.
    QCOMPARE(badge->GetMyTeamIndexes(), (QVector<quint64>{10, 11, 12}));
    const user_info* account = TeamPool::GetInstance()->FindUser(0, ProfileSession::Me);
    QVERIFY(account);
    QCOMPARE(account->message, QStringLiteral("Shipping the desktop build this week"));
    // The badge's own picture size came from the file server.
    PixPool* pool = PixPool::GetInstance();
    QTRY_VERIFY(pool->IsCached(pool->GetProfileThumbKey(0, ProfileSession::Me, 150)));
    QWidget bar;
    bar.setStyleSheet(QStringLiteral("background: rgb(0,168,255)"));
    LoadedBadge own;
    QVERIFY(own.Wait());
    QTRY_VERIFY(pool->IsCached(pool->GetProfileThumbKey(0, ProfileSession::Me, 150)));
    SavePicture(&own.badge, QStringLiteral("profile-badge.png"));
    const QImage shot = own.badge.grab().toImage();
    // Measured from the image's own width, because grab() returns device pixels, and on a scaled
    // screen these outnumber the widget's 260 columns.
    QCOMPARE(QColor(shot.pixel(shot.width() - 2, 2)), QColor(0, 168, 255));
    // A narrow badge: the name and the status message are elided inside it, not cut at its edge.
    own.badge.resize(160, own.badge.height());
    QVERIFY(own.badge.rect().contains(own.badge.NameRect()));
    QVERIFY(own.badge.rect().contains(own.badge.StatusRect()));
    // A status area squeezed to zero width could still lie inside the badge, so its width needs a
    // check of its own.
    QVERIFY(own.badge.StatusRect().width() > 0);
}

void ProfileBadgeTest::adminFollowsExactRoles_data()
{
    QTest::addColumn<QJsonValue>("roles");
    QTest::addColumn<bool>("admin");

    QTest::newRow("admin") << QJsonValue(QJsonArray{"admin"}) << true;
    // One matching entry is enough: "member" in front of "super_admin" does not hide it.
    QTest::newRow("super admin only") << QJsonValue(QJsonArray{"member", "super_admin"}) << true;
    // The comparison is case-sensitive, so "Admin" gives no rights.
    QTest::newRow("capital letter") << QJsonValue(QJsonArray{"Admin"}) << false;
    QTest::newRow("none") << QJsonValue(QJsonArray{}) << false;
}

void ProfileBadgeTest::adminFollowsExactRoles()
{
    QFETCH(QJsonValue, roles);
    QFETCH(bool, admin);
    // Set before the badge is built, since the badge takes the roles from the reply to the request
    // its holder sends on construction.
    Session().SetMembership(11, ProfileSession::Me, QStringLiteral("role"), roles);
    LoadedBadge loaded;
    QVERIFY(loaded.Wait());
    QCOMPARE(loaded.badge.IsTeamAdmin(11), admin);
    // Team 12 lists "admin" in the demo data; an unknown team never counts.
    QVERIFY(loaded.badge.IsTeamAdmin(12));
    QVERIFY(!loaded.badge.IsTeamAdmin(99));
}

void ProfileBadgeTest::removingATeamDropsOneRecord()
{
    LoadedBadge loaded;
    QVERIFY(loaded.Wait());
    loaded.badge.RemoveTeamProfile(12);
    QCOMPARE(loaded.badge.GetMyTeamIndexes(), (QVector<quint64>{10, 11}));
    QVERIFY(!loaded.badge.IsTeamAdmin(12));
    // Removing a team that is already gone is a no-op: the list stays at 10 and 11.
    loaded.badge.RemoveTeamProfile(12);
    QCOMPARE(loaded.badge.GetMyTeamIndexes().size(), 2);
    // A new request brings the whole list back.
    loaded.badge.RequestUser();
    QTRY_COMPARE(loaded.badge.GetMyTeamIndexes().size(), 3);
}

void ProfileBadgeTest::failedReplyChangesNothing()
{
    LoadedBadge loaded;
    QVERIFY(loaded.Wait());
    Session().Fail("GET", QStringLiteral("/v1/user"), 500);
    // Counted first because loading the badge has already sent such a request; the test looks for
    // exactly one more.
    const int before = Session().Requests("GET", QStringLiteral("/v1/user")).size();
    loaded.badge.RequestUser();
    QTRY_COMPARE(Session().Requests("GET", QStringLiteral("/v1/user")).size(), before + 1);
    // The count rises when the service gets the request, which can be before the badge has handled
    // the error. The pause lets that reply arrive, since a badge that rightly does nothing gives
    // no signal to wait for.
    QTest::qWait(100);
    QCOMPARE(loaded.badge.GetUserIndex(), ProfileSession::Me);
    QCOMPARE(loaded.badge.GetMyTeamIndexes().size(), 3);
}

void ProfileBadgeTest::emptyBeforeTheFirstReply()
{
    // Nothing is painted before the first reply: the bar's own background shows through.
    QWidget bar;
    bar.resize(260, 60);
    bar.setAutoFillBackground(true);
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Window, Qt::darkGreen);
    bar.setPalette(palette);
    // Owned by bar and deleted with it.
    auto* badge = new MyProfileWidget(&bar);
    badge->resize(260, 60);
    QCOMPARE(badge->GetUserIndex(), quint64(0));
    QVERIFY(badge->GetName().isEmpty());
    QVERIFY(badge->GetMyTeamIndexes().isEmpty());
    QVERIFY(!badge->IsTeamAdmin(10));
    const QImage shot = bar.grab().toImage();
    // The point (30, 30) lies inside the 260 by 60 badge, so green there means that the badge
    // painted nothing over its parent.
    QCOMPARE(QColor(shot.pixel(30, 30)), QColor(Qt::darkGreen));
}

void ProfileBadgeTest::clickOpensTheEditor_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("opens");

    QTest::newRow("picture") << "picture" << 0 << true;
    QTest::newRow("name") << "name" << 0 << true;
    // Press and release must hit the same point: one pixel of movement, even if still on the name,
    // cancels the click.
    QTest::newRow("name, released a pixel away") << "name" << 1 << false;
    QTest::newRow("beside the name") << "outside" << 0 << false;
}

void ProfileBadgeTest::clickOpensTheEditor()
{
    QFETCH(QString, where);
    QFETCH(int, moved);
    QFETCH(bool, opens);
    LoadedBadge loaded;
    QVERIFY(loaded.Wait());
    MyProfileWidget& badge = loaded.badge;
    QPoint at = badge.PictureRect().center();
    if (where == QLatin1String("name"))
        at = badge.NameRect().center();
    else if (where == QLatin1String("outside"))
        at = QPoint(badge.width() - 2, badge.height() - 2);
    // With an empty name rectangle the click would land on an arbitrary point and the row would
    // prove nothing.
    QVERIFY(where == QLatin1String("outside") || !badge.NameRect().isEmpty());
    QTest::mousePress(&badge, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&badge, Qt::LeftButton, Qt::NoModifier, at + QPoint(moved, 0));
    MainFeedWidget* feed = HeadWidget::GetInstance()->GetFeedWidget();
    // Read straight after the release, without waiting: the editor has to be created within the
    // mouse event.
    QCOMPARE(feed->GetProfileEdit() != nullptr, opens);
    if (feed->GetProfileEdit()) {
        feed->GetProfileEdit()->close();
        // Closing finishes later in the event loop. An editor left over here would make the next
        // row see one that its click did not open.
        QTRY_VERIFY(!feed->GetProfileEdit());
    }
}

void ProfileBadgeTest::repaintsOnOwnAccountChange_data()
{
    QTest::addColumn<quint64>("team");
    QTest::addColumn<quint64>("user");
    QTest::addColumn<bool>("repaints");

    QTest::newRow("own account") << quint64(0) << ProfileSession::Me << true;
    // The badge shows the account-wide record, stored under team 0, so a change to the profile in
    // team 10 leaves it alone.
    QTest::newRow("own team profile") << quint64(10) << ProfileSession::Me << false;
    QTest::newRow("a colleague") << quint64(0) << ProfileSession::Mina << false;
}

void ProfileBadgeTest::repaintsOnOwnAccountChange()
{
    QFETCH(quint64, team);
    QFETCH(quint64, user);
    QFETCH(bool, repaints);
    LoadedBadge loaded;
    QVERIFY(loaded.Wait());
    loaded.badge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&loaded.badge));
    // Counts the paints that follow the notice.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            // Returning false lets the event go on to the badge, so counting does not suppress the
            // paint.
            return false;
        }
    } counter;
    // Handles the paints still pending from show() before the filter is installed; otherwise they
    // would be counted as answers to the notice.
    QApplication::processEvents();
    loaded.badge.installEventFilter(&counter);
    loaded.badge.OnProfileChanged(team, user);
    // A repaint asked for with update() is only posted, so the loop has to run before the counter
    // is read.
    QApplication::processEvents();
    QCOMPARE(counter.paints > 0, repaints);
}

// The class is known only in this source file, so the object is handed out as a plain QObject. It
// has no parent; the caller owns it.
QObject* NewProfileBadgeTest()
{
    return new ProfileBadgeTest;
}

#include "tst_profilebadge.moc"
