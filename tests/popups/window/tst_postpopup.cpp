/*
 * Checks the feed popup: its slide, what it keeps under the content setting and the app lock, how
 * its text is laid out and broken into lines, and what a click or the program's end does to it.
 * ShowFor hands a notice to the main feed widget and picks out the popup that appeared, while the
 * layout and title tests ask FeedNotifyDlg directly and show no window. A click has to travel from
 * the popup to the feed area, which opens the post, and bring the main window back up. Settings,
 * lock and tray outlive a test and are put back around it.
 */
#include "PopupTests.h"

#include "TestTray.h"
#include "app/ChangeViewWidget.h"
#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/MagnetFrame.h"
#include "feed/list/MainFeedWidget.h"
#include "settings/FeedNotifyDlg.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

// The names are the words to set bold inside the sentence in text, and content is the body below
// it. The click tests expect the feed number 3001 back.
FeedNotifyInfo Notice(const QString& text, const std::vector<QString>& names, const QString& content)
{
    FeedNotifyInfo info;
    info.type = 6;
    info.team = 10;
    info.feedgroup = 500;
    info.feed = 3001;
    info.user = 1004;
    info.text = text;
    info.names = names;
    info.content = content;
    info.groupName = QStringLiteral("General");
    return info;
}

FeedNotifyInfo NewPost()
{
    return Notice(QStringLiteral("Lena Vogt wrote a new post in General."),
                  {QStringLiteral("Lena Vogt"), QStringLiteral("General")},
                  QStringLiteral("Welcome to the demo team!\nSecond line"));
}

// Hands the notice to the feed area as its summary completion does, and returns the new popup.
FeedNotifyDlg* ShowFor(const FeedNotifyInfo& info)
{
    // Several popups may be up at once, as in pictures, so the new one is found by comparing the
    // lists. Null means that no popup came.
    const QList<FeedNotifyDlg*> before = Popups<FeedNotifyDlg>();
    HeadWidget::GetInstance()->GetMainFeedWidget()->OnNotifyFeed(info);
    for (FeedNotifyDlg* popup : Popups<FeedNotifyDlg>())
        if (!before.contains(popup))
            return popup;
    return nullptr;
}

} // namespace

// quitTakesThePopup is declared last and Qt Test keeps that order, so whatever listens for the
// program's end is triggered only after the other tests of this class.
class PostPopupTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void slidesIntoTheCornerAndCloses();
    void whatThePopupKeeps_data();
    void whatThePopupKeeps();
    void layoutFollowsTheSentence_data();
    void layoutFollowsTheSentence();
    void namesBoldAtTheirFirstOccurrence();
    void titleBreaksAtSpaces_data();
    void titleBreaksAtSpaces();
    void clickHandsTheNoticeOnAtOnce_data();
    void clickHandsTheNoticeOnAtOnce();
    void clickOpensThePost_data();
    void clickOpensThePost();
    void pictures();
    void quitTakesThePopup_data();
    void quitTakesThePopup();
};

void PostPopupTest::initTestCase()
{
    // Lets the signal spy store a notice as an argument.
    qRegisterMetaType<FeedNotifyInfo>();
    QVERIFY(SignIn());
    QVERIFY(HeadWidget::GetInstance()->GetMainFeedWidget());
}

void PostPopupTest::init()
{
    // whatThePopupKeeps switches the contents off, so each row starts with them on again.
    GetUserConfig()->SetPushFeedContents(true);
    GetUserConfig()->SetPushAnimation(1);
}

// A row that stops at a failed check leaves its popup or the lock behind; both are cleared here.
void PostPopupTest::cleanup()
{
    CloseAllPopups();
    if (MainWindow::GetInstance()->IsAppLocked())
        MainWindow::GetInstance()->Unlock();
}

void PostPopupTest::cleanupTestCase()
{
    QVERIFY(SignOut());
}

