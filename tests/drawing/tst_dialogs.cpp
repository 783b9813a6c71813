/*
 * Tests the main window's event filter, the wait cursor and the notification sounds against the
 * process-wide state they change: the one main window, Qt's override-cursor stack and the current
 * sound player. That state outlives a single slot, so the first two classes have a cleanup() that
 * QTest runs after each slot, and the sound test puts the player back itself. Small helpers make
 * the state visible: one counts the cursor stack, another records the sound files instead of
 * playing them.
 */
#include "TestRegistry.h"

#include "app/MainWindow.h"
#include "common/foundation/NotifySound.h"
#include "common/widgets/MainEventFilter.h"
#include "common/widgets/WaitCursor.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A dialog that is its own event filter. QDialog comes first among the bases, so the dialog part
// is already built when MainEventFilter receives this. Both get the same parent, so a test chooses
// the place in the widget tree through one argument.
class FilteredDialog : public QDialog, public MainEventFilter
{
public:
    explicit FilteredDialog(QWidget* parent)
        : QDialog(parent)
        , MainEventFilter(parent, this)
    {}
};

class RecordingPlayer : public SoundPlayer
{
public:
    void Play(const QString& filePath) override { played << filePath; }
    QStringList played;
};

// The depth of the application's override-cursor stack, which Qt does not report directly.
int OverrideDepth()
{
    int depth = 0;
    QList<QCursor> popped;
    // Qt shows only the top cursor, so the stack is emptied and counted on the way. Prepending
    // leaves the lowest cursor first in the list, and the loop below then pushes them back in
    // their old order.
    while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
        // Copied before the pop, since the pointer refers to the stack entry that is about to go.
        popped.prepend(*cursor);
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    for (const QCursor& cursor : popped)
        QGuiApplication::setOverrideCursor(cursor);
    return depth;
}

bool ShowsWaitCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

class TestMainEventFilter : public QObject
{
    Q_OBJECT
private slots:
    void withoutMainWindow();
    void withMainWindow();
    void ancestor();
    void cleanup();
};

void TestMainEventFilter::cleanup()
{
    // Does nothing when no window was made, as deleting null is allowed. The check after it shows
    // that a deleted window is no longer handed out, so the next slot starts without one.
    delete MainWindow::ExistingInstance();
    QVERIFY(!MainWindow::ExistingInstance());
}

void TestMainEventFilter::withoutMainWindow()
{
    QVERIFY(!MainWindow::ExistingInstance());
    QWidget outside;
    FilteredDialog orphan(nullptr);
    FilteredDialog child(&outside);
    QVERIFY(!orphan.IsInstalled());
    QVERIFY(!child.IsInstalled());
    // Removing the filter never creates the main window.
    child.Attach(nullptr);
    child.Attach(&outside);
    QVERIFY(!child.IsInstalled());
    QVERIFY(!MainWindow::ExistingInstance());
}

void TestMainEventFilter::withMainWindow()
{
    MainWindow* main = MainWindow::GetInstance();
    QCOMPARE(MainWindow::GetInstance(), main);
    QCOMPARE(MainWindow::ExistingInstance(), main);
    auto* centre = new QWidget;
    // The central widget becomes a descendant of the main window, so page and deep below it are
    // inside the window too.
    main->setCentralWidget(centre);
    auto* page = new QWidget(centre);
    auto* deep = new QWidget(page);
    QWidget outside;

    FilteredDialog orphan(nullptr);
    FilteredDialog foreign(&outside);
    FilteredDialog onMain(main);
    FilteredDialog nested(deep);
    QVERIFY(!orphan.IsInstalled());
    QVERIFY(!foreign.IsInstalled());
    QVERIFY(onMain.IsInstalled());
    QVERIFY(nested.IsInstalled());

    // Attach moves an existing filter: it is taken off outside the main window's tree, put back
    // inside it, and taken off again for null.
    nested.Attach(&outside);
    QVERIFY(!nested.IsInstalled());
    nested.Attach(page);
    QVERIFY(nested.IsInstalled());
    nested.Attach(nullptr);
    QVERIFY(!nested.IsInstalled());
}

void TestMainEventFilter::ancestor()
{
    QWidget top;
    auto* child = new QWidget(&top);
    auto* leaf = new QWidget(child);
    QWidget other;
    QVERIFY(IsAncestorWidget(&top, leaf));
    // A widget counts as its own ancestor.
    QVERIFY(IsAncestorWidget(leaf, leaf));
    QVERIFY(!IsAncestorWidget(leaf, &top));
    QVERIFY(!IsAncestorWidget(&other, leaf));
    QVERIFY(!IsAncestorWidget(&top, nullptr));
}

