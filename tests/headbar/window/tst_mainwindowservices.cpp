/*
 * Runs the real MainWindow singleton through the calls other windows make on it. A clock supplied
 * by the test replaces elapsed time for the composer tests, so the limit on repeated opening is
 * checked to the millisecond without waiting. The member now_ feeds that clock and only moves
 * forward, which keeps the calls of one test out of the repeat window of the one before. The badge
 * test instead puts counts into the loopback service and waits for them to travel through the
 * notification panel to the head bar.
 */
#include "HeadBarWindowTests.h"

#include "ApiTestSupport.h"

#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/QSkinButton.h"
#include "feed/composer/AddNewFeedDlg.h"
#include "settings/NotifyWidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QtTest>

namespace {

// Hidden composers are skipped, so one that is closed but still waiting for its deletion does not
// count as open.
QList<AddNewFeedDlg*> OpenComposers()
{
    QList<AddNewFeedDlg*> composers;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* composer = qobject_cast<AddNewFeedDlg*>(window); composer && composer->isVisible())
            composers.append(composer);
    }
    return composers;
}

} // namespace

// What the main window does for other windows: opening the composer, the notification badge.
class TestMainWindowServices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void composerRepeatWindow_data();
    void composerRepeatWindow();
    void newComposerOffersTheGroups();
    void ownKeys();
    void newsCountIsTheSumOfBothCounts_data();
    void newsCountIsTheSumOfBothCounts();

private:
    void CloseComposers();
    ServiceFixture fixture_;
    // The time in milliseconds that the composer clock returns; a test sets it before each call to
    // ShowAddNewFeedDlg.
    qint64 now_ = 0;
};

void TestMainWindowServices::initTestCase()
{
    QVERIFY(fixture_.start());
    if (!GetEditionConfig())
        QVERIFY(CreateEditionConfig());
    CreateGlobalConfig();
    CreateUserConfig(QStringLiteral("kim@x.example"));
    MainWindow::GetInstance();
    MainWindow::SetComposerClock([this] { return now_; });
}

void TestMainWindowServices::cleanupTestCase()
{
    // The installed clock captures this object, so it has to be taken out before the object is
    // destroyed.
    MainWindow::SetComposerClock({});
    CloseComposers();
}

void TestMainWindowServices::CloseComposers()
{
    // The list is complete before the first close, because closing changes the set of top-level
    // windows. The wait below runs the event loop, so closes that finish later are seen too.
    const QList<AddNewFeedDlg*> composers = OpenComposers();
    for (AddNewFeedDlg* composer : composers)
        composer->Close();
    QTRY_VERIFY(OpenComposers().isEmpty());
}

void TestMainWindowServices::composerRepeatWindow_data()
{
    QTest::addColumn<QList<qint64>>("callsAtMs");
    QTest::addColumn<int>("composers");
    QTest::newRow("one call") << QList<qint64>{0} << 1;
    QTest::newRow("second 1999 ms later") << QList<qint64>{0, 1999} << 1;
    QTest::newRow("second 2000 ms later") << QList<qint64>{0, 2000} << 2;
    // The window runs from the last call that opened a composer. The call at 0 opens one and 1500
    // is ignored; 2000 is measured from 0 and opens the second. Measured from 1500 it would be
    // only 500 ms and be ignored.
    QTest::newRow("ignored call keeps the window") << QList<qint64>{0, 1500, 2000} << 2;
    QTest::newRow("three quick calls") << QList<qint64>{0, 10, 20} << 1;
}

void TestMainWindowServices::composerRepeatWindow()
{
    QFETCH(QList<qint64>, callsAtMs);
    QFETCH(int, composers);
    // Each row starts well clear of the one before.
    const qint64 base = now_ + 1000000;
    for (qint64 at : callsAtMs) {
        // The last value stays in now_ and becomes the start for the next row. From 0, the first
        // row calls at 1000000, the second at 2000000 and 2001999, and the third has its base at
        // 3001999.
        now_ = base + at;
        MainWindow::GetInstance()->ShowAddNewFeedDlg();
    }
    QCOMPARE(OpenComposers().size(), composers);
    CloseComposers();
}