void PostPopupTest::slidesIntoTheCornerAndCloses()
{
    QPointer<FeedNotifyDlg> popup = ShowFor(NewPost());
    QVERIFY(popup);
    QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));
    QTRY_COMPARE_WITH_TIMEOUT(popup->geometry(), CornerTarget(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!popup, WaitMs);
}

void PostPopupTest::whatThePopupKeeps_data()
{
    // The names column is the number of names left, and marks tells whether both push and watch
    // survive.
    QTest::addColumn<bool>("contents");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("names");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("marks");
    const FeedNotifyInfo post = NewPost();
    QTest::newRow("as given") << true << false << post.text << 2 << post.content << true;
    QTest::newRow("contents switched off: only the body goes")
        << false << false << post.text << 2 << QStringLiteral("There is new feed.") << true;
    // The contents are switched on in this row, so whatever disappears does so because of the lock
    // alone.
    QTest::newRow("app lock: sentence, names, body and marks go")
        << true << true << QCoreApplication::applicationName() << 0 << QStringLiteral("There is new feed.") << false;
}

void PostPopupTest::whatThePopupKeeps()
{
    QFETCH(bool, contents);
    QFETCH(bool, locked);
    QFETCH(QString, text);
    QFETCH(int, names);
    QFETCH(QString, content);
    QFETCH(bool, marks);
    // Setting and lock have to stand before ShowFor: the popup is expected to decide what it keeps
    // when it appears and not to follow a later change.
    GetUserConfig()->SetPushFeedContents(contents);
    if (locked)
        MainWindow::GetInstance()->OnStartAppLock();
    FeedNotifyInfo post = NewPost();
    // Both marks start out set, or the row that expects them cleared would prove nothing.
    post.push = true;
    post.watch = true;
    QPointer<FeedNotifyDlg> popup = ShowFor(post);
    QVERIFY(popup);
    const FeedNotifyInfo& kept = popup->GetInfo();
    QCOMPARE(kept.text, text);
    QCOMPARE(int(kept.names.size()), names);
    QCOMPARE(kept.content, content);
    QCOMPARE(kept.push, marks);
    QCOMPARE(kept.watch, marks);
    // The post's number survives in each row, so even a locked popup still knows which post it is
    // about.
    QCOMPARE(kept.feed, post.feed);
    if (locked) {
        QVERIFY(SavePopupPng(popup, QStringLiteral("post-popup-locked")));
        // Nothing comes back when the lock ends while the popup is up.
        MainWindow::GetInstance()->Unlock();
        QVERIFY(popup);
        QCOMPARE(popup->GetInfo().content, content);
    }
}

void PostPopupTest::layoutFollowsTheSentence_data()
{
    // The gap between the title and the body line is lineGap, and chipGap is the one between that
    // line and the label row. The lock row has no label row, so its chipGap is never used.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("lineGap");
    QTest::addColumn<int>("chipGap");
    const QString oneLine = QStringLiteral("Lena wrote a new post.");
    const QString twoLines = QStringLiteral("Arun Rao was reply in Lena Vogt's posting about the release.");
    QTest::newRow("one line") << oneLine << false << false << 12 << 12;
    QTest::newRow("two lines") << twoLines << false << false << 5 << 7;
    QTest::newRow("pushed and watched marks before the body") << oneLine << true << false << 12 << 12;
    QTest::newRow("app lock: lower, no marks, no chips") << oneLine << true << true << 12 << 0;
}

