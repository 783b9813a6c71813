/*
 * Checks the head bar window and its companions: shortcuts, download folders, the image size
 * limit, team link windows, outside pages and the bar's own deletion. The dialogs are replaced by
 * functions that count their calls and answer from the test object's fields, so nothing waits for
 * a person. The counters and the account's download settings are reset before each test. The bar
 * is a single shared instance, and deletedWithSettingsOpen destroys it, so that test is declared
 * after the ones that use the bar.
 */
#include "HeadBarWindowTests.h"

#include "BoxAnswerer.h"
#include "LinkRecorder.h"
#include "SavePicture.h"
#include "app/ChangeViewWidget.h"
#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "app/TeamLinkMenu.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/TabCountButton.h"
#include "common/widgets/TeamLinkWebView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the first action attached to the widget itself with this shortcut, or null. Actions of
// child widgets are not searched.
QAction* ActionWithKey(QWidget* widget, const QKeySequence& key)
{
    for (QAction* action : widget->actions()) {
        if (action->shortcut() == key)
            return action;
    }
    return nullptr;
}

} // namespace

class TestHeadBarWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void f4TogglesSettings();
    void f5ThrottlesRefreshes();
    void tabSwitchesThrottlePresence();
    void firstDownloadQuestion_data();
    void firstDownloadQuestion();
    void fixedDownloadFolder();
    void imageBoundary_data();
    void imageBoundary();
    void teamLinks();
    void noticeMark();
    void menuPagesSayWhenNoBrowserStarts_data();
    void menuPagesSayWhenNoBrowserStarts();
    void pictures();
    // Qt Test runs the slots in the order of their declaration. A test that keeps using the same
    // bar belongs above this one.
    void deletedWithSettingsOpen_data();
    void deletedWithSettingsOpen();

private:
    // The folder that the folder dialog hands back; it is removed together with the test object.
    QTemporaryDir dir_;
    // This and the next two count the dialogs shown since the last init().
    int questions_ = 0;
    int messages_ = 0;
    int folderAsks_ = 0;
    // The reply to the next question box. init() does not reset it, so a test that expects a
    // question sets it first.
    int answer_ = QMessageBox::No;
    // The path that the file dialog returns; empty means that the dialog was cancelled.
    QString fileAnswer_;
};

void TestHeadBarWindows::initTestCase()
{
    QVERIFY(CreateEditionConfig());
    CreateGlobalConfig();
    CreateUserConfig(QStringLiteral("kim@x.example"));
    MainWindow::GetInstance();
    // Installed for the class and not for one bar, so they also serve a bar created later. The
    // functions capture this object, which must therefore live as long as dialogs can be asked
    // for.
    HeadWidget::SetDialogs({[this](QWidget*, const QString&, const QString&, const QString&) { return fileAnswer_; },
                            [this](QWidget*, const QString&, const QString&) {
                                ++folderAsks_;
                                return dir_.path();
                            },
                            [this](QWidget*, const QString&, const QString&, bool question) {
                                // Questions and plain messages are counted apart, because the
                                // tests expect one without the other. A plain message is answered
                                // with OK.
                                if (question) {
                                    ++questions_;
                                    return answer_;
                                }
                                ++messages_;
                                return int(QMessageBox::Ok);
                            }});
}

// Also runs before each data row, so firstDownloadQuestion meets an account that has never
// downloaded, both for "no" and for "yes".
void TestHeadBarWindows::init()
{
    questions_ = messages_ = folderAsks_ = 0;
    UserConfig* account = GetUserConfig();
    account->SetFirstFileDownload(true);
    account->SetDownPathRouting(true);
    account->SetDownPathTarget(QString());
}

// The same key opens and closes the settings. The second round shows that a new window can be
// opened after the first has been deleted.
void TestHeadBarWindows::f4TogglesSettings()
{
    HeadWidget* head = HeadWidget::GetInstance();
    QAction* f4 = ActionWithKey(head, QKeySequence(Qt::Key_F4));
    QVERIFY(f4);
    f4->trigger();
    QVERIFY(head->GetMainConfigDlg());
    QVERIFY(head->GetMainConfigDlg()->isVisible());
    f4->trigger();
    // Closing deletes the window later, from the event loop, so the pointer becomes null only
    // after a wait.
    QTRY_VERIFY_WITH_TIMEOUT(!head->GetMainConfigDlg(), 2000);
    f4->trigger();
    QVERIFY(head->GetMainConfigDlg());
    f4->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!head->GetMainConfigDlg(), 2000);
}