void TestMainWindowServices::newComposerOffersTheGroups()
{
    // Moves past the repeat window, or the call could be ignored as a repeat of the previous
    // test's last one.
    now_ += 1000000;
    MainWindow::GetInstance()->ShowAddNewFeedDlg();
    const QList<AddNewFeedDlg*> composers = OpenComposers();
    QCOMPARE(composers.size(), 1);
    AddNewFeedDlg* composer = composers.first();
    QCOMPARE(composer->windowTitle(), QStringLiteral("Add Feed"));
    QCOMPARE(composer->GetFeedMode(), int(AddNewFeedDlg::NewFeedMode));
    QVERIFY(composer->testAttribute(Qt::WA_DeleteOnClose));
    // With no parent and deletion on close, the window ends its own life: the composer pointer
    // must not be used after CloseComposers.
    QVERIFY(!composer->parent());
    // Outside a session the feed area offers no group: only the prompt to choose one.
    auto* combo = composer->findChild<QComboBox*>(QStringLiteral("teamCombo_"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("Select group."));
    CloseComposers();
}

void TestMainWindowServices::ownKeys()
{
    MainWindow* window = MainWindow::GetInstance();
    QList<QKeySequence> keys;
    for (QAction* action : window->actions())
        keys.append(action->shortcut());
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::ALT + Qt::Key_Left),
          QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_D)})
        QVERIFY2(keys.contains(key), qPrintable(key.toString()));
    // With no post detail open, Escape only hides the window; closing never ends the program.
    window->show();
    QVERIFY(window->isVisible());
    // The action is triggered directly instead of sending a key press, so the result does not
    // depend on which window has the keyboard focus.
    for (QAction* action : window->actions()) {
        if (action->shortcut() == QKeySequence(Qt::Key_Escape))
            action->trigger();
    }
    QVERIFY(!window->isVisible());
}

void TestMainWindowServices::newsCountIsTheSumOfBothCounts_data()
{
    QTest::addColumn<int>("general");
    QTest::addColumn<int>("watched");
    QTest::newRow("both") << 3 << 2;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("watched only") << 0 << 7;
    QTest::newRow("general only") << 11 << 0;
}

void TestMainWindowServices::newsCountIsTheSumOfBothCounts()
{
    QFETCH(int, general);
    QFETCH(int, watched);
    fixture_.reset();
    {
        // The inner block releases the mutex before the panel refreshes; holding it during the
        // wait below could keep the service from answering.
        QMutexLocker lock(&fixture_.service.stateMutex());
        fixture_.service.state().insert(QStringLiteral("news"),
                                        QJsonObject{{"informfeed", general}, {"informwatch", watched}});
    }
    MainWindow* window = MainWindow::GetInstance();
    window->CreateNotifyWidget();
    NotifyWidget* panel = window->GetNotifyWidget();
    QVERIFY(panel);
    auto* badge = HeadWidget::GetInstance()->findChild<QSkinButton*>(QStringLiteral("notifyButton_"));
    QVERIFY(badge);
    // A count that cannot be the answer, so the badge shows what the panel's news brought.
    HeadWidget::GetInstance()->SetNotifyCount(-1);
    panel->Refresh();
    // The answer arrives through the event loop, hence the wait. For 3 general and 2 watched the
    // badge must reach 5, while the window keeps the two counts apart.
    QTRY_COMPARE(badge->badgeCount, general + watched);
    QCOMPARE(window->GetInformFeedCount(), general);
    QCOMPARE(window->GetInformWatchCount(), watched);
}

// The returned object has no parent, so it belongs to the caller.
QObject* NewMainWindowServicesTest()
{
    return new TestMainWindowServices;
}

#include "tst_mainwindowservices.moc"