void PostPopupTest::layoutFollowsTheSentence()
{
    QFETCH(QString, text);
    QFETCH(bool, marks);
    QFETCH(bool, locked);
    QFETCH(int, lineGap);
    QFETCH(int, chipGap);
    if (locked)
        MainWindow::GetInstance()->OnStartAppLock();
    FeedNotifyInfo info = Notice(text, {}, QStringLiteral("body"));
    info.push = marks;
    info.watch = marks;
    FeedNotifyDlg popup(info);
    const FeedNotifyDlg::Layout layout = popup.GetLayout();
    // Left 100 and width 247 put the right edge at 346. The lock moves the text down by 10 pixels.
    QCOMPARE(layout.text, QRect(100, locked ? 20 : 10, 247, 80));
    // Ties the row to the title as measured: under 28 pixels high it counts as one line and gets
    // the wide gap of 12, otherwise it gets the narrow one of 5.
    QCOMPARE(layout.titleHeight < 28, lineGap == 12);
    // A QRect's last pixel row is top + height - 1. A title 20 high ends at 10 - 1 + 20 = 29, so
    // with gaps of 12 the body line covers 41 to 60 and the label row starts at 72. A title 40
    // high ends at 49, and with gaps of 5 and 7 the line covers 54 to 73 and the label row starts
    // at 80.
    const int titleBottom = layout.text.top() - 1 + layout.titleHeight;
    QCOMPARE(layout.line.top(), titleBottom + lineGap);
    QCOMPARE(layout.line.height(), 20);
    QCOMPARE(layout.line.right(), layout.text.right());
    const bool drawn = marks && !locked;
    // Counted back from the body line: 4 pixels of space, 12 for the watched mark, 2 of space, 16
    // for the pushed mark. With the line at x 134 the marks start at 118 and 100. Without marks
    // the line itself starts at 100.
    QCOMPARE(layout.pushedMark, drawn ? layout.line.topLeft() - QPoint(16 + 2 + 12 + 4, 0) : QPoint());
    QCOMPARE(layout.watchedMark, drawn ? layout.line.topLeft() - QPoint(12 + 4, 0) : QPoint());
    QCOMPARE(layout.line.left(), drawn ? 100 + 16 + 2 + 12 + 4 : 100);
    if (locked) {
        QVERIFY(layout.labelRow.isNull());
        return;
    }
    // Made from two corner points and not from a size: the bottom stays at 89, so a higher title
    // pushes the top down and leaves the row less height.
    QCOMPARE(layout.labelRow, QRect(QPoint(105, layout.line.bottom() + chipGap), QPoint(351, 89)));
}

void PostPopupTest::namesBoldAtTheirFirstOccurrence()
{
    QTextDocument title;
    // One sentence holds the cases: a repeated name, the same letters in another case, and a name
    // full of pattern characters. The empty name and Zed, which does not occur, must mark nothing.
    const QString text = QStringLiteral("Ann wrote to Ann in ann's group (a+b).");
    FeedNotifyDlg::FillTitle(title, text,
                             {QStringLiteral("Ann"), QString(), QStringLiteral("Zed"), QStringLiteral("(a+b)")}, 247);
    QCOMPARE(title.toPlainText(), text);
    auto boldAt = [&title](int position) {
        QTextCursor cursor(&title);
        // charFormat describes the character before the cursor, so the one at position is read
        // from position + 1.
        cursor.setPosition(position + 1);
        return cursor.charFormat().fontWeight() == QFont::Bold;
    };
    // One letter for each character lets a failed comparison show where the bold went. Expected
    // are B at 0 to 2 and at 32 to 36, and dots elsewhere.
    QString bold;
    for (int i = 0; i < text.size(); ++i)
        bold += boldAt(i) ? QLatin1Char('B') : QLatin1Char('.');
    // Only the first "Ann" and the bracketed words, taken as plain text; "ann" differs in case.
    QCOMPARE(bold, QStringLiteral("BBB.............................BBBBB."));
}

void PostPopupTest::titleBreaksAtSpaces_data()
{
    // An empty name marks the row whose word of 60 letters is too long for a line, where the test
    // looks for the ellipsis instead of the whole sentence.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("sentence") << "Mina Park wrote a new post in Announcements."
                              << "Announcements";
    QTest::newRow("long name") << "Mina Park wrote a new post in " + QString(60, QLatin1Char('W')) + "."
                               << "";
}