void TestHeadBarWindows::f5ThrottlesRefreshes()
{
    int polls = 0;
    int refreshes = 0;
    // The actions are shared by the whole class and hold references to these two locals, so they
    // are taken out again before the function ends.
    ChangeViewWidget::SetRefreshActions([&] { ++polls; }, [&] { ++refreshes; });
    ChangeViewWidget::SetRefreshThrottle(200);
    ChangeViewWidget view;
    QAction* f5 = ActionWithKey(&view, QKeySequence(Qt::Key_F5));
    QVERIFY(f5);
    f5->trigger();
    f5->trigger();
    f5->trigger();
    // Three presses within 200 ms count as one, for the poll and for the refresh alike.
    QCOMPARE(polls, 1);
    QCOMPARE(refreshes, 1);
    // Once the throttle has run out, the next press asks again.
    QTRY_VERIFY_WITH_TIMEOUT((f5->trigger(), polls == 2), 3000);
    // The wait above keeps pressing the key; presses still inside the throttle must not have
    // refreshed either, so this is 2 and not more.
    QCOMPARE(refreshes, 2);
    ChangeViewWidget::SetRefreshActions({}, {});
    ChangeViewWidget::SetRefreshThrottle(ChangeViewWidget::DefaultRefreshThrottleMs);
}

// Switching tabs polls for presence under the same kind of throttle as F5. The throttle is left at
// its default here, long enough that two switches in a row give one poll.
void TestHeadBarWindows::tabSwitchesThrottlePresence()
{
    int polls = 0;
    ChangeViewWidget::SetRefreshActions([&] { ++polls; }, [] {});
    ChangeViewWidget view;
    view.show();
    // The first show selects the colleagues without a poll.
    QCOMPARE(view.GetCurrentView(), ChangeViewWidget::ColleagueView);
    QCOMPARE(polls, 0);
    view.SelectView(ChangeViewWidget::ConversationView);
    view.SelectView(ChangeViewWidget::ColleagueView);
    QCOMPARE(polls, 1);
    QCOMPARE(view.GetCurrentView(), ChangeViewWidget::ColleagueView);
    // A close only hides the window.
    view.close();
    QVERIFY(view.isHidden());
    ChangeViewWidget::SetRefreshActions({}, {});
}

void TestHeadBarWindows::firstDownloadQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("yes") << int(QMessageBox::Yes);
}

// The first download asks for a folder and then, once, whether to keep it. "Yes" makes the folder
// fixed, "no" leaves the folder dialog in place for later downloads.
void TestHeadBarWindows::firstDownloadQuestion()
{
    QFETCH(int, answer);
    answer_ = answer;
    HeadWidget* head = HeadWidget::GetInstance();
    DownloadRequest request;
    // Without files the request is refused before any dialog appears.
    QVERIFY(!head->GetDownloadDirectory(request)); // no files
    QCOMPARE(folderAsks_, 0);
    request.files = QStringList{"a.txt"};
    QVERIFY(head->GetDownloadDirectory(request));
    QCOMPARE(request.folder, dir_.path());
    QCOMPARE(questions_, 1);
    const UserConfig* account = GetUserConfig();
    QVERIFY(!account->GetFirstFileDownload());
    QCOMPARE(account->GetLastOpenDirPath(), dir_.path());
    DownloadRequest again;
    again.files = QStringList{"b.txt"};
    QVERIFY(head->GetDownloadDirectory(again));
    QCOMPARE(again.folder, dir_.path());
    QCOMPARE(questions_, 1); // never asked twice
    // After "yes" the second download takes the kept folder, so the dialog came up once; after
    // "no" it comes up again, which makes two.
    QCOMPARE(folderAsks_, answer == QMessageBox::Yes ? 1 : 2);
    QCOMPARE(account->GetDownPathRouting(), answer != QMessageBox::Yes);
}

// A fixed folder that no longer exists is reported and not replaced: no folder dialog, no change
// to the request and no change to the setting.
void TestHeadBarWindows::fixedDownloadFolder()
{
    UserConfig* account = GetUserConfig();
    account->SetDownPathRouting(false);
    account->SetDownPathTarget(dir_.path() + "/gone");
    DownloadRequest request;
    request.files = QStringList{"a.txt"};
    request.folder = "untouched";
    QVERIFY(!HeadWidget::GetInstance()->GetDownloadDirectory(request));
    QCOMPARE(messages_, 1);
    QCOMPARE(request.folder, QStringLiteral("untouched"));
    QCOMPARE(account->GetDownPathTarget(), dir_.path() + "/gone"); // kept for the member to correct
    QCOMPARE(folderAsks_, 0);

    // The same missing target does not stop a file that is merely to be opened; the request gets
    // another folder, one that exists.
    request.openOnly = true;
    QVERIFY(HeadWidget::GetInstance()->GetDownloadDirectory(request));
    QVERIFY(QFileInfo(request.folder).isDir());
}

