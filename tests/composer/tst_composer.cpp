/*
 * Drives the composer window against the test service in fixture_: a test opens the window with a
 * group list and a text, clicks the write button, and then checks message boxes, signals, recorded
 * requests and the service's stored state. init() resets the service before each test, and
 * cleanup() closes a composer that is still open, so that no window carries over. The service can
 * hold or refuse chosen requests, which lets a test act while an upload or the post is under way.
 * Answers arrive through the event loop, so results are awaited with the QTRY macros, and spies
 * and box handlers are set up before the step that triggers them.
 */
#include "ComposerTests.h"

#include "ApiTestSupport.h"
#include "BoxAnswerer.h"
#include "ComposerFiles.h"

#include "SavePicture.h"
#include "common/foundation/FileHold.h"
#include "common/foundation/FolderHelpers.h"
#include "common/widgets/AtTagWidget.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/ShapTagWidget.h"
#include "feed/composer/AddNewFeedDlg.h"
#include "feed/composer/ImageAttachList.h"
#include "feed/composer/ImageAttachListItem.h"
#include "storage/MyCloudDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

namespace {

// The demo team's group the demo member writes in.
constexpr qulonglong kTeam = 10;
constexpr qulonglong kGroup = 501;

// Team and name are the same whatever the id, so a test that lists two groups gives the other one
// a name of its own.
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
    void secondStartWhileWritingSendsNothing_data();
    void secondStartWhileWritingSendsNothing();
    void checksBeforeSending_data();
    void checksBeforeSending();
    void closingWithTextAsksFirst();
    void closedWithItsCloudWindowOpen();
    void quietCloseDuringTheDraftQuestion();
    void ownerGoesUnderItsBox_data();
    void ownerGoesUnderItsBox();
    void droppedFilesInNaturalOrder();
    void filesOnlyPostCarriesAText();
    void pastedPictureOutlivesClearCache();
    void clearCacheDuringPictureUpload();
    void attachmentIdsFollowTheList();
    void cancelDuringSecondUploadPostsNothing();
    void postOnItsWayCannotBeCancelled();
    void failedPostKeepsStoredFiles();
    void successLeavesAnotherWindowsBox();
    void fileLimits_data();
    void fileLimits();
    void modifySendsTheChange();
    void modifyRefusesAnEmptyText();
    void selectGroupItemJumpsBack();
    void teamChangeReleasesTags_data();
    void teamChangeReleasesTags();
    void postWithMentionTagAndImage();
    void picture();

private:
    int PostCount();
    AddNewFeedDlg* Open(const QVector<feedgroups_info>& groups, qulonglong select, const QString& text);
    void Post();
    // Posts with the post itself held at the service until releaseHeld().
    void PostHeld();
    QString LocalFile(const QString& name, int size = 64);
    QJsonObject LastPostBody();

    // Started once for the class and reset before each test, which is why the tests can compare
    // request counts with absolute numbers.
    ServiceFixture fixture_;
    // The composer deletes itself when it closes (WA_DeleteOnClose). The guarded pointer then
    // turns null, and that is how the tests see that the window is really gone and not just
    // hidden.
    QPointer<AddNewFeedDlg> composer_;
    // Shared by the tests of the class and not emptied between them. Writing a name again
    // truncates the earlier file, so reusing a.txt or b.txt is fine.
    QTemporaryDir files_;
};

// Counts what the service has stored, not what was sent to it. The mutex is held only for the
// duration of the call, so a test that locks the state itself calls this first, as
// postWithMentionTagAndImage() does.
int TestComposer::PostCount()
{
    QMutexLocker lock(&fixture_.service.stateMutex());
    return fixture_.service.state().value(QStringLiteral("posts")).toArray().size();
}

void TestComposer::initTestCase()
{
    QVERIFY(fixture_.start());
}

void TestComposer::init()
{
    fixture_.reset();
}

// Close() skips the draft question that close() would raise for a test that leaves text behind.
// The deletion follows later through the event loop, so it is awaited here; otherwise the old
// window could still be alive when the next test opens its own.
void TestComposer::cleanup()
{
    if (composer_)
        composer_->Close();
    QTRY_VERIFY(!composer_);
}

// A select of 0 leaves no group chosen. The returned pointer is valid only until the composer
// closes, so code that runs after a post should look at composer_ instead. A window that does not
// become active only logs a warning, and the test goes on.
AddNewFeedDlg* TestComposer::Open(const QVector<feedgroups_info>& groups, qulonglong select, const QString& text)
{
    composer_ = new AddNewFeedDlg(nullptr);
    composer_->setAttribute(Qt::WA_DeleteOnClose);
    composer_->InitFeedMode(AddNewFeedDlg::NewFeedMode);
    composer_->SetFeedGroupList(groups, select);
    composer_->GetEditor()->SetContents(text, {});
    composer_->show();
    composer_->activateWindow();
    if (!QTest::qWaitForWindowActive(composer_))
        qWarning("the composer did not become active");
    return composer_;
}

// What the click does depends on the composer's state: the same button starts a post, cancels a
// running upload, and is disabled while the post itself is on its way, when click() has no effect.
// The composer must still exist.
void TestComposer::Post()
{
    composer_->findChild<QAbstractButton*>(QStringLiteral("writetButton_"))->click();
}