// However narrow the title, a line starts only after a space: "Anno / uncements" never shows, and
// a word longer than a line is cut short with "…".
void PostPopupTest::titleBreaksAtSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    // 247 is the title width that layoutFollowsTheSentence expects of the popup; the narrower
    // widths force more breaks.
    for (int width : {120, 160, 247}) {
        QTextDocument title;
        FeedNotifyDlg::FillTitle(title, text, {QStringLiteral("Mina Park"), name}, width);
        title.documentLayout(); // lays the document out
        const QString shown = title.toPlainText();
        for (QTextBlock block = title.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            QVERIFY(layout && layout->lineCount() > 0);
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                // The text may run two pixels past the width. The message names text and width,
                // because one row covers three widths.
                QVERIFY2(line.naturalTextWidth() <= width + 2,
                         qPrintable(QStringLiteral("%1 at %2").arg(shown).arg(width)));
                // A block's first line has no character before it. Later lines start at 1 or
                // higher, so the index below is valid.
                if (i > 0)
                    QVERIFY2(
                        block.text().at(line.textStart() - 1).isSpace(),
                        qPrintable(
                            QStringLiteral("%1 broken at %2 in %3 px").arg(shown).arg(line.textStart()).arg(width)));
            }
        }
        // At the popup's own width the group's name is whole.
        if (name.isEmpty())
            QVERIFY(shown.contains(QChar(0x2026)));
        else if (width == 247)
            QCOMPARE(shown, text);
    }
}

void PostPopupTest::clickHandsTheNoticeOnAtOnce_data()
{
    AddClickRows();
}

void PostPopupTest::clickHandsTheNoticeOnAtOnce()
{
    QFETCH(QList<int>, presses);
    QFETCH(int, handed);
    QPointer<FeedNotifyDlg> popup = ShowFor(NewPost());
    QVERIFY(popup);
    QSignalSpy viewed(popup.data(), &FeedNotifyDlg::sig_ViewFeedForNotify);
    for (int button : presses)
        QTest::mousePress(popup.data(), Qt::MouseButton(button), Qt::NoModifier, QPoint(200, 45));
    // Checked before any event loop runs, so the signal has to come from within the press itself,
    // whereas the message popup sends its own later.
    QCOMPARE(viewed.count(), handed);
    // A press that hands the notice on hides the popup as well; one that does not leaves it up for
    // cleanup to close.
    QCOMPARE(popup->isVisible(), handed == 0);
    if (handed == 0)
        return;
    QCOMPARE(viewed.at(0).at(0).value<FeedNotifyInfo>().feed, quint64(3001));
    QTRY_VERIFY_WITH_TIMEOUT(!popup, WaitMs);
}

void PostPopupTest::clickOpensThePost_data()
{
    // With docked the directory is first placed beside the main window, and minimising then goes
    // through the Escape key instead of a direct call.
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("docked");
    QTest::newRow("main window shown") << false << false;
    QTest::newRow("main window minimised") << true << false;
    QTest::newRow("minimised by Escape with the directory beside it") << true << true;
}

