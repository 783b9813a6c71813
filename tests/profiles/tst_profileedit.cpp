/*
 * Runs the account's profile editor and the team page inside it, from loading and editing to the
 * request a save sends. The editor closes itself once a save is done; the team page likewise saves
 * or resets one team and then leaves the editor. A failed save keeps the window and what was
 * typed. File choice and message boxes of the head bar are answered by functions the fixture
 * installs before each case and takes out afterwards. Successful saves also change the shared pool
 * and send notices to the rest of the program, so several cases check those as well.
 */
#include "BoxAnswerer.h"
#include "ProfileSession.h"

#include "app/HeadWidget.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/ImageCropDlg.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "directory/ProfileEditTeamList.h"
#include "directory/ProfileEditWidget.h"
#include "directory/ProfileTeamEditWidget.h"
#include "feed/list/MainFeedWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

using Wait = ProfileSession;

MainFeedWidget* FeedArea()
{
    return HeadWidget::GetInstance()->GetFeedWidget();
}

// An empty or unreadable body gives an empty object, on which value() yields an empty string.
// Where a key must be present, the cases therefore ask contains() first.
QJsonObject Body(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The message boxes and the file dialog of the head bar answer as the test says.
struct PickerAnswers
{
    QString file;
    QStringList messages;
};

// Keeps only the pointer: answers must live for as long as the dialogs are installed, and its file
// can be set after this call because it is read when the dialog is asked for.
void AnswerPicker(PickerAnswers* answers)
{
    HeadWidget::Dialogs dialogs;
    dialogs.openFile = [answers](QWidget*, const QString&, const QString&, const QString&) { return answers->file; };
    dialogs.message = [answers](QWidget*, const QString&, const QString& text, bool) {
        answers->messages.append(text);
        // Each message counts as confirmed with OK, so no box opens and nothing blocks.
        return int(QMessageBox::Ok);
    };
    HeadWidget::SetDialogs(dialogs);
}

// Ends the crop dialog once it runs: with a crop when crop is set, else cancelled.
void WhenCropShows(bool crop)
{
    // The crop dialog runs its own event loop inside the mouse release, so the test gets no turn
    // until it ends. A timer started beforehand still fires in that loop and can press the button.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, crop] {
        // Null while nothing modal is open and also for a modal window of another class; the timer
        // then simply tries again 5 ms later.
        auto* dialog = qobject_cast<ImageCropDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is ended, so that no further tick can act on it a second time.
        // The timer has no parent and has to delete itself.
        timer->stop();
        timer->deleteLater();
        // The slots are called by name, so renaming one shows up when the test runs and not when
        // it is compiled.
        QMetaObject::invokeMethod(dialog, crop ? "OnCropButtonClicked" : "OnCancelButtonClicked");
    });
    timer->start();
}

// The picture's buttons are areas given as rectangles within one widget, not widgets of their own,
// so the click goes to the widget at the centre of the area.
void Release(QWidget* widget, const QRect& button)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, button.center());
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, button.center());
}

} // namespace

class ProfileEditTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneEditorAtATime();
    void loadsTheDefaultProfile();
    void saveWithoutChangesSendsNothing();
    void editsGoToTheRequest();
    void failedSaveKeepsTheEditAndSaysWhy();
    void incompleteBirthdayStopsTheSave_data();
    void incompleteBirthdayStopsTheSave();
    void deletedPictureIsSentAsRemoval();
    void pictureChoice_data();
    void pictureChoice();
    void largePictureIsShrunk();
    void teamPageSavesItsProfile();
    void teamPageWithoutChangesSlidesOut();
    void teamPageResetsToDefault();
    void teamPageRefusedPermission();
    void failedTeamSaveKeepsPage();
    void failedTeamResetSaysWhy();
    void emojiButtonToggles();

private:
    ProfileEditWidget* OpenEditor();
    ProfileTeamEditWidget* OpenTeamPage(quint64 team);

    // The installed dialog functions point to this member, which is why it belongs to the fixture
    // and not to a single case.
    PickerAnswers picker_;
    // Holds the files offered to the picker; the directory is removed together with the fixture.
    QTemporaryDir files_;
};

void ProfileEditTest::init()
{
    Session().Reset();
    // Forgets the file and the messages of the previous case or data row.
    picker_ = PickerAnswers();
    AnswerPicker(&picker_);
}