// The pattern names group 501, so the composer has to be set to kGroup. Uploads go to another
// service role and are not held, so on return they are finished and the post has been recorded
// without an answer. A failed wait returns from this helper only; the calling test runs on.
void TestComposer::PostHeld()
{
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    fixture_.service.setFault(ServiceRole::Edge, "POST", QStringLiteral(".*/feed/501/.*"), hold);
    Post();
    QTRY_COMPARE(fixture_.requests("POST", "/feed/501/").size(), 1);
}

void TestComposer::postGoesToTheGroup()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("Release notes are out"));
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    const int before = PostCount();
    Post();
    QTRY_COMPARE(posted.count(), 1);
    // The signal's first argument is the group that was written to, not the id of the new post.
    QCOMPARE(posted.first().first().toLongLong(), qlonglong(kGroup));
    QTRY_VERIFY(!composer_);
    QCOMPARE(PostCount(), before + 1);
    // The storage check goes out before the post, so the post has to be the last request recorded.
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
    // The only row with a body. The other three refusals are told apart by their status alone.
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
    // Only POST requests are refused, so the storage check, a GET to the same service role, still
    // goes through and the composer gets as far as the post.
    fixture_.answer(ServiceRole::Edge, "POST", status, body);
    BoxAnswerer boxes;
    Post();
    QTRY_COMPARE(boxes.texts, QStringList{message});
    QVERIFY(composer_);
    QVERIFY(composer_->isVisible());
    QCOMPARE(posted.count(), 0);
    QCOMPARE(composer_->GetEditor()->toPlainText(), text);
    QCOMPARE(composer_->findChild<QComboBox*>(QStringLiteral("teamCombo_"))->currentText(),
             QStringLiteral("Desktop client"));

    // The same post goes out once the service takes it again.
    fixture_.service.clearFaults();
    Post();
    QTRY_COMPARE(posted.count(), 1);
}

void TestComposer::secondStartWhileWritingSendsNothing_data()
{
    QTest::addColumn<QByteArray>("heldMethod");
    QTest::addColumn<bool>("altS");
    QTest::newRow("click during the storage check") << QByteArray("GET") << false;
    QTest::newRow("Alt+S during the storage check") << QByteArray("GET") << true;
    QTest::newRow("click during the post") << QByteArray("POST") << false;
    QTest::newRow("Alt+S during the post") << QByteArray("POST") << true;
}

void TestComposer::secondStartWhileWritingSendsNothing()
{
    QFETCH(QByteArray, heldMethod);
    QFETCH(bool, altS);
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("once"));
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    fixture_.service.setFault(ServiceRole::Edge, heldMethod, QStringLiteral(".*"), hold);
    Post();
    // A post without attachments makes two requests, first the GET of the storage check and then
    // the POST. With the GET held, one request is recorded; with the POST held, there are two.
    // Waiting for that count makes sure the second start happens while the intended request is
    // pending.
    const int sent = heldMethod == "GET" ? 1 : 2;
    QTRY_COMPARE(fixture_.service.requests().size(), sent);
    if (altS)
        QTest::keyClick(composer_->GetEditor(), Qt::Key_S, Qt::AltModifier);
    else
        Post();
    fixture_.service.releaseHeld();
    QTRY_COMPARE(posted.count(), 1);
    QTRY_VERIFY(!composer_);
    // Counted after the composer has gone and can send nothing more, so one request of each kind
    // shows that the second start was dropped and not merely queued behind the first.
    QCOMPARE(fixture_.requests("/storage/").size(), 1);
    QCOMPARE(fixture_.requests("/feed/").size(), 1);
}

void TestComposer::checksBeforeSending_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<qulonglong>("select");
    QTest::addColumn<QString>("message");
    // Blanks and line breaks alone count as no text.
    QTest::newRow("no text") << "  \n " << true << kGroup << "Please input contents.";
    // No group has the id 0, so the composer opens with nothing selected although the list holds a
    // writable group.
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
    // These checks come before the storage check, so not even that request may have been made.
    QVERIFY(fixture_.service.requests().isEmpty());
    QVERIFY(composer_ && composer_->isVisible());
}

// Two ways of closing are told apart here: close() asks when the editor holds text and leaves the
// window open if the answer is not "Yes", while Close() goes through without a question.
void TestComposer::closingWithTextAsksFirst()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("draft"));
    {
        BoxAnswerer boxes; // answers the question without "Yes"
        composer_->close();
        QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Do you cancel a post?")});
    }
    QVERIFY(composer_ && composer_->isVisible());
    // The feed area's close does not ask.
    composer_->Close();
    QTRY_VERIFY(!composer_);
}

// The stored-files window is the composer's child: it goes in the composer's own end, where nothing
// of the composer's may run on its account.
void TestComposer::closedWithItsCloudWindowOpen()
{
    Open({Group(kGroup, true)}, kGroup, QString());
    auto* cloud = composer_->findChild<QAbstractButton*>(QStringLiteral("cloudButton_"));
    QVERIFY(cloud);
    cloud->click();
    // Searching among the composer's children also confirms the ownership that the end of this
    // test depends on.
    QPointer<MyCloudDlg> window = composer_->findChild<MyCloudDlg*>();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    composer_->Close();
    QTRY_VERIFY(!composer_);
    // Children are deleted along with their parent, so this pointer must be null by the time
    // composer_ is.
    QVERIFY(!window);
}

