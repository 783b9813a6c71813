/*
 * Drives the dialog for a new post the way a user would, filling in its text and clicking its
 * button, against a test service that records requests and can be told to refuse or hold them. The
 * fixture is reset before each test; Open() then creates the dialog and keeps it in composer_,
 * which Post() relies on without a check. Answers come in through the event loop, so the tests
 * wait for a signal, a message or the end of the dialog before they compare.
 */
#include "HeadBarWindowTests.h"

#include "ApiTestSupport.h"
#include "BoxAnswerer.h"

#include "feed/AddNewFeedDlg.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// The demo team's group the demo member writes in.
constexpr qulonglong kTeam = 10;
constexpr qulonglong kGroup = 501;

// All groups share one name and team unless the caller changes them. With writable off, the group
// can be selected but a post to it is refused.
feedgroups_info Group(qulonglong feedGroup, bool writable)
{
    feedgroups_info group;
    group.team = kTeam;
    group.feedgroup = feedGroup;
    group.groupname = QStringLiteral("Desktop client");
    group.writable = writable;
    return group;
}

} // namespace

// The composer of a new post: its checks, the post, and what a refused post leaves.
class TestComposer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void postGoesToTheGroup();
    void refusedPostKeepsTheText_data();
    void refusedPostKeepsTheText();
    void secondClickWhilePostingSendsNothing();
    void checksBeforeSending_data();
    void checksBeforeSending();
    void closingWithTextAsksFirst();
    void picture();

private:
    int PostCount();
    AddNewFeedDlg* Open(const QVector<feedgroups_info>& groups, qulonglong select, const QString& text);
    void Post();

    // One service for the whole class, started once and reset before each test.
    ServiceFixture fixture_;
    // The dialog deletes itself when closed, and this pointer then becomes null. That is how the
    // tests see that it is gone.
    QPointer<AddNewFeedDlg> composer_;
};

// The service state is read under its mutex, which is held until the count has been taken. A
// missing "posts" entry counts as 0.
int TestComposer::PostCount()
{
    QMutexLocker lock(&fixture_.service.stateMutex());
    return fixture_.service.state().value(QStringLiteral("posts")).toArray().size();
}

void TestComposer::initTestCase()
{
    // If the start fails, Qt Test skips the tests of this class.
    QVERIFY(fixture_.start());
}

void TestComposer::init()
{
    fixture_.reset();
}

// Runs after failed tests too, when a dialog may still be open. Close() is used because close()
// would ask about unsent text. Deletion happens later in the event loop, so the wait keeps an old
// dialog from reaching into the next test.
void TestComposer::cleanup()
{
    if (composer_)
        composer_->Close();
    QTRY_VERIFY(!composer_);
}

AddNewFeedDlg* TestComposer::Open(const QVector<feedgroups_info>& groups, qulonglong select, const QString& text)
{
    composer_ = new AddNewFeedDlg(nullptr);
    composer_->setAttribute(Qt::WA_DeleteOnClose);
    composer_->InitFeedMode(AddNewFeedDlg::NewFeedMode);
    composer_->SetFeedGroupList(groups, select);
    // Child widgets are found by object name. Renaming one in the dialog makes findChild() return
    // null, and the call on it would crash the test.
    composer_->findChild<QPlainTextEdit*>(QStringLiteral("inputEdit_"))->setPlainText(text);
    composer_->show();
    return composer_;
}

void TestComposer::Post()
{
    composer_->findChild<QAbstractButton*>(QStringLiteral("writetButton_"))->click();
}

void TestComposer::postGoesToTheGroup()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("Release notes are out"));
    // The spy is connected before the click so that the signal cannot be missed.
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    // The service may hold posts already, so the test compares with the count before, not with a
    // fixed number.
    const int before = PostCount();
    Post();
    QTRY_COMPARE(posted.count(), 1);
    QCOMPARE(posted.first().first().toLongLong(), qlonglong(kGroup));
    QTRY_VERIFY(!composer_);
    QCOMPARE(PostCount(), before + 1);
    const RecordedRequest request = fixture_.lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QVERIFY(request.path.endsWith("/feed/501/1"));
    QVERIFY(request.body.contains("Release notes are out"));
}