void ProfileEditTest::cleanup()
{
    // A default set takes the place of the fixture's functions, so none of them is left holding a
    // pointer to picker_.
    HeadWidget::SetDialogs(HeadWidget::Dialogs());
    // An editor is still open after a failed check and after cases that do not save. The wait
    // below matters because ShowProfileEdit() would otherwise raise the old editor in the next
    // case.
    if (ProfileEditWidget* editor = FeedArea()->GetProfileEdit())
        editor->close();
    QTRY_VERIFY(!FeedArea()->GetProfileEdit());
}

ProfileEditWidget* ProfileEditTest::OpenEditor()
{
    HeadWidget::GetInstance()->ShowProfileEdit();
    ProfileEditWidget* editor = FeedArea()->GetProfileEdit();
    // The three approved teams of the demo member fill the list when the reply comes, so a count
    // of 3 means loaded. Demo data with another number of teams would make this time out and
    // return null.
    if (!editor || !QTest::qWaitFor([editor] { return editor->GetTeamList()->count() == 3; }, Wait::WaitMs))
        return nullptr;
    return editor;
}

ProfileTeamEditWidget* ProfileEditTest::OpenTeamPage(quint64 team)
{
    ProfileEditWidget* editor = OpenEditor();
    if (!editor)
        return nullptr;
    editor->OnViewTeamButtonClicked(team);
    ProfileTeamEditWidget* page = editor->GetTeamEdit();
    // The page exists at once, but its record stays without a name until the team's own profile
    // has been fetched.
    if (!page ||
        !QTest::qWaitFor([page] { return page->GetRecord().name == QLatin1String("Demo User"); }, Wait::WaitMs))
        return nullptr;
    return page;
}

void ProfileEditTest::oneEditorAtATime()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    // Without a parent the editor is a window of its own, unlike the team page, which is a child
    // of the editor.
    QVERIFY(!editor->parentWidget());
    editor->showMinimized();
    HeadWidget::GetInstance()->ShowProfileEdit();
    QCOMPARE(FeedArea()->GetProfileEdit(), editor);
    QVERIFY(!editor->isMinimized());
    // One request in all: the second call raised the open editor without loading it again, which
    // would have overwritten edits in progress.
    QCOMPARE(Session().Requests("GET", QStringLiteral("/v1/user")).size(), 1);
}

void ProfileEditTest::loadsTheDefaultProfile()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    QCOMPARE(editor->GetNameLabel()->text(), QStringLiteral("Demo User"));
    QVector<TagRange> tags;
    QCOMPARE(editor->GetStatusEdit()->GetContents(tags), QStringLiteral("Shipping the desktop build this week"));
    QCOMPARE(editor->GetPhoneEdit()->text(), QStringLiteral("02-555-0101"));
    QCOMPARE(editor->GetMobileEdit()->text(), QStringLiteral("010-5550-1001"));
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("label3_email_"))->text(), QStringLiteral("demo@example.test"));
    // 1920 .. 2050 after an empty first item; the stored birthday is selected.
    QCOMPARE(editor->GetYearCombo()->count(), 132);
    QCOMPARE(editor->GetMonthCombo()->count(), 13);
    QCOMPARE(editor->GetDayCombo()->count(), 32);
    QCOMPARE(editor->GetYearCombo()->currentText(), QStringLiteral("1988year"));
    // With the empty item at 0, the index of a month or day equals its number: 11 is November and
    // 3 is the third. A year's index is the year minus 1919.
    QCOMPARE(editor->GetMonthCombo()->currentIndex(), 11);
    QCOMPARE(editor->GetDayCombo()->currentIndex(), 3);
    // The approved teams in reply order, each with the state of its own profile.
    ProfileEditTeamList* teams = editor->GetTeamList();
    QVector<qulonglong> order;
    QVector<bool> custom;
    for (int i = 0; i < teams->count(); ++i) {
        // The cast is unchecked and relies on the list holding no other kind of item.
        auto* row = static_cast<ProfileEditTeamListItem*>(teams->item(i));
        order.append(row->team);
        custom.append(row->custom);
    }
    QCOMPARE(order, (QVector<qulonglong>{10, 11, 12}));
    // Only team 11 has a profile of its own; 10 and 12 follow the account's. The cases on saving
    // and resetting a team build on this.
    QCOMPARE(custom, (QVector<bool>{false, true, false}));
    // The picture is fetched apart from the profile and can arrive after the team list.
    QTRY_VERIFY(!editor->GetPictureControl().GetPicture().isNull());
    SavePicture(editor, QStringLiteral("profile-editor.png"));
}