// The member closes the composer and is asked about the draft; the feed area's quiet close comes
// while the question is open: the question goes and the composer with it.
void TestComposer::quietCloseDuringTheDraftQuestion()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("draft"));
    QString asked;
    // The handler has to be in place before close() brings the question up. It closes the composer
    // while the box is still showing and gives the box no answer itself.
    WhenBoxShows([&](MsgBox* box) {
        asked = MsgBoxText(box);
        composer_->Close();
    });
    composer_->close();
    QTRY_VERIFY(!composer_);
    QCOMPARE(asked, QStringLiteral("Do you cancel a post?"));
    // A modal window left behind would block input to the windows of the tests that follow.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestComposer::ownerGoesUnderItsBox_data()
{
    QTest::addColumn<int>("status"); // of the post; 0: refused before it is sent
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused post, inside its answer") << 500 << QStringLiteral("kept") << "Post fail. Please try again.";
    QTest::newRow("check before sending") << 0 << QStringLiteral(" ") << "Please input contents.";
}

// The window that opened the composer (a post view, for a change of its post) closes it quietly and
// is deleted while a box of the composer is open: the box goes, the composer with it once the box
// has returned, and no question about the draft comes up.
void TestComposer::ownerGoesUnderItsBox()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, message);
    auto* owner = new QWidget;
    // Built by hand because Open() creates a composer without a parent, and here the parent's
    // deletion is the point of the test.
    composer_ = new AddNewFeedDlg(owner);
    composer_->setAttribute(Qt::WA_DeleteOnClose);
    composer_->InitFeedMode(AddNewFeedDlg::NewFeedMode);
    composer_->SetFeedGroupList({Group(kGroup, true)}, kGroup);
    composer_->GetEditor()->SetContents(text, {});
    composer_->show();
    // With status 0 no refusal is set up: the blank text of that row already stops the post before
    // anything is sent.
    if (status != 0)
        fixture_.answer(ServiceRole::Edge, "POST", status, QByteArray());
    QStringList shown;
    QPointer<MsgBox> first;
    WhenBoxShows([&](MsgBox* box) {
        first = box;
        shown << MsgBoxText(box);
        composer_->Close();
        // The composer is a child of owner and is still waiting for its box, so its parent
        // disappears while its own code is on the stack. It may be deleted only after the box has
        // returned.
        delete owner;
        // A question about the draft would be a second box.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != box)
            if (auto* next = qobject_cast<MsgBox*>(modal))
                shown << MsgBoxText(next);
    });
    Post();
    QTRY_VERIFY(!composer_);
    // The box has to be gone although the handler never answered it.
    QVERIFY(!first);
    QCOMPARE(shown, QStringList{message});
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QString TestComposer::LocalFile(const QString& name, int size)
{
    return MakeTestFile(files_.path(), name, size);
}

// Gives the newest recorded body, so after a retry it describes the retry. With no such request,
// or with a body that is not a JSON object, the result is an empty object, and Ids() of that is an
// empty list.
QJsonObject TestComposer::LastPostBody()
{
    const QList<RecordedRequest> posts = fixture_.requests("/feed/");
    return posts.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(posts.last().body).object();
}

// Keeps the order of the array, which attachmentIdsFollowTheList() depends on. An entry that is
// not a string becomes an empty string, so it still counts towards the size.
static QStringList Ids(const QJsonObject& body)
{
    QStringList ids;
    for (const QJsonValue& id : body.value(QStringLiteral("ids")).toArray())
        ids.append(id.toString());
    return ids;
}

void TestComposer::droppedFilesInNaturalOrder()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("drops"));
    QDir(files_.path()).mkpath(QStringLiteral("folder"));
    QList<QUrl> urls;
    for (const char* name : {"b.txt", "a10.txt", "A2.txt"})
        urls.append(QUrl::fromLocalFile(LocalFile(QLatin1String(name))));
    // Five URLs go in and three rows come out: the folder raises the one box, the link is left out
    // without a box, and neither keeps the ordinary files from being added.
    urls.insert(1, QUrl::fromLocalFile(files_.filePath(QStringLiteral("folder"))));
    QVERIFY(QFile::link(files_.filePath(QStringLiteral("b.txt")), files_.filePath(QStringLiteral("link.txt"))));
    urls.append(QUrl::fromLocalFile(files_.filePath(QStringLiteral("link.txt"))));
    // The order ignores case and compares digits as numbers: A2 comes before a10 because 2 < 10.
    // Compared character by character without case, a10 would come first, since '1' sorts before
    // '2'.
    AddNewFeedDlg::SortDroppedUrls(urls);
    BoxAnswerer boxes;
    composer_->OnEditDropFile(urls);
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Folders can not be added.")});
    ImageAttachList* list = composer_->GetAttachList();
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << QFileInfo(list->Tile(row)->path_).fileName();
    QCOMPARE(names, (QStringList{QStringLiteral("A2.txt"), QStringLiteral("a10.txt"), QStringLiteral("b.txt")}));
}