void PostPopupTest::clickOpensThePost()
{
    QFETCH(bool, minimised);
    QFETCH(bool, docked);
    // A desktop without a tray, where the main window goes to the task bar instead.
    ProgramTray().available = !minimised;
    // Runs on every way out, a failed check included, so later tests have a tray again.
    const auto trayBack = qScopeGuard([] { ProgramTray().available = true; });
    MainWindow* main = MainWindow::GetInstance();
    MainFeedWidget* feed = HeadWidget::GetInstance()->GetMainFeedWidget();
    // A row that failed may have left the main window minimised, so it is brought up first.
    main->OnShowMainAction();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible() && !main->isMinimized(), WaitMs);
    ChangeViewWidget* directory = main->GetChangeView();
    if (docked) {
        // Beside the main window's right edge, where the directory first shows.
        main->ShowChangeView(true, false);
        directory->AlignToMainWindow();
        // The Escape step below expects the directory to go down with the main window, so the test
        // makes sure beforehand that the two are attached.
        MagnetFrame::UpdatePositions();
        QTRY_VERIFY_WITH_TIMEOUT(MagnetFrame::IsAttached(directory), WaitMs);
    }
    // Each row starts with no post open; otherwise 3001 left over from an earlier row would
    // satisfy the check after the click.
    feed->ShowNewsFeed();
    QTRY_VERIFY_WITH_TIMEOUT(feed->GetDetailPost() == 0, WaitMs);
    if (minimised) {
        if (docked) {
            // Without a tray, Escape minimises the main window and the directory beside it:
            // both stay in the task bar, where the member can find them again.
            main->activateWindow();
            QTest::keyClick(main, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(main->isMinimized(), WaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(directory->isMinimized(), WaitMs);
            // isVisible stays true for a minimised window, so this tells minimised from hidden.
            QVERIFY(main->isVisible() && directory->isVisible());
        } else {
            main->showMinimized();
            QTRY_VERIFY_WITH_TIMEOUT(main->isMinimized(), WaitMs);
        }
    }
    QPointer<FeedNotifyDlg> popup = ShowFor(NewPost());
    QVERIFY(popup);
    QTest::mousePress(popup.data(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 45));
    QTRY_COMPARE_WITH_TIMEOUT(feed->GetDetailPost(), qulonglong(3001), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible() && !main->isMinimized(), WaitMs);
    feed->ShowNewsFeed();
}

void PostPopupTest::pictures()
{
    QPointer<FeedNotifyDlg> popup = ShowFor(NewPost());
    QVERIFY(popup);
    QVERIFY(SavePopupPng(popup, QStringLiteral("post-popup")));
    // The two-line sentence of the layout test, here with both marks, so the picture shows the
    // narrow gaps and the marks together.
    FeedNotifyInfo reply = Notice(QStringLiteral("Arun Rao was reply in Lena Vogt's posting about the release."),
                                  {QStringLiteral("Arun Rao"), QStringLiteral("Lena Vogt")},
                                  QStringLiteral("Looks good to me, ship it on Friday after the last review round"));
    reply.type = 7;
    reply.push = true;
    reply.watch = true;
    popup = ShowFor(reply);
    QVERIFY(popup);
    QVERIFY(SavePopupPng(popup, QStringLiteral("post-popup-two-lines")));
    // A team other than the 10 used elsewhere, and no group name, to show what is drawn when both
    // are lacking.
    FeedNotifyInfo elsewhere = NewPost();
    elsewhere.team = 999;
    elsewhere.groupName.clear();
    popup = ShowFor(elsewhere);
    QVERIFY(popup);
    QVERIFY(SavePopupPng(popup, QStringLiteral("post-popup-unknown-team")));
}

QObject* NewPostPopupTest()
{
    return new PostPopupTest;
}

// A clicked popup is hidden but not yet deleted, so it needs a row of its own: looking for visible
// windows alone would miss it.
void PostPopupTest::quitTakesThePopup_data()
{
    QTest::addColumn<bool>("clicked");
    QTest::newRow("still up") << false;
    QTest::newRow("hidden after its click, its close still to come") << true;
}

// Nothing deletes a window without a parent once the program's loop has ended: a popup still
// there when the program quits must go with it.
void PostPopupTest::quitTakesThePopup()
{
    QFETCH(bool, clicked);
    QPointer<FeedNotifyDlg> popup = ShowFor(NewPost());
    QVERIFY(popup);
    if (clicked) {
        QTest::mousePress(popup.data(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 45));
        // The popup must still exist here, though hidden, or the check at the end would prove
        // nothing.
        QVERIFY(popup && !popup->isVisible());
    }
    // The signal is private to QCoreApplication and cannot be emitted from here, so it is invoked
    // by name. The direct connection makes its handlers finish before the next line.
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    // Deferred deletions usually wait for the event loop. Delivering just these, for all objects,
    // runs no timers, so the popup's own closing cycle cannot be what removes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!popup);
}

#include "tst_postpopup.moc"