class TestWaitCursor : public QObject
{
    Q_OBJECT
private slots:
    void automatic();
    void manual();
    void restoreKeepsOtherOwners();
    void manualDestroyedWhileSet();
    void cleanup();
};

void TestWaitCursor::cleanup()
{
    // A cursor left on the stack would carry over into the next slot, so every slot has to end
    // with as many pops as pushes.
    QCOMPARE(OverrideDepth(), 0);
}

void TestWaitCursor::automatic()
{
    {
        // With false the cursor lasts exactly as long as the object. Set and Restore have no
        // effect in this mode, and IsSet stays false although the cursor is showing.
        WaitCursor busy(false);
        QVERIFY(ShowsWaitCursor());
        QVERIFY(!busy.IsSet());
        busy.Set();
        busy.Restore();
        QCOMPARE(OverrideDepth(), 1);
        QVERIFY(!busy.IsSet());
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestWaitCursor::manual()
{
    WaitCursor busy(true);
    QVERIFY(!QGuiApplication::overrideCursor());
    busy.Set();
    QVERIFY(ShowsWaitCursor());
    QVERIFY(busy.IsSet());
    // Two requests in flight still hold one cursor, so one Restore (a clear that aborts both) ends it.
    busy.Set();
    QCOMPARE(OverrideDepth(), 1);
    busy.Restore();
    QVERIFY(!busy.IsSet());
    QCOMPARE(OverrideDepth(), 0);
    busy.Restore();
    QCOMPARE(OverrideDepth(), 0);
}

void TestWaitCursor::restoreKeepsOtherOwners()
{
    // Qt pops whatever is on top, so a WaitCursor may only pop what it pushed itself. Two entries
    // of other owners lie below busy, and the depth has to be two again after each Restore.
    WaitCursor other(true);
    other.Set();
    const QCursor hand(Qt::PointingHandCursor);
    QGuiApplication::setOverrideCursor(hand);
    {
        WaitCursor busy(true);
        busy.Restore(); // never set: pops nothing
        QCOMPARE(OverrideDepth(), 2);
        busy.Set();
        busy.Restore();
        QCOMPARE(OverrideDepth(), 2);
    }
    // The depth alone would not show which entry was popped; the hand on top does.
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QGuiApplication::restoreOverrideCursor();
    other.Restore();
    QCOMPARE(OverrideDepth(), 0);
}

// Two calls of Set hold one cursor, so the destructor has a single entry to pop.
void TestWaitCursor::manualDestroyedWhileSet()
{
    {
        WaitCursor busy(true);
        busy.Set();
        busy.Set();
        QCOMPARE(OverrideDepth(), 1);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

class TestNotifySound : public QObject
{
    Q_OBJECT
private slots:
    void indexes_data();
    void indexes();
    void defaultPlayerMissingFile();
};

void TestNotifySound::indexes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("file");
    // File numbers run one ahead of the index, so index 2 gives 3.wav. An empty name stands for no
    // sound at all, as for -1 and for 4, one past the last file.
    QTest::newRow("0") << 0 << "/sound/1.wav";
    QTest::newRow("2") << 2 << "/sound/3.wav";
    QTest::newRow("3") << 3 << "/sound/4.wav";
    QTest::newRow("4") << 4 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestNotifySound::indexes()
{
    QFETCH(int, index);
    QFETCH(QString, file);
    RecordingPlayer player;
    SetSoundPlayer(&player);
    PlayNotifySound(index);
    // The player lives on this slot's stack, so it is detached before the checks, which leave the
    // slot at once when they fail.
    SetSoundPlayer(nullptr);
    if (file.isEmpty())
        QVERIFY(player.played.isEmpty());
    else
        QCOMPARE(player.played, QStringList{QCoreApplication::applicationDirPath() + file});
}

void TestNotifySound::defaultPlayerMissingFile()
{
    // The test program has no sound folder beside it: the real player logs and returns.
    QVERIFY(!QFileInfo::exists(NotifySoundPath(1)));
    PlayNotifySound(1);
    PlayNotifySound(1);
}

NORVANE_REGISTER_TEST(TestMainEventFilter);
NORVANE_REGISTER_TEST(TestWaitCursor);
NORVANE_REGISTER_TEST(TestNotifySound);
#include "tst_dialogs.moc"