void TestComposer::filesOnlyPostCarriesAText()
{
    Open({Group(kGroup, true)}, kGroup, QString());
    composer_->GetAttachList()->AddFile(LocalFile(QStringLiteral("only.txt")), nullptr);
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    // An empty editor alone would be refused with "Please input contents."; the attached file lets
    // the post through, with a fixed marker as its content.
    Post();
    QTRY_COMPARE(posted.count(), 1);
    QCOMPARE(LastPostBody().value(QStringLiteral("content")).toString(), QStringLiteral("[FileAttached]"));
    QCOMPARE(Ids(LastPostBody()).size(), 1);
}

// The pasted picture lives in the clip folder until the post goes: "clear cache" meanwhile must not
// take it from the post.
void TestComposer::pastedPictureOutlivesClearCache()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("with a picture"));
    QPixmap picture(40, 30);
    picture.fill(Qt::darkCyan);
    // The picture exists only in memory here; attaching it creates the file in the clip folder,
    // and that file stays held while it is attached.
    composer_->OnAttachImage(picture);
    QCOMPARE(composer_->GetAttachList()->count(), 1);
    RemoveUnheldFiles(GetClipCacheDir()); // what "clear cache" does
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    BoxAnswerer boxes;
    Post();
    QTRY_COMPARE(posted.count(), 1);
    QCOMPARE(Ids(LastPostBody()).size(), 1);
    // A picture removed from the folder could not have been uploaded, so the single id together
    // with the absence of boxes shows that the file was still there.
    QVERIFY(boxes.texts.isEmpty());
}

void TestComposer::attachmentIdsFollowTheList()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("three files"));
    ImageAttachList* list = composer_->GetAttachList();
    list->AddFile(LocalFile(QStringLiteral("first.txt")), nullptr);
    // This file is already stored, so its own id goes into the post without an upload: three rows
    // lead to only two upload requests.
    QVector<file_info> cloud{CloudFile(QStringLiteral("f-welcome"), QStringLiteral("welcome.txt"))};
    list->AddCloudFiles(cloud);
    list->AddFile(LocalFile(QStringLiteral("second.txt")), nullptr);
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    Post();
    QTRY_COMPARE(posted.count(), 1);
    const QList<RecordedRequest> uploads = fixture_.requests("/files/premium/");
    QCOMPARE(uploads.size(), 2);
    const QStringList ids = Ids(LastPostBody());
    QCOMPARE(ids.size(), 3);
    // The service gives uploaded files ids that begin with "upload-". The stored file's id has to
    // stay between the two, as in the list, even though it is known before either upload has been
    // answered.
    QVERIFY(ids[0].startsWith(QStringLiteral("upload-")));
    QCOMPARE(ids[1], QStringLiteral("f-welcome"));
    QVERIFY(ids[2].startsWith(QStringLiteral("upload-")));
    QVERIFY(ids[0] != ids[2]);
}

// "Clear cache" while the pasted picture is being uploaded: the upload and the post go through with
// the picture, and once the composer is gone nothing holds the clip folder any more.
void TestComposer::clearCacheDuringPictureUpload()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("picture on its way"));
    QPixmap picture(40, 30);
    picture.fill(Qt::darkCyan);
    composer_->OnAttachImage(picture);
    ServiceFault hold;
    hold.hold = true;
    fixture_.service.setFault(ServiceRole::File, "POST", QStringLiteral(".*"), hold);
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    BoxAnswerer boxes;
    Post();
    QTRY_COMPARE(fixture_.requests("/files/premium/").size(), 1);
    RemoveUnheldFiles(GetClipCacheDir()); // what "clear cache" does
    // The fault is lifted before the held request is let go. The other way round, a request sent
    // in between could be held again.
    fixture_.service.clearFaults();
    fixture_.service.releaseHeld();
    QTRY_COMPARE(posted.count(), 1);
    QCOMPARE(Ids(LastPostBody()).size(), 1);
    QVERIFY(boxes.texts.isEmpty());
    QTRY_VERIFY(!composer_);
    // Asked only now because the composer holds the picture for as long as it exists; a positive
    // result means that no held file is left.
    QVERIFY(RemoveUnheldFiles(GetClipCacheDir()));
}

void TestComposer::cancelDuringSecondUploadPostsNothing()
{
    const QString text = QStringLiteral("keep me");
    Open({Group(kGroup, true)}, kGroup, text);
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        composer_->GetAttachList()->AddFile(LocalFile(QLatin1String(name)), nullptr);
    // With no limit on times, the hold applies to later uploads too: once releaseHeld() lets the
    // first one through, the second is caught in turn.
    ServiceFault hold;
    hold.hold = true;
    fixture_.service.setFault(ServiceRole::File, "POST", QStringLiteral(".*"), hold);
    Post();
    QTRY_COMPARE(fixture_.requests("/files/premium/").size(), 1);
    QVERIFY(composer_->IsUploading());
    QCOMPARE(composer_->GetWriteButton()->text(), QStringLiteral("Cancel"));
    fixture_.service.releaseHeld();
    QTRY_COMPARE(fixture_.requests("/files/premium/").size(), 2);
    // Files are uploaded one at a time: the first has been answered and has given its id, the
    // second is pending, and the third has not been sent.
    QCOMPARE(composer_->GetFileIds().size(), 1);
    {
        BoxAnswerer boxes;
        Post(); // the button reads "Cancel"
        QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("It has been canceled.")});
    }
    fixture_.service.clearFaults();
    fixture_.service.releaseHeld();
    QVERIFY(!composer_->IsUploading());
    QCOMPARE(composer_->GetWriteButton()->text(), QStringLiteral("Post"));
    // Cancelling gives the form back as it was, with the text and all three rows, including the
    // file whose upload had already finished.
    QCOMPARE(composer_->GetEditor()->toPlainText(), text);
    QCOMPARE(composer_->GetAttachList()->count(), 3);
    // A sentinel call: whatever the composer might still send has arrived once it has.
    Norvaneapi api;
    // Without this round trip, the checks below could pass merely because a late request had not
    // reached the service yet.
    QVERIFY(Call<get_storage_Ret>(api, &Norvaneapi::get_storage, With<get_storage_Arg>([](auto& a) { a.team = 10; })));
    // Still two, so the third file was not sent after the cancel.
    QCOMPARE(fixture_.requests("/files/premium/").size(), 2);
    QVERIFY(fixture_.requests("/feed/").isEmpty());
}