// The limit is 100 * 1024 * 1024 = 104857600 bytes and is itself allowed; one byte more is
// refused, and so is an empty file.
void TestHeadBarWindows::imageBoundary_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << qint64(0) << false;
    QTest::newRow("exactly 100 MiB") << qint64(104857600) << true;
    QTest::newRow("one byte more") << qint64(104857601) << false;
}

void TestHeadBarWindows::imageBoundary()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    QTemporaryDir pictures;
    QFile file(pictures.filePath("p.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size)); // sparse: no 100 MiB written
    file.close();
    fileAnswer_ = file.fileName();
    QString path = "untouched";
    QCOMPARE(HeadWidget::GetInstance()->SelectImageFiles(nullptr, path), accepted);
    // The caller's path is written only when the file is accepted.
    QCOMPARE(path, accepted ? file.fileName() : QStringLiteral("untouched"));
    QCOMPARE(messages_, accepted ? 0 : 1);
    // A refused file still remembers its folder.
    QCOMPARE(GetUserConfig()->GetLastOpenDirPath(), pictures.path());

    // A cancelled dialog leaves the folder alone.
    fileAnswer_.clear();
    QVERIFY(!HeadWidget::GetInstance()->SelectImageFiles(nullptr, path));
    QCOMPARE(GetUserConfig()->GetLastOpenDirPath(), pictures.path());
}

void TestHeadBarWindows::teamLinks()
{
    // Declared before the menu that gets it as parent, so it is destroyed after that child. The
    // other way round it would delete a menu living on the stack.
    QMenu parent;
    TeamLinkMenu menu("Link", &parent);
    // A link needs a page address and a positive width and height. The three refused here add no
    // entry, as the count of two below shows.
    QVERIFY(!menu.AddLink(1, "No page", "kim@x", "", 300, 200));
    QVERIFY(!menu.AddLink(2, "No width", "kim@x", "https://t.example/a", 0, 200));
    QVERIFY(!menu.AddLink(3, "No height", "kim@x", "https://t.example/a", 300, -1));
    QVERIFY(menu.AddLink(4, "Alpha", "kim@x", "https://t.example/a", 300, 200));
    QVERIFY(menu.AddLink(5, "Beta", "kim@x", "https://t.example/b/", 300, 200));
    QCOMPARE(menu.actions().size(), 2);
    QCOMPARE(menu.actions().at(1)->text(), QStringLiteral("Beta"));

    menu.actions().at(1)->trigger();
    QCOMPARE(menu.OpenViews().size(), 1);
    QCOMPARE(menu.OpenViews().at(0)->LinkId(), quint64(5));
    // The same team again raises the open window.
    menu.actions().at(1)->trigger();
    QCOMPARE(menu.OpenViews().size(), 1);
    // The argument is a position among the entries and not a team number; a position past the end
    // is ignored.
    menu.OpenLink(7); // beyond the entries
    QCOMPARE(menu.OpenViews().size(), 1);

    // A rebuild keeps the window; it is found by its team, not its entry.
    menu.ClearLinks();
    QVERIFY(menu.actions().isEmpty());
    QVERIFY(menu.AddLink(5, "Beta renamed", "kim@x", "https://t.example/b/", 300, 200));
    // Team 5 was the second entry before the rebuild and is the first now, yet its open window is
    // found again.
    menu.actions().at(0)->trigger();
    QCOMPARE(menu.OpenViews().size(), 1);

    QPointer<TeamLinkWebView> view = menu.OpenViews().at(0);
    menu.CloseLinkViews();
    // The list of open views is empty at once, while the window itself is deleted later, hence the
    // wait on the guarded pointer.
    QVERIFY(menu.OpenViews().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(view.isNull(), 2000);
}

void TestHeadBarWindows::noticeMark()
{
    HeadWidget* head = HeadWidget::GetInstance();
    auto* menuButton = head->findChild<QSkinButton*>("menuButton_");
    QVERIFY(menuButton);
    head->SetNoticeCount(3);
    // The mark is the same letter whatever the count; only zero removes it.
    QCOMPARE(menuButton->badgeText, QStringLiteral("N"));
    head->SetNoticeCount(0);
    QVERIFY(menuButton->badgeText.isEmpty());
}

void TestHeadBarWindows::menuPagesSayWhenNoBrowserStarts_data()
{
    QTest::addColumn<int>("page");          // 0 support, 2 notices (this edition names no home page)
    QTest::addColumn<QByteArray>("opener"); // the stand-in opener's script; empty: none on the machine
    QTest::addColumn<bool>("told");
    // Two pages with three openers each make six rows. A missing opener and one that ends with 3
    // must both lead to a message, one that ends with 0 must not.
    for (const auto& [page, name] : {std::make_pair(0, "support"), {2, "notices"}}) {
        // The name is captured under a new variable because a lambda cannot capture a structured
        // binding before C++20. The returned text lives to the end of the statement, long enough
        // for newRow to copy it.
        const auto row = [name = name](const char* what) { return QByteArray(name) + ", " + what; };
        QTest::newRow(row("no opener").constData()) << page << QByteArray() << true;
        QTest::newRow(row("no browser behind the opener").constData()) << page << QByteArray("exit 3") << true;
        QTest::newRow(row("a browser").constData()) << page << QByteArray("exit 0") << false;
    }
}

void TestHeadBarWindows::menuPagesSayWhenNoBrowserStarts()
{
    QFETCH(int, page);
    QFETCH(QByteArray, opener);
    QFETCH(bool, told);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The script writes the address it was given into this file, which shows that the page was
    // really handed over.
    const QString handed = folder.filePath(QStringLiteral("handed"));
    const QString script = opener.isEmpty()
                               ? folder.filePath(QStringLiteral("missing"))
                               : WriteOpenerScript(folder.filePath(QStringLiteral("opener")),
                                                   "printf %s \"$1\" > '" + QFile::encodeName(handed) + "'\n" + opener);
    QVERIFY(!script.isEmpty());
    qputenv("NORVANE_DESKTOP_OPENER", QFile::encodeName(script));
    // Runs on each way out, also when a check fails and returns early, so the variable does not
    // leak into later tests.
    const auto unset = qScopeGuard([] { qunsetenv("NORVANE_DESKTOP_OPENER"); });
    HeadWidget* head = HeadWidget::GetInstance();
    // Has to exist before the page is opened, so that a message box finds somebody to answer it.
    BoxAnswerer boxes;
    if (page == 0)
        head->OnSupportAction();
    else if (page == 1)
        head->OnHomePageAction();
    else
        head->OnNoticeAction();
    if (!opener.isEmpty()) {
        // The shell creates the file before printf fills it, so the test waits for content and not
        // just for the file.
        QTRY_VERIFY(QFileInfo(handed).size() > 0);
        QFile address(handed);
        QVERIFY(address.open(QIODevice::ReadOnly));
        QVERIFY(!QUrl(QString::fromUtf8(address.readAll())).host().isEmpty());
    }
    if (told)
        QTRY_COMPARE(boxes.texts.size(), 1);
    else
        QVERIFY(OpenersEnded());
    // Checked after the wait for either the box or the end of the openers, so a second box or an
    // unexpected one shows up here.
    QCOMPARE(boxes.texts.size(), told ? 1 : 0);
    if (told)
        QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("No web browser could be started")),
                 qPrintable(boxes.texts.first()));
}