void ProfileEditTest::saveWithoutChangesSendsNothing()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    // Lets the picture arrive first, so that the save also shows that a loaded picture does not
    // count as a changed one.
    QTRY_VERIFY(!editor->GetPictureControl().GetPicture().isNull());
    editor->GetSaveButton()->click();
    // With nothing to send, the editor closes as after a successful save.
    QTRY_VERIFY(!FeedArea()->GetProfileEdit());
    QVERIFY(Session().Requests("PUT", QStringLiteral("/v1/user")).isEmpty());
}

void ProfileEditTest::editsGoToTheRequest()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    QSignalSpy changed(HeadWidget::GetInstance(), &HeadWidget::sig_ProfileChanged);
    // The spaces around the number must be trimmed before it is sent.
    editor->GetPhoneEdit()->setText(QStringLiteral("  02-555-0199 "));
    editor->GetStatusEdit()->SetContents(QStringLiteral("Out on Friday"), {});
    editor->GetDayCombo()->setCurrentIndex(4);
    editor->GetSaveButton()->click();
    // The flag is set within the click, before any reply; it is what makes the second click below
    // harmless.
    QVERIFY(editor->IsSaving());
    // A second click while the first is out sends nothing more.
    editor->GetSaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!FeedArea()->GetProfileEdit(), Wait::WaitMs);
    const QList<RecordedRequest> puts = Session().Requests("PUT", QStringLiteral("/v1/user"));
    QCOMPARE(puts.size(), 1);
    const QJsonObject body = Body(puts.first());
    QCOMPARE(body.value("phone").toString(), QStringLiteral("02-555-0199"));
    // Fields that were not edited go along with their loaded values, so the request carries the
    // whole profile and not just the differences.
    QCOMPARE(body.value("mobile").toString(), QStringLiteral("010-5550-1001"));
    QCOMPARE(body.value("message").toString(), QStringLiteral("Out on Friday"));
    QCOMPARE(body.value("birthday").toString(), QStringLiteral("1988-11-04"));
    // An untouched picture is left out altogether. An empty value would mean removal, as
    // deletedPictureIsSentAsRemoval shows.
    QVERIFY(!body.contains("profile_image_base64"));
    // The pool has the new values, and the account and every team on the default profile were told.
    QCOMPARE(TeamPool::GetInstance()->FindUser(0, Wait::Me)->phone, QStringLiteral("02-555-0199"));
    QCOMPARE(TeamPool::GetInstance()->FindUser(10, Wait::Me)->message, QStringLiteral("Out on Friday"));
    QVector<qulonglong> teams;
    // The signal carries team and user in that order; notices about other members are skipped.
    for (const QList<QVariant>& call : qAsConst(changed))
        if (call.at(1).toULongLong() == Wait::Me)
            teams.append(call.at(0).toULongLong());
    // Team 0 is the account itself. 11 is absent because it has its own profile, which this save
    // does not change.
    QCOMPARE(teams, (QVector<qulonglong>{0, 10, 12}));
}

void ProfileEditTest::failedSaveKeepsTheEditAndSaysWhy()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    Session().Fail("PUT", QStringLiteral("/v1/user"), 500);
    editor->GetMobileEdit()->setText(QStringLiteral("010-0000-0000"));
    BoxAnswerer answers;
    editor->GetSaveButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{QStringLiteral("Unknown error has occurred.")}, Wait::WaitMs);
    QCOMPARE(FeedArea()->GetProfileEdit(), editor);
    // The flag has to be cleared on failure as well, or the retry below would be ignored like a
    // second click.
    QVERIFY(!editor->IsSaving());
    QCOMPARE(editor->GetMobileEdit()->text(), QStringLiteral("010-0000-0000"));
    // The pool takes the new number only after the service has accepted it, so other windows do
    // not show a value that was not saved.
    QCOMPARE(TeamPool::GetInstance()->FindUser(0, Wait::Me)->mobile, QStringLiteral("010-5550-1001"));
    // Once the service answers again the same edit goes through.
    Session().fixture.service.clearFaults();
    editor->GetSaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!FeedArea()->GetProfileEdit(), Wait::WaitMs);
    // The last request is the retry; the refused one before it carried the same edit.
    QCOMPARE(Body(Session().Requests("PUT", QStringLiteral("/v1/user")).last()).value("mobile").toString(),
             QStringLiteral("010-0000-0000"));
}