// After the last upload the post itself is on its way: the button says so and takes no click.
void TestComposer::postOnItsWayCannotBeCancelled()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("two files"));
    for (const char* name : {"a.txt", "b.txt"})
        composer_->GetAttachList()->AddFile(LocalFile(QLatin1String(name)), nullptr);
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    // Returns with both uploads finished and the post unanswered, which is the state the checks
    // below describe: posting, but no longer uploading.
    PostHeld();
    QVERIFY(composer_->IsPosting());
    QVERIFY(!composer_->IsUploading());
    QSkinButton* button = composer_->GetWriteButton();
    QCOMPARE(button->text(), AddNewFeedDlg::tr("Posting"));
    QVERIFY(!button->isEnabled());
    {
        BoxAnswerer boxes;
        // Tries a click from code and one from the mouse, since both have to be ignored by the
        // disabled button.
        Post();
        QTest::mouseClick(button, Qt::LeftButton);
        // Released while boxes is still alive, so that a box raised by the answer would be
        // recorded as well.
        fixture_.service.releaseHeld();
        QTRY_COMPARE(posted.count(), 1);
        QTRY_VERIFY(!composer_);
        QVERIFY(boxes.texts.isEmpty());
    }
    QCOMPARE(fixture_.requests("POST", "/feed/501/").size(), 1);
    QCOMPARE(fixture_.requests("/files/premium/").size(), 2);
}

// A post refused after its uploads gives the form back; the retry sends the stored files' ids.
void TestComposer::failedPostKeepsStoredFiles()
{
    const QString text = QStringLiteral("try again");
    Open({Group(kGroup, true)}, kGroup, text);
    // The last file is a local one: its upload's answer sends the post.
    QVector<file_info> cloud{CloudFile(QStringLiteral("f-welcome"), QStringLiteral("welcome.txt"))};
    composer_->GetAttachList()->AddCloudFiles(cloud);
    for (const char* name : {"a.txt", "b.txt"})
        composer_->GetAttachList()->AddFile(LocalFile(QLatin1String(name)), nullptr);
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    // Uploads are handled by the File role and are not affected, so both local files already have
    // their ids when the post is refused.
    fixture_.answer(ServiceRole::Edge, "POST", 500, QByteArray());
    {
        BoxAnswerer boxes;
        Post();
        QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Post fail. Please try again.")});
    }
    QVERIFY(!composer_->IsUploading());
    QVERIFY(!composer_->IsPosting());
    QVERIFY(composer_->GetEditor()->isEnabled());
    QCOMPARE(composer_->GetEditor()->toPlainText(), text);
    QCOMPARE(composer_->GetWriteButton()->text(), AddNewFeedDlg::tr("Post"));
    QVERIFY(composer_->GetWriteButton()->isEnabled());
    QCOMPARE(composer_->GetAttachList()->count(), 3);
    // Taken from the refused request as the reference for the retry, which has to send the same
    // three ids in the same order while the number of uploads stays at 2.
    const QStringList first = Ids(LastPostBody());
    QCOMPARE(first.size(), 3);
    QCOMPARE(fixture_.requests("/files/premium/").size(), 2);

    fixture_.service.clearFaults();
    Post();
    QTRY_COMPARE(posted.count(), 1);
    QCOMPARE(fixture_.requests("/files/premium/").size(), 2);
    QCOMPARE(Ids(LastPostBody()), first);
}

// Another window's question is open when the post succeeds: the composer closes, the question stays.
void TestComposer::successLeavesAnotherWindowsBox()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("while another window asks"));
    PostHeld();
    QWidget other;
    other.show();
    bool composerClosed = false;
    bool boxStayed = false;
    // MsgBox::Question() below blocks until it is answered, so the middle of the test has to run
    // in this handler: it releases the post, waits for the composer to go, and only then answers
    // the question.
    WhenBoxShows([&](MsgBox* box) {
        QPointer<MsgBox> question(box);
        fixture_.service.releaseHeld();
        // The wait has a limit, so a composer that stays open makes the test fail instead of
        // leaving the question open for good.
        composerClosed = QTest::qWaitFor([this] { return !composer_; }, kModalWaitMs);
        // The box is guarded because the closing composer could take it along. In that case
        // boxStayed becomes false and done() is not called on a deleted object.
        boxStayed = question && question->isVisible();
        if (question)
            question->done(QMessageBox::Yes);
    });
    const int answer = MsgBox::Question(&other, QStringLiteral("Other"), QStringLiteral("Still there?"));
    // Checked here and not in the handler, where a failing QVERIFY would only return from the
    // lambda.
    QVERIFY(composerClosed);
    QVERIFY(boxStayed);
    QCOMPARE(answer, int(QMessageBox::Yes));
}