void TestHeadBarWindows::pictures()
{
    HeadWidget* head = HeadWidget::GetInstance();
    // Size and counts are set here, so the picture does not depend on what earlier tests left in
    // the shared bar.
    head->resize(900, 120);
    head->SetUnreadMessageCount(4);
    head->SetNotifyCount(12);
    head->SetNoticeCount(1);
    QVERIFY(SavePicture(head, QStringLiteral("headbar")));
    ChangeViewWidget view;
    view.resize(300, 570);
    view.show();
    view.GetConversationTab()->badgeCount = 7;
    QVERIFY(SavePicture(&view, QStringLiteral("changeview")));
}

// As with the feed area's test, the object has no parent and belongs to the caller.
QObject* NewHeadBarWindowsTest()
{
    return new TestHeadBarWindows;
}

void TestHeadBarWindows::deletedWithSettingsOpen_data()
{
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("open") << false;
    QTest::newRow("closed, not yet deleted") << true;
}

// The settings window is the bar's child: it goes after the bar's own part, and its end must not
// reach the half-destroyed bar (the sanitizers see that call).
void TestHeadBarWindows::deletedWithSettingsOpen()
{
    QFETCH(bool, closedFirst);
    // The second row runs after the first has deleted the bar, so this must yield a new one.
    HeadWidget* head = HeadWidget::GetInstance();
    head->OnOptionAction();
    QPointer<QWidget> settings = head->GetMainConfigDlg();
    QVERIFY(settings);
    // No event loop runs between closing and the delete below, so the settings window is closed
    // but still alive when the bar goes.
    if (closedFirst)
        settings->close();
    // As its window deletes it.
    delete static_cast<QWidget*>(head);
    // Deleting the parent takes the settings window along at once; no waiting is needed, unlike
    // after F4.
    QVERIFY(!settings);
}

#include "tst_headbarwindows.moc"