void ProfileEditTest::incompleteBirthdayStopsTheSave_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("sent"); // "-": nothing is sent

    QTest::newRow("only the month") << 0 << 5 << 0 << "-";
    QTest::newRow("no year") << 0 << 5 << 7 << "-";
    // Choosing nothing is complete too: it clears the birthday, which is sent as an empty string.
    QTest::newRow("none chosen") << 0 << 0 << 0 << "";
    // Index 61 is 1919 + 61 = 1980. Month and day are padded to two digits in what is sent.
    QTest::newRow("all chosen") << 61 << 5 << 7 << "1980-05-07";
}

void ProfileEditTest::incompleteBirthdayStopsTheSave()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, sent);
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    editor->GetYearCombo()->setCurrentIndex(year);
    editor->GetMonthCombo()->setCurrentIndex(month);
    editor->GetDayCombo()->setCurrentIndex(day);
    BoxAnswerer answers;
    editor->GetSaveButton()->click();
    if (sent == QLatin1String("-")) {
        QTRY_COMPARE(answers.texts, QStringList{QStringLiteral("Please complete your Birthday.")});
        // The check comes before the request, so the message is the only result. The editor stays
        // open and cleanup() closes it.
        QVERIFY(Session().Requests("PUT", QStringLiteral("/v1/user")).isEmpty());
        QVERIFY(!editor->IsSaving());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!FeedArea()->GetProfileEdit(), Wait::WaitMs);
    QCOMPARE(Body(Session().Requests("PUT", QStringLiteral("/v1/user")).value(0)).value("birthday").toString(), sent);
}

void ProfileEditTest::deletedPictureIsSentAsRemoval()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    ProfilePictureControl& picture = editor->GetPictureControl();
    // There must be a picture before it can be deleted; the click would otherwise not change
    // anything.
    QTRY_VERIFY(!picture.GetPicture().isNull());
    Release(editor->GetImageWidget(), picture.GetDeletePhotoRect());
    QVERIFY(picture.GetPicture().isNull());
    editor->GetSaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!FeedArea()->GetProfileEdit(), Wait::WaitMs);
    const QJsonObject body = Body(Session().Requests("PUT", QStringLiteral("/v1/user")).value(0));
    // Asked before the value is compared, since a missing key would also read as an empty string
    // and yet mean "unchanged".
    QVERIFY(body.contains("profile_image_base64"));
    QCOMPARE(body.value("profile_image_base64").toString(), QString());
    QVERIFY(!body.contains("profile_image_name"));
}

void ProfileEditTest::pictureChoice_data()
{
    QTest::addColumn<qint64>("size"); // -1: a real picture
    QTest::addColumn<bool>("crop");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("changed");

    QTest::newRow("empty file") << qint64(0) << false << "The file size is zero. Please try again." << false;
    // The limit is 100 * 1024 * 1024 = 104857600 bytes and is itself allowed, as the wording of
    // the row says; this file is one byte longer.
    QTest::newRow("one byte above the limit")
        << qint64(104857601) << false << "Please select below the 100MB file." << false;
    // Within the size limits, so the refusal comes from trying to read it and not from its length.
    QTest::newRow("not a picture") << qint64(64) << false << "The file cannot be read as a picture." << false;
    QTest::newRow("cropped") << qint64(-1) << true << "" << true;
    QTest::newRow("crop cancelled") << qint64(-1) << false << "" << false;
}