void TestComposer::fileLimits_data()
{
    QTest::addColumn<quint64>("capacity");
    QTest::addColumn<quint64>("perFile");
    QTest::addColumn<QString>("message"); // empty: posted
    const quint64 used = 6442450944ull;   // the demo team's stored bytes
    // The attached file has 100 bytes. With used + 1000 there are 1000 bytes left, so only the
    // per-file limit decides: 100 lets the file through and 99, in the next row, does not.
    QTest::newRow("exactly the per-file limit") << used + 1000 << quint64(100) << QString();
    QTest::newRow("one byte over the per-file limit") << used + 1000 << quint64(99) << "per file.";
    QTest::newRow("exactly the remaining capacity") << used + 100 << quint64(1000) << QString();
    // This leaves 99 bytes for a file of 100, one too few, while the per-file limit of 1000 is far
    // off. The row above, with exactly 100 bytes left, still posts.
    QTest::newRow("over the remaining capacity") << used + 99 << quint64(1000) << "capacity";
    // Less capacity than is already used. Computed as capacity - used in unsigned 64-bit
    // arithmetic, the remainder would be 18446744073709551615 and seem to have ample room, yet the
    // file has to be refused.
    QTest::newRow("capacity already exceeded") << used - 1 << quint64(1000) << "capacity";
}

void TestComposer::fileLimits()
{
    QFETCH(quint64, capacity);
    QFETCH(quint64, perFile);
    QFETCH(QString, message);
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("limits"));
    composer_->SetStorageLimits(capacity, perFile);
    composer_->GetAttachList()->AddFile(LocalFile(QStringLiteral("hundred.bin"), 100), nullptr);
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    BoxAnswerer boxes;
    Post();
    if (message.isEmpty()) {
        QTRY_COMPARE(posted.count(), 1);
        return;
    }
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(message), qPrintable(boxes.texts.first()));
    // The limits are checked for the files before the first upload, so a refused one costs no
    // transfer.
    QVERIFY(fixture_.requests("/files/premium/").isEmpty());
    QCOMPARE(posted.count(), 0);
}

void TestComposer::modifySendsTheChange()
{
    Feed post;
    post.feed = 3003;
    post.team = kTeam;
    post.feedgroup = 500;
    post.type = 1;
    // A stored post writes a mention as @{id,name}. The editor shows just the name, and the change
    // has to send the full form back, so the link to the member survives the edit.
    post.content = QStringLiteral("old words @{1003,Arun Rao}");
    post.tagusers = QStringLiteral("1003");
    post.files = {CloudFile(QStringLiteral("f-notes"), QStringLiteral("release-notes.txt"))};
    composer_ = new AddNewFeedDlg(nullptr);
    composer_->setAttribute(Qt::WA_DeleteOnClose);
    composer_->InitFeedMode(AddNewFeedDlg::ModifyFeedMode);
    // The group is not writable, yet the change goes through: the writing check that stops a new
    // post in checksBeforeSending() does not stop a change.
    feedgroups_info group = Group(500, false);
    composer_->SetFeedGroupList({group}, 500);
    composer_->SetModifyFeed(post);
    composer_->show();
    QCOMPARE(composer_->windowTitle(), QStringLiteral("Modify Feed"));
    QCOMPARE(composer_->GetEditor()->toPlainText(), QStringLiteral("old words Arun Rao"));
    QCOMPARE(composer_->GetAttachList()->GetCloudFileCount(), 1);
    // Puts the typed words behind the mention, so that they extend the text without touching the
    // tag.
    composer_->GetEditor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(composer_->GetEditor(), QStringLiteral(" and new"));
    QSignalSpy changed(composer_.data(), &AddNewFeedDlg::sig_PutFeed);
    Post();
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toULongLong(), qulonglong(3003));
    // A change is addressed to the post's own id, 3003, and not to the group 500 as a new post
    // would be.
    const RecordedRequest put = fixture_.lastRequest();
    QCOMPARE(put.method, QByteArray("PUT"));
    QVERIFY(put.path.endsWith("/feed/3003/1"));
    const QJsonObject body = QJsonDocument::fromJson(put.body).object();
    QCOMPARE(body.value(QStringLiteral("content")).toString(), QStringLiteral("old words @{1003,Arun Rao} and new"));
    // The attachment was stored earlier, so its id is simply sent again and no upload takes place.
    QCOMPARE(Ids(body), QStringList{QStringLiteral("f-notes")});
    QVERIFY(fixture_.requests("/files/premium/").isEmpty());
    QTRY_VERIFY(!composer_);
}