void TestComposer::refusedPostKeepsTheText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("server error") << 500 << QByteArray() << "Post fail. Please try again.";
    QTest::newRow("no permission") << 403 << QByteArray() << "Select group is no have to a permission.";
    QTest::newRow("too long") << 413 << QByteArray() << "Cannot send because contents is too much.";
    // Here the error name in the body goes with the message; the other rows send an empty body and
    // differ by status alone.
    QTest::newRow("storage full") << 400 << QByteArray("{\"error\":\"size_limit_exceeded\"}")
                                  << "You can not upload capacity is insufficient.";
}

void TestComposer::refusedPostKeepsTheText()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const QString text = QStringLiteral("A long thought\nover two lines");
    Open({Group(kGroup, true)}, kGroup, text);
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    fixture_.answer(ServiceRole::Edge, "POST", status, body);
    // Has to exist before the click, so that it is ready to answer and record the message box.
    BoxAnswerer boxes;
    Post();
    QTRY_COMPARE(boxes.texts, QStringList{message});
    QVERIFY(composer_);
    QVERIFY(composer_->isVisible());
    QCOMPARE(posted.count(), 0);
    QCOMPARE(composer_->findChild<QPlainTextEdit*>(QStringLiteral("inputEdit_"))->toPlainText(), text);
    QCOMPARE(composer_->findChild<QComboBox*>(QStringLiteral("teamCombo_"))->currentText(),
             QStringLiteral("Desktop client"));

    // The same post goes out once the service takes it again.
    fixture_.service.clearFaults();
    // The spy has counted nothing so far, so a count of 1 can only come from this second attempt.
    Post();
    QTRY_COMPARE(posted.count(), 1);
}

void TestComposer::secondClickWhilePostingSendsNothing()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("once"));
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    // The service keeps one request unanswered, whatever its path, which leaves the dialog in the
    // middle of posting for as long as the test needs.
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    fixture_.service.setFault(ServiceRole::Edge, "POST", QStringLiteral(".*"), hold);
    Post();
    // The first request must have arrived before the second click; otherwise the test would not
    // show that the dialog was still waiting for an answer.
    QTRY_COMPARE(fixture_.service.requests().size(), 1);
    Post();
    fixture_.service.releaseHeld();
    QTRY_COMPARE(posted.count(), 1);
    QTRY_VERIFY(!composer_);
    // Counted after the dialog has gone, so a request from the second click would show up as 2.
    QCOMPARE(fixture_.service.requests().size(), 1);
}

void TestComposer::checksBeforeSending_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<qulonglong>("select");
    QTest::addColumn<QString>("message");
    // Spaces and line breaks alone count as no text.
    QTest::newRow("no text") << "  \n " << true << kGroup << "Please input contents.";
    QTest::newRow("no group chosen") << "hello" << true << qulonglong(0) << "Please select feed group.";
    QTest::newRow("group without writing") << "hello" << false << kGroup << "Select group is no have to a permission.";
}

void TestComposer::checksBeforeSending()
{
    QFETCH(QString, text);
    QFETCH(bool, writable);
    QFETCH(qulonglong, select);
    QFETCH(QString, message);
    Open({Group(kGroup, writable)}, select, text);
    BoxAnswerer boxes;
    Post();
    QTRY_COMPARE(boxes.texts, QStringList{message});
    // The message comes from the dialog's own check: nothing was sent to the service.
    QVERIFY(fixture_.service.requests().isEmpty());
    QVERIFY(composer_ && composer_->isVisible());
}

void TestComposer::closingWithTextAsksFirst()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("draft"));
    {
        BoxAnswerer boxes; // answers the question without "Yes"
        // The two names differ only in case: close() is the ordinary window close, which asks
        // while there is text, and Close() ends the dialog without asking. The question was not
        // answered with "Yes", so the dialog stays.
        composer_->close();
        QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Do you cancel a post?")});
    }
    QVERIFY(composer_ && composer_->isVisible());
    // The feed area's close does not ask.
    composer_->Close();
    QTRY_VERIFY(!composer_);
}

void TestComposer::picture()
{
    // A second group in front gives the combo box a real choice, with the selected group not being
    // the first.
    feedgroups_info other = Group(500, true);
    other.groupname = QStringLiteral("Announcements");
    Open({other, Group(kGroup, true)}, kGroup, QStringLiteral("Release notes for 2.4 are out."));
    const QString folder = QStringLiteral(NORVANE_SOURCE_DIR "/build/pictures");
    // Creates missing parent folders as well; save() would fail without the folder.
    QDir().mkpath(folder);
    QVERIFY(composer_->grab().save(folder + "/composer.png"));
}

QObject* NewComposerTest()
{
    return new TestComposer;
}

#include "tst_composer.moc"