void ProfileEditTest::pictureChoice()
{
    QFETCH(qint64, size);
    QFETCH(bool, crop);
    QFETCH(QString, refusal);
    QFETCH(bool, changed);
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    ProfilePictureControl& picture = editor->GetPictureControl();
    QTRY_VERIFY(!picture.GetPicture().isNull());
    // The tag of the data row makes the name unique in the shared directory: "not a picture"
    // becomes pick-not-a-picture.png.
    picker_.file = files_.filePath(QStringLiteral("pick-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
    if (size < 0) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(30, 140, 90));
        QVERIFY(image.save(picker_.file, "PNG"));
        // Has to be started before the click, which does not return until the crop dialog has
        // ended.
        WhenCropShows(crop);
    } else {
        QFile file(picker_.file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets the length without writing any content, so the file above 100 MB costs next to
        // nothing to make.
        QVERIFY(file.resize(size));
    }
    BoxAnswerer boxes;
    Release(editor->GetImageWidget(), picture.GetChangePhotoRect());
    // A refusal may come through the head bar's message function or as a box of its own, so both
    // lists are joined. Exactly one text is allowed in total, and none for the two rows with a
    // real picture.
    QCOMPARE(picker_.messages + boxes.texts, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(picture.IsChanged(), changed);
    if (changed)
        QCOMPARE(picture.GetPicture().width(), picture.GetPicture().height());
}

void ProfileEditTest::largePictureIsShrunk()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    QPixmap wide(3000, 1500);
    wide.fill(Qt::darkCyan);
    // Set directly, past the file choice and the crop dialog, so that the size reaches the save
    // unchanged and not square.
    editor->GetPictureControl().SetPicture(wide);
    BoxAnswerer answers;
    editor->GetSaveButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!FeedArea()->GetProfileEdit(), Wait::WaitMs);
    QVERIFY(answers.texts.isEmpty());
    const QJsonObject body = Body(Session().Requests("PUT", QStringLiteral("/v1/user")).value(0));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2}/\\d{1,2}/\\d{1,2}/\\d{1,2}\\.png$"))
                .match(body.value("profile_image_name").toString())
                .hasMatch());
    QByteArray jpeg = QByteArray::fromBase64(body.value("profile_image_base64").toString().toLatin1());
    // The buffer reads from the byte array without owning it, so jpeg has to stay alive and
    // unchanged while the reader is in use.
    QBuffer buffer(&jpeg);
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The longer side is brought to 1024 and the other follows in proportion: 1500 * 1024 / 3000 =
    // 512.
    QCOMPARE(reader.size(), QSize(1024, 512));
}

void ProfileEditTest::teamPageSavesItsProfile()
{
    ProfileTeamEditWidget* page = OpenTeamPage(12);
    QVERIFY(page);
    ProfileEditWidget* editor = FeedArea()->GetProfileEdit();
    QCOMPARE(page->parentWidget(), editor);
    QCOMPARE(page->GetPrevButton()->text(), QStringLiteral(" PrevButtonText - Studio Kestrel"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("label2_position_"))->text(), QStringLiteral("Designer"));
    SavePicture(page, QStringLiteral("profile-team-page.png"));
    QSignalSpy changed(HeadWidget::GetInstance(), &HeadWidget::sig_ProfileChanged);
    QSignalSpy gone(page, &QObject::destroyed);
    page->GetPhoneEdit()->setText(QStringLiteral("070-555-0112"));
    page->GetSaveButton()->click();
    QVERIFY(page->IsSaving());
    // While the save is out the back button does nothing.
    page->GetPrevButton()->click();
    // The page must survive the click, since the reply to the running save still has to reach it.
    QVERIFY(editor->GetTeamEdit());
    // The page is destroyed only after it has left the editor, so by now the list, the pool and
    // the notices must be up to date.
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, Wait::WaitMs);
    const QList<RecordedRequest> puts = Session().Requests("PUT", QStringLiteral("/v1/user/team/12"));
    QCOMPARE(puts.size(), 1);
    QCOMPARE(Body(puts.first()).value("phone").toString(), QStringLiteral("070-555-0112"));
    // The birthday belongs to the account and is not part of a team's profile.
    QVERIFY(!Body(puts.first()).contains("birthday"));
    // The team now shows a profile of its own.
    auto* row = static_cast<ProfileEditTeamListItem*>(editor->GetTeamList()->item(2));
    QCOMPARE(row->team, qulonglong(12));
    // The row for team 12 started out on the default profile; the first save for a team gives it
    // one of its own.
    QVERIFY(row->custom);
    QCOMPARE(TeamPool::GetInstance()->FindUser(12, Wait::Me)->phone, QStringLiteral("070-555-0112"));
    // Looks for one matching notice among any number. The values are cast to qulonglong to have
    // the same type as the arguments the spy recorded.
    QVERIFY(changed.contains(QVariantList{qulonglong(12), qulonglong(Wait::Me)}));
}

void ProfileEditTest::teamPageWithoutChangesSlidesOut()
{
    ProfileTeamEditWidget* page = OpenTeamPage(11);
    QVERIFY(page);
    QSignalSpy gone(page, &QObject::destroyed);
    // Nothing was edited, so the page leaves as after a save but no request goes out, in line with
    // the editor itself.
    page->GetSaveButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, Wait::WaitMs);
    QVERIFY(Session().Requests("PUT", QStringLiteral("/v1/user/team/.*")).isEmpty());
}