void TestComposer::modifyRefusesAnEmptyText()
{
    Feed post;
    post.feed = 3003;
    post.team = kTeam;
    post.feedgroup = 500;
    // The content stays empty and only a file is set. For a new post that is enough, as
    // filesOnlyPostCarriesAText() shows, but a change without text is refused before any request.
    post.files = {CloudFile(QStringLiteral("f-notes"), QStringLiteral("release-notes.txt"))};
    composer_ = new AddNewFeedDlg(nullptr);
    composer_->setAttribute(Qt::WA_DeleteOnClose);
    composer_->InitFeedMode(AddNewFeedDlg::ModifyFeedMode);
    composer_->SetFeedGroupList({Group(500, true)}, 500);
    composer_->SetModifyFeed(post);
    composer_->show();
    BoxAnswerer boxes;
    Post();
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Please input contents.")});
    QVERIFY(fixture_.service.requests().isEmpty());
}

void TestComposer::selectGroupItemJumpsBack()
{
    feedgroups_info other = Group(500, true);
    other.groupname = QStringLiteral("Announcements");
    // Row 0 of the combo box is not a group, so the groups begin at row 1: the one added first is
    // row 1 and kGroup is row 2.
    Open({other, Group(kGroup, true)}, kGroup, QStringLiteral("x"));
    QComboBox* combo = composer_->findChild<QComboBox*>(QStringLiteral("teamCombo_"));
    QCOMPARE(combo->currentIndex(), 2);
    // There is no group behind this row, so the selection returns to the last real one, and it
    // does so before the call returns.
    combo->setCurrentIndex(0);
    QCOMPARE(combo->currentIndex(), 2);
    combo->setCurrentIndex(1);
    QCOMPARE(combo->currentIndex(), 1);
    // Despite its name the field holds the id of the chosen group, 500, and not its row, 1.
    QCOMPARE(composer_->GetEditor()->feedGroupIndex_, quint64(500));
}

void TestComposer::teamChangeReleasesTags_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps the group and the tags") << false;
    QTest::newRow("yes releases every tag") << true;
}

void TestComposer::teamChangeReleasesTags()
{
    QFETCH(bool, yes);
    feedgroups_info elsewhere;
    // Differs from kTeam, so choosing this group changes the team and not just the group.
    elsewhere.team = 11;
    elsewhere.feedgroup = 900;
    elsewhere.groupname = QStringLiteral("Elsewhere");
    elsewhere.writable = true;
    Open({Group(kGroup, true), elsewhere}, kGroup, QStringLiteral("@{1003,Arun Rao} #{3001}"));
    QComboBox* combo = composer_->findChild<QComboBox*>(QStringLiteral("teamCombo_"));
    QString question;
    WhenBoxShows([&question, yes](MsgBox* box) {
        question = MsgBoxText(box);
        box->done(yes ? QMessageBox::Yes : QMessageBox::No);
    });
    // Row 2 is the group of the other team. The question comes up and is answered within this
    // call, which is why the handler is registered first and the results are read straight
    // afterwards without a wait.
    combo->setCurrentIndex(2);
    QVERIFY(question.startsWith(QStringLiteral("If you change the team")));
    QVector<TagRange> tags;
    const QString text = composer_->GetEditor()->GetContents(tags);
    QCOMPARE(combo->currentIndex(), yes ? 2 : 1);
    // "Yes" turns both tags into plain text, the mention into its bare name and #{3001} into
    // #3001, and moves to row 2 with team 11. "No" leaves the markup as it was and goes back to
    // row 1 with team 10.
    QCOMPARE(text, yes ? QStringLiteral("Arun Rao #3001") : QStringLiteral("@{1003,Arun Rao} #{3001}"));
    QCOMPARE(composer_->GetEditor()->teamIndex_, quint64(yes ? 11 : 10));
}

void TestComposer::postWithMentionTagAndImage()
{
    Open({Group(kGroup, true)}, kGroup, QStringLiteral("Hello @{1003,Arun Rao}, see #{3002} "));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPixmap pixmap = QPixmap::fromImage(image);
    // Goes through the editor's signal instead of calling OnAttachImage(), so the connection
    // between editor and composer is covered too.
    emit composer_->GetEditor()->sig_AttachImage(pixmap);
    QCOMPARE(composer_->GetAttachList()->GetLocalFileCount(), 1);
    QSignalSpy posted(composer_.data(), &AddNewFeedDlg::sig_PostFeed);
    const int before = PostCount();
    Post();
    QTRY_COMPARE(posted.count(), 1);
    QCOMPARE(PostCount(), before + 1);
    // Taken only after PostCount() has returned, since that locks the same mutex. It is released
    // before the calls below, so the service does not have to answer them while its state is
    // locked.
    QMutexLocker lock(&fixture_.service.stateMutex());
    const QJsonObject post = fixture_.service.state().value(QStringLiteral("posts")).toArray().last().toObject();
    QCOMPARE(post.value(QStringLiteral("text")).toString(), QStringLiteral("Hello @{1003,Arun Rao}, see #{3002} "));
    QCOMPARE(post.value(QStringLiteral("tagusers")).toArray().size(), 1);
    QCOMPARE(post.value(QStringLiteral("tagfeeds")).toArray().size(), 1);
    // Counts the stored files that name the new post as theirs. One picture was attached, so both
    // 0 (uploaded but not linked) and 2 would be wrong.
    int linked = 0;
    for (const QJsonValue& file : fixture_.service.state().value(QStringLiteral("files")).toArray())
        linked += file.toObject().value(QStringLiteral("post")).toVariant().toULongLong() ==
                          post.value(QStringLiteral("id")).toVariant().toULongLong()
                      ? 1
                      : 0;
    QCOMPARE(linked, 1);
    lock.unlock();

    // The feed lists the picture with a thumbnail that the picture server serves: the picture itself.
    Norvaneapi api;
    // Filled by the answer's handler below. Its value(0) gives a default record when the post
    // lists no files, where an index would go out of range.
    file_info attached;
    QVERIFY(Call<get_feed_Ret>(api, &Norvaneapi::get_feed, With<get_feed_Arg>([&](get_feed_Arg& a) {
                                   a.feed = post.value(QStringLiteral("id")).toVariant().toULongLong();
                                   a.filecount = 10;
                               }),
                               [&](const get_feed_Ret& ret) { attached = ret.feed.files.value(0); }));
    const QString url = PixPool::MakeThumbUrl(attached.thumbnail.host, attached.thumbnail.path,
                                              attached.thumbnail.width, attached.thumbnail.height, 150);
    QVERIFY2(!url.isEmpty(), "the uploaded picture has no thumbnail");
    QImage thumb;
    QVERIFY(Call<get_thumb_file_Ret>(api, &Norvaneapi::get_thumb_file,
                                     With<get_thumb_file_Arg>([&](get_thumb_file_Arg& a) { a.url = url; }),
                                     [&](const get_thumb_file_Ret& ret) { thumb = QImage::fromData(ret.image); }));
    QVERIFY(!thumb.isNull());
    // The upload may be re-encoded lossily: blue within a few steps.
    const QRgb middle = thumb.pixel(thumb.width() / 2, thumb.height() / 2);
    QVERIFY(qBlue(middle) > 240 && qRed(middle) < 16 && qGreen(middle) < 16);
}