void ProfileEditTest::teamPageResetsToDefault()
{
    ProfileTeamEditWidget* page = OpenTeamPage(11);
    QVERIFY(page);
    ProfileEditWidget* editor = FeedArea()->GetProfileEdit();
    QSignalSpy gone(page, &QObject::destroyed);
    page->GetInitButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, Wait::WaitMs);
    // Resetting deletes the team's own profile on the service; no default values are sent in its
    // place.
    QCOMPARE(Session().Requests("DELETE", QStringLiteral("/v1/user/team/11")).size(), 1);
    auto* row = static_cast<ProfileEditTeamListItem*>(editor->GetTeamList()->item(1));
    QCOMPARE(row->team, qulonglong(11));
    QVERIFY(!row->custom);
    // The team shows the default values again.
    QCOMPARE(TeamPool::GetInstance()->FindUser(11, Wait::Me)->phone, QStringLiteral("02-555-0101"));
}

void ProfileEditTest::teamPageRefusedPermission()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    Session().Fail("GET", QStringLiteral("/v1/user/1001/team/12"), 403);
    BoxAnswerer answers;
    // Called directly and not through OpenTeamPage(), which would wait for a record that never
    // arrives and return null.
    editor->OnViewTeamButtonClicked(12);
    QVERIFY(editor->GetTeamEdit());
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{QStringLiteral("You do not have permission.")}, Wait::WaitMs);
    // Only the page goes. The editor stays usable, as opening team 11 from it then shows.
    QTRY_VERIFY(!editor->GetTeamEdit());
    // The next team opens normally.
    Session().fixture.service.clearFaults();
    editor->OnViewTeamButtonClicked(11);
    QVERIFY(editor->GetTeamEdit());
}

void ProfileEditTest::failedTeamSaveKeepsPage()
{
    ProfileTeamEditWidget* page = OpenTeamPage(12);
    QVERIFY(page);
    Session().Fail("PUT", QStringLiteral("/v1/user/team/12"), 500);
    page->GetMobileEdit()->setText(QStringLiteral("010-1111-2222"));
    BoxAnswerer answers;
    page->GetSaveButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{QStringLiteral("Unknown error has occurred.")}, Wait::WaitMs);
    QVERIFY(!page->IsSaving());
    // The same page object must still be there; a new one would have lost the typed number.
    QCOMPARE(FeedArea()->GetProfileEdit()->GetTeamEdit(), page);
    QCOMPARE(page->GetMobileEdit()->text(), QStringLiteral("010-1111-2222"));
}

void ProfileEditTest::failedTeamResetSaysWhy()
{
    ProfileTeamEditWidget* page = OpenTeamPage(11);
    QVERIFY(page);
    Session().Fail("DELETE", QStringLiteral("/v1/user/team/11"), 500);
    BoxAnswerer answers;
    page->GetInitButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{QStringLiteral("Unknown error has occurred.")}, Wait::WaitMs);
    QCOMPARE(FeedArea()->GetProfileEdit()->GetTeamEdit(), page);
    QVERIFY(!page->IsSaving());
    auto* row = static_cast<ProfileEditTeamListItem*>(FeedArea()->GetProfileEdit()->GetTeamList()->item(1));
    // The mark is cleared only when the service has confirmed the deletion, so the list keeps
    // saying that team 11 has its own profile.
    QVERIFY(row->custom);
}

void ProfileEditTest::emojiButtonToggles()
{
    ProfileEditWidget* editor = OpenEditor();
    QVERIFY(editor);
    auto* button = editor->findChild<QSkinButton*>(QStringLiteral("emojiButton_"));
    QVERIFY(button);
    button->click();
    QWidget* picker = nullptr;
    // The picker is a window of its own and not a child of the editor, so it is looked up among
    // the top-level windows. Visibility is checked because that list also has hidden ones.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("EmojiPeekWidget") && window->isVisible())
            picker = window;
    QVERIFY(picker);
    QSignalSpy gone(picker, &QObject::destroyed);
    button->click();
    // The second click destroys the picker and does not merely hide it.
    QTRY_COMPARE(gone.count(), 1);
}

// The caller owns the object. Destroying it also removes the temporary files, so it has to live
// until the last case is done.
QObject* NewProfileEditTest()
{
    return new ProfileEditTest;
}

#include "tst_profileedit.moc"