// Pictures of the composer for a person to look at: written, mid-upload, with each picker open.
void TestComposer::picture()
{
    feedgroups_info other = Group(500, true);
    other.groupname = QStringLiteral("Announcements");
    Open({other, Group(kGroup, true)}, kGroup, QStringLiteral("Release notes for 2.4 are out, thanks "));
    composer_->resize(639, 464);
    QVERIFY(SavePicture(composer_, QStringLiteral("composer")));

    ContentsEdit* edit = composer_->GetEditor();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("@Ar"));
    QTRY_VERIFY(edit->GetAtTagWidget()->isVisible());
    QVERIFY(SavePicture(composer_, QStringLiteral("composer-mention")));
    // Accepts the first suggestion by keyboard. The popup has to be gone before typing goes on, so
    // that the next keys reach the editor's text.
    edit->GetAtTagWidget()->GetList()->setCurrentRow(0);
    QTest::keyClick(edit->GetAtTagWidget()->GetList(), Qt::Key_Return);
    QTRY_VERIFY(!edit->GetAtTagWidget()->isVisible());
    QTest::keyClicks(edit, QStringLiteral(" see #300"));
    QTRY_VERIFY(edit->GetShapTagWidget()->isVisible());
    QVERIFY(SavePicture(composer_, QStringLiteral("composer-posttag")));
    edit->HideTagPopup();

    composer_->findChild<QAbstractButton*>(QStringLiteral("btnColor_"))->click();
    auto* colours = qobject_cast<QWidget*>(QApplication::topLevelWidgets().value(0));
    // The picker is a window of its own, so it is searched by object name among the visible
    // top-level windows; the emoji picker further down is found the same way.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("ColorPeekWidget") && window->isVisible())
            colours = window;
    QVERIFY(colours && colours->objectName() == QLatin1String("ColorPeekWidget"));
    QVERIFY(SavePicture(colours, QStringLiteral("colour-picker")));
    colours->close();
    composer_->findChild<QAbstractButton*>(QStringLiteral("emojiButton_"))->click();
    QWidget* emoji = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("EmojiPeekWidget") && window->isVisible())
            emoji = window;
    QVERIFY(emoji);
    QVERIFY(SavePicture(emoji, QStringLiteral("emoji-picker")));
    emoji->close();

    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(0, 140, 220));
    QVERIFY(image.save(files_.filePath(QStringLiteral("diagram.png"))));
    composer_->GetAttachList()->AddFile(files_.filePath(QStringLiteral("diagram.png")), nullptr);
    composer_->GetAttachList()->AddFile(LocalFile(QStringLiteral("notes.txt"), 4096), nullptr);
    emit composer_->GetAttachList()->sig_Show();
    ServiceFault hold;
    hold.hold = true;
    // Keeps the first upload pending, so the window can be pictured in the middle of it. Once the
    // hold is lifted, the post completes and the composer closes by itself.
    fixture_.service.setFault(ServiceRole::File, "POST", QStringLiteral(".*"), hold);
    Post();
    QTRY_VERIFY(composer_->IsUploading());
    QTRY_COMPARE(fixture_.requests("/files/premium/").size(), 1);
    QVERIFY(SavePicture(composer_, QStringLiteral("composer-uploading")));
    fixture_.service.clearFaults();
    fixture_.service.releaseHeld();
    QTRY_VERIFY(!composer_);
}

// Hands a new object to the caller, which has to delete it; main() does so before it creates the
// next test.
QObject* NewComposerTest()
{
    return new TestComposer;
}

#include "tst_composer.moc"
