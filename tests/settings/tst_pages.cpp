// The General, Notifications and Messages pages and the dialog around them: what an empty store
// shows, which key a click writes, that opening writes nothing, and that a failed save is undone.
#include "SettingsFixture.h"

#include "FakeKeyPresses.h"
#include "SmallDisk.h"

#include "api/Norvaneapi.h"
#include "common/foundation/AutostartEntry.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "settings/MCPage.h"
#include "settings/MainConfigDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

namespace {

// How a control shows its value: checked or unchecked, a combo's text, a line edit's text.
QString Shown(QWidget* control)
{
    // Check boxes and radio buttons both derive from QAbstractButton, so this one branch serves
    // both. A null control fails all three casts and ends as "?", so a wrong name fails the
    // comparison instead of crashing.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    // The suffix lets one string check both text and state: an empty, disabled edit gives "
    // (disabled)", the value the tables expect for downPathEdit_.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text() + (edit->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    return QStringLiteral("?");
}

// What a member does to a control: picks a combo's entry by its text, else clicks it on its
// indicator (the control may be wider than its text).
void Use(QWidget* control, const QString& pick)
{
    // setCurrentIndex emits currentIndexChanged only when the index really changes, and it never
    // emits activated. A pick in the tables must therefore differ from the entry already shown,
    // and it must be spelled exactly, since findText gives -1 for an unknown text and that clears
    // the selection.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(combo->findText(pick));
    else
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(6, control->height() / 2));
}

QWidget* Control(MainConfigDlg* dialog, const QString& name)
{
    // findChild searches all descendants, so a control on a page that is not showing is found too.
    // The result is null when no widget has that object name, and the hot key test uses this to
    // prove that a note is absent.
    return dialog->findChild<QWidget*>(name);
}

} // namespace

// Drives the settings dialog through its real controls and compares what they show with what the
// two configuration stores hold. Each test opens its own dialog with OpenDialog, which also hands
// back a FakeShell whose calls and warnings lists are checked afterwards. Slots ending in _data
// fill the rows for the slot of the same name.
class PagesTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after every row of a table, not just once per slot, so a
    // value written by one row cannot change what the next row shows.
    void init() { ResetStores(); }
    void cleanup() { ResetStores(); }

    void emptyStoreShows_data();
    void emptyStoreShows();
    void useWritesKey_data();
    void useWritesKey();
    void oddStoredValues_data();
    void oddStoredValues();
    void openingEveryPageWritesNothing();
    void pagesLoadOnceOnTheirFirstShow();
    void tabsShowOnePageSizedToTheArea();
    void escapeClosesTheDialog();
    void failedWriteShowsTheStoredValue_data();
    void failedWriteShowsTheStoredValue();
    void fullDiskWriteIsUndoneAndLaterWritesAreSaved();
    void startAtLogOnWritesAndRemovesTheEntry();
    void startAtLogOnThatCannotBeWrittenIsUndone();
    void autoLoginKeepsTheSessionToken();
    void hotKeySwitchesWithoutTheHook_data();
    void hotKeySwitchesWithoutTheHook();
};

// Gives the state expected of each control when no key is stored. Tab is the page index passed to
// ShowTab; page 2 has no rows here.
void PagesTest::emptyStoreShows_data()
{
    // Columns must exist before the first newRow, and QFETCH looks them up by these exact names
    // and types.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const struct
    {
        int tab;
        const char* name;
        const char* shown;
    } rows[] = {
        {0, "autoRunCheck_", "checked"},        {0, "autoLoginCheck_", "unchecked"},
        {0, "layoutMaintainCheck_", "checked"}, {0, "layoutTrayOpenAllCheck_", "checked"},
        {0, "groupListLeftButton_", "checked"}, {0, "groupListRightButton_", "unchecked"},
        {0, "quickMainCheck_", "unchecked"},    {0, "autoLockTimeCombo_", "Not used"},
        {1, "soundMsgCheck_", "checked"},       {1, "alertSystemIdleCombo_", "3min"},
        {1, "notiPCStatusCheck_", "unchecked"}, {1, "animation1Button_", "unchecked"},
        {1, "animation2Button_", "checked"},    {1, "showFeedCheck_", "checked"},
        {1, "showChattingCheck_", "checked"},   {3, "chattQuickCheck_", "checked"},
        {3, "roomShowExitCheck_", "unchecked"}, {3, "previewImageCheck_", "checked"},
        {3, "showDutyCheck_", "checked"},       {3, "showRankCheck_", "checked"},
        {4, "routingPathButton_", "checked"},   {4, "targetPathButton_", "unchecked"},
        {4, "downPathEdit_", " (disabled)"},    {4, "closeDownWndCheck_", "unchecked"},
        {4, "autoAcceptCheck_", "unchecked"},
    };
    // Values are streamed in the order of the addColumn calls. The control name doubles as the row
    // name, so each control may appear only once in this table.
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.tab << QString::fromLatin1(row.name) << QString::fromLatin1(row.shown);
}

void PagesTest::emptyStoreShows()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    // A page reads its values on its first show, so the tab has to be shown before its control is
    // compared.
    ShowTab(dialog.get(), tab);
    QWidget* control = Control(dialog.get(), name);
    QVERIFY(control);
    QCOMPARE(Shown(control), shown);
}

// Each row is one use of one control on a freshly reset store. A click on a check box therefore
// writes the opposite of the empty-store state: autoRunCheck_ starts checked and writes "false",
// quickMainCheck_ starts unchecked and writes "true".
void PagesTest::useWritesKey_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<bool>("global");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shellCall");
    const struct
    {
        int tab;
        const char* name;
        const char* pick;
        // Chooses the store the key is read back from: true for the global configuration, false
        // for the user's.
        bool global;
        const char* key;
        const char* written;
        // The single call the shell must have recorded, or empty for none. The idle rows expect
        // one less than the picked minutes times sixty: 1min gives 60 - 1 = 59 and 10min gives 600
        // - 1 = 599.
        const char* call;
    } rows[] = {
        {0, "autoRunCheck_", "", true, "Option/AutoRunOnBoot", "false", ""},
        {0, "autoLoginCheck_", "", true, "Option/AutoLogin", "true", ""},
        {0, "layoutMaintainCheck_", "", false, "MainConfig/MaintainLayout", "false", ""},
        {0, "layoutTrayOpenAllCheck_", "", false, "MainConfig/TrayOpenAll", "false", ""},
        {0, "groupListRightButton_", "", false, "MainConfig/GroupListSplitLeft", "false", "side 0"},
        // Already chosen: the list is still moved and the key written.
        {0, "groupListLeftButton_", "", false, "MainConfig/GroupListSplitLeft", "true", "side 1"},
        {0, "quickMainCheck_", "", false, "MainConfig/EnableQuickMain", "true", ""},
        {0, "autoLockTimeCombo_", "5 min", false, "MainConfig/AutoLockTime", "5", ""},
        {1, "soundMsgCheck_", "", false, "MainConfig/MessageSoundOn", "false", ""},
        {1, "alertSystemIdleCombo_", "1min", false, "MainConfig/SystemIdleCheckMin", "1", "idle 59"},
        {1, "alertSystemIdleCombo_", "10min", false, "MainConfig/SystemIdleCheckMin", "10", "idle 599"},
        {1, "notiPCStatusCheck_", "", false, "MainConfig/NotifyPCStatus", "true", ""},
        {1, "animation1Button_", "", false, "MainConfig/PushAnimation", "0", ""},
        {1, "animation2Button_", "", false, "MainConfig/PushAnimation", "1", ""},
        {1, "showFeedCheck_", "", false, "MainConfig/PushFeedContents", "false", ""},
        {1, "showChattingCheck_", "", false, "MainConfig/PushChattingContents", "false", ""},
        {3, "chattQuickCheck_", "", false, "MainConfig/EnableQuickChat", "false", ""},
        {3, "roomShowExitCheck_", "", false, "MainConfig/ShowExitRoom", "true", "left rooms 1"},
        {3, "previewImageCheck_", "", false, "MainConfig/PreViewChattImage", "false", ""},
        {3, "showDutyCheck_", "", false, "MainConfig/ShowDutyDepartmentTree", "false", "repaint lists"},
        {3, "showRankCheck_", "", false, "MainConfig/ShowRankDepartmentTree", "false", "repaint lists"},
        {4, "targetPathButton_", "", false, "MainConfig/DownPathRouting", "false", ""},
        {4, "routingPathButton_", "", false, "MainConfig/DownPathRouting", "true", ""},
        {4, "closeDownWndCheck_", "", false, "MainConfig/CloseDownWnd", "true", ""},
        {4, "autoAcceptCheck_", "", false, "MainConfig/P2PAutoAccept", "true", ""},
    };
    // The pick is part of the row name because alertSystemIdleCombo_ occurs twice;
    // "alertSystemIdleCombo_ 1min" and "alertSystemIdleCombo_ 10min" stay distinct. newRow copies
    // the name, so the temporary QByteArray may go away.
    for (const auto& row : rows)
        QTest::newRow(QByteArray(row.name) + ' ' + row.pick)
            << row.tab << QString::fromLatin1(row.name) << QString::fromLatin1(row.pick) << row.global
            << QString::fromLatin1(row.key) << QString::fromLatin1(row.written) << QString::fromLatin1(row.call);
}

void PagesTest::useWritesKey()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, pick);
    QFETCH(bool, global);
    QFETCH(QString, key);
    QFETCH(QString, written);
    QFETCH(QString, shellCall);
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    ShowTab(dialog.get(), tab);
    QWidget* control = Control(dialog.get(), name);
    QVERIFY(control);
    Use(control, pick);
    // Read back right after the use, with the dialog still open: a choice has to be saved at once
    // and not when the dialog closes. A missing key turns into an empty string, which matches no
    // row.
    const QVariant onDisk = global ? GlobalKeyOnDisk(key) : UserKeyOnDisk(key);
    QCOMPARE(onDisk.toString(), written);
    // The whole list is compared, so a repeated or additional call fails as well. An empty
    // shellCall has to become an empty list, because a list holding one empty string would never
    // equal "no calls".
    QCOMPARE(shell->calls, shellCall.isEmpty() ? QStringList() : QStringList{shellCall});
    QVERIFY(shell->warnings.isEmpty());
}

// Stored values that no control offers, and what is shown in their place. The fallback is not
// always the empty-store state, so each row pins its own. The plain literals are stored as QString
// by QtTest, which matches the columns.
void PagesTest::oddStoredValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lock time not an entry") << "AutoLockTime"
                                            << "15" << 0 << "autoLockTimeCombo_"
                                            << "Not used";
    // A stored 0 is shown as 3min, just like a store without the key.
    QTest::newRow("idle time 0") << "SystemIdleCheckMin"
                                 << "0" << 1 << "alertSystemIdleCombo_"
                                 << "3min";
    // A positive number that is no entry behaves differently from 0: 7 shows 1min, not the 3min of
    // an empty store.
    QTest::newRow("idle time not an entry") << "SystemIdleCheckMin"
                                            << "7" << 1 << "alertSystemIdleCombo_"
                                            << "1min";
    // Text that is not a number ends at the same entry as a stored 0.
    QTest::newRow("idle time not a number") << "SystemIdleCheckMin"
                                            << "soon" << 1 << "alertSystemIdleCombo_"
                                            << "3min";
    QTest::newRow("other animation") << "PushAnimation"
                                     << "5" << 1 << "animation2Button_"
                                     << "checked";
    // An unreadable flag counts as off, although the same box is checked when the key is absent.
    QTest::newRow("flag not a flag") << "MaintainLayout"
                                     << "maybe" << 0 << "layoutMaintainCheck_"
                                     << "unchecked";
    // The empty store shows this box unchecked, so "checked" can only come from reading "1" as
    // true.
    QTest::newRow("flag as a number") << "ShowExitRoom"
                                      << "1" << 3 << "roomShowExitCheck_"
                                      << "checked";
}

void PagesTest::oddStoredValues()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // Stored before the dialog opens, because page 0 is loaded by opening it.
    GetUserConfig()->Save_ConfigVal(QStringLiteral("MainConfig"), key, stored);
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    ShowTab(dialog.get(), tab);
    QCOMPARE(Shown(Control(dialog.get(), name)), shown);
    // Showing a fallback must not save it: with 15 stored the combo says "Not used", yet 15 has to
    // remain in the store.
    QCOMPARE(UserKeyOnDisk(QStringLiteral("MainConfig/") + key).toString(), stored);
}

void PagesTest::openingEveryPageWritesNothing()
{
    UserConfig* user = GetUserConfig();
    // These three values are shown as something else, as oddStoredValues proves. A page that saved
    // what it shows while loading would change them, and the comparison of the file bytes would
    // notice.
    user->Save_ConfigVal(QStringLiteral("MainConfig"), QStringLiteral("AutoLockTime"), 15);
    user->Save_ConfigVal(QStringLiteral("MainConfig"), QStringLiteral("SystemIdleCheckMin"), 0);
    user->Save_ConfigVal(QStringLiteral("MainConfig"), QStringLiteral("PushAnimation"), 5);
    user->SetGroupListSplitLeft(false);
    user->SetDownPathRouting(false);
    user->SetDownPathTarget(QDir::tempPath());
    // Start at log on is stored as on while no autostart entry is there. Opening the dialog must
    // not create the entry to match; the last check covers that.
    GetGlobalConfig()->WriteBool(QStringLiteral("Option"), QStringLiteral("AutoRunOnBoot"), true);
    // Taken after all the setup writes and before the dialog exists, so any difference comes from
    // the dialog.
    const QByteArray userBefore = UserFileBytes();
    const QByteArray globalBefore = GlobalFileBytes();
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    // Page 0 is current from the start, so it comes last: this also covers returning to a page
    // that has already loaded.
    for (int tab : {1, 2, 3, 4, 0})
        ShowTab(dialog.get(), tab);
    dialog->close();
    // Closed and destroyed before the files are compared, so a write made on closing or in a
    // destructor is caught too.
    dialog.reset();
    QCOMPARE(UserFileBytes(), userBefore);
    QCOMPARE(GlobalFileBytes(), globalBefore);
    QVERIFY(!QFile::exists(AutostartEntryPath(GetGlobalConfig()->applicationName())));
}

void PagesTest::pagesLoadOnceOnTheirFirstShow()
{
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    // Not shown yet: the Messages page has not read its (all but one true) values.
    QCOMPARE(Shown(Control(dialog.get(), QStringLiteral("chattQuickCheck_"))), QStringLiteral("unchecked"));
    ShowTab(dialog.get(), 3);
    QCOMPARE(Shown(Control(dialog.get(), QStringLiteral("chattQuickCheck_"))), QStringLiteral("checked"));
    // Changed elsewhere while the dialog is open: not shown when the tabs come back.
    GetUserConfig()->SetEnableQuickChat(false);
    // This key belongs to page 0, which loaded when the dialog opened, while the one above belongs
    // to page 3. Both pages are thus tested for keeping what they first read.
    GetUserConfig()->SetMaintainLayout(false);
    ShowTab(dialog.get(), 0);
    ShowTab(dialog.get(), 3);
    QCOMPARE(Shown(Control(dialog.get(), QStringLiteral("chattQuickCheck_"))), QStringLiteral("checked"));
    QCOMPARE(Shown(Control(dialog.get(), QStringLiteral("layoutMaintainCheck_"))), QStringLiteral("checked"));
    // A new dialog reads again.
    dialog = OpenDialog(&shell);
    // An unloaded page shows the box unchecked as well, so the tab must be shown first for the
    // next check to say anything about the stored false.
    ShowTab(dialog.get(), 3);
    QCOMPARE(Shown(Control(dialog.get(), QStringLiteral("chattQuickCheck_"))), QStringLiteral("unchecked"));
}

void PagesTest::tabsShowOnePageSizedToTheArea()
{
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    QVERIFY(dialog->TabButton(0)->isChecked());
    QCOMPARE(dialog->CurrentPage(), dialog->PageOf(0));
    // Exactly one page is visible at a time; right after opening it is page 0.
    for (int tab = 0; tab < 5; ++tab)
        QCOMPARE(dialog->PageOf(tab)->isVisible(), tab == 0);
    ShowTab(dialog.get(), 4);
    QCOMPARE(dialog->CurrentPage(), dialog->PageOf(4));
    QVERIFY(dialog->TabButton(4)->isChecked());
    QVERIFY(!dialog->PageOf(0)->isVisible());
    QWidget* area = dialog->findChild<QWidget*>(QStringLiteral("pageWidget_"));
    QCOMPARE(dialog->PageOf(4)->size(), area->size());
    // Page 0 is hidden now. Its size is kept to prove that resizing the area changes only the
    // current page.
    const QSize before = dialog->PageOf(0)->size();
    area->resize(500, 300);
    QCOMPARE(dialog->PageOf(4)->size(), QSize(500, 300));
    QCOMPARE(dialog->PageOf(0)->size(), before);
    // A page becoming current takes the area's size before it shows.
    ShowTab(dialog.get(), 0);
    QCOMPARE(dialog->PageOf(0)->size(), QSize(500, 300));
}

void PagesTest::escapeClosesTheDialog()
{
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    ShowTab(dialog.get(), 3);
    // The click stores false where the empty store counts as true. The last check then proves that
    // Escape closes the dialog without taking back a change already made.
    Use(Control(dialog.get(), QStringLiteral("previewImageCheck_")), QString());
    dialog->activateWindow();
    // The window has to be active before the key is sent, and activation is asynchronous, so the
    // test waits for it.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // The key goes to the page, not the dialog, so it must pass up from the page for the dialog to
    // close.
    QTest::keyClick(dialog->PageOf(3), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(UserKeyOnDisk(QStringLiteral("MainConfig/PreViewChattImage")).toString(), QStringLiteral("false"));
}

// In each row the expected state equals the empty-store state, since the refused write must leave
// the control as it was. A second control can be named in "other"; when it is empty, only the
// first is checked.
void PagesTest::failedWriteShowsTheStoredValue_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("otherShown");
    QTest::newRow("check box") << 0 << "layoutMaintainCheck_" << QString() << "checked" << QString() << QString();
    // Clicking one radio button unchecks its partner, so undoing has to put both back: right
    // unchecked and left checked.
    QTest::newRow("radio pair") << 0 << "groupListRightButton_" << QString() << "unchecked"
                                << "groupListLeftButton_"
                                << "checked";
    QTest::newRow("combo") << 1 << "alertSystemIdleCombo_"
                           << "10min"
                           << "3min" << QString() << QString();
    QTest::newRow("path choice") << 4 << "targetPathButton_" << QString() << "unchecked"
                                 << "downPathEdit_"
                                 << " (disabled)";
}

void PagesTest::failedWriteShowsTheStoredValue()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, pick);
    QFETCH(QString, shown);
    QFETCH(QString, other);
    QFETCH(QString, otherShown);
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    ShowTab(dialog.get(), tab);
    // A folder where the file should be: nothing can be written.
    const QString file = GetUserConfig()->fileName();
    // The order matters: the dialog has opened and the page has loaded its values by now, so only
    // the write from the click meets the folder.
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));
    Use(Control(dialog.get(), name), pick);
    // Removed before the checks, because a failing QCOMPARE leaves the function at once and the
    // folder would stay in the way of later tests.
    QVERIFY(QDir(file).removeRecursively());
    QCOMPARE(Shown(Control(dialog.get(), name)), shown);
    if (!other.isEmpty())
        QCOMPARE(Shown(Control(dialog.get(), other)), otherShown);
    QCOMPARE(shell->warnings.size(), 1);
    // Picking 10min normally tells the shell "idle 599". When the save fails, the new time must
    // not reach the shell either.
    QVERIFY(!shell->calls.contains(QStringLiteral("idle 599")));
}

void PagesTest::fullDiskWriteIsUndoneAndLaterWritesAreSaved()
{
    const QString file = GetUserConfig()->fileName();
    // Declared before the dialog, so it is destroyed after it and the small file system is there
    // for as long as the dialog lives.
    SmallDisk disk(QFileInfo(file).absolutePath());
    if (!disk.Error().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no small file system to fill: %0").arg(disk.Error())));
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    QWidget* box = Control(dialog.get(), QStringLiteral("layoutMaintainCheck_"));
    // The box goes from checked to unchecked and is saved, then stays unchecked when the full disk
    // refuses the next click, then becomes checked and is saved once space is free.
    Use(box, QString());
    QVERIFY(UserFileBytes().contains("MaintainLayout=false"));

    QVERIFY(disk.Fill());
    Use(box, QString());
    QCOMPARE(Shown(box), QStringLiteral("unchecked"));
    QCOMPARE(shell->warnings.size(), 1);
    QVERIFY(UserFileBytes().contains("MaintainLayout=false"));
    // The value held in memory has to be undone as well, or the program would act on a setting
    // that the file does not have.
    QVERIFY(!GetUserConfig()->GetMaintainLayout());

    // Once there is room again, a save is a save, though Qt still reports the earlier failure.
    QVERIFY(disk.Free());
    Use(box, QString());
    QCOMPARE(Shown(box), QStringLiteral("checked"));
    // The count is for the whole test, so 1 here means that the successful save added no warning.
    QCOMPARE(shell->warnings.size(), 1);
    QVERIFY(UserFileBytes().contains("MaintainLayout=true"));
}

void PagesTest::startAtLogOnWritesAndRemovesTheEntry()
{
    const QString entry = AutostartEntryPath(GetGlobalConfig()->applicationName());
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    QWidget* box = Control(dialog.get(), QStringLiteral("autoRunCheck_"));
    // An empty store shows this box checked even without an entry, so the first click turns the
    // setting off and only the second one writes the entry.
    Use(box, QString());
    QVERIFY(!QFile::exists(entry));
    Use(box, QString());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The key must start a line and its value must open with a quote, which keeps a program path
    // with spaces in one piece.
    QVERIFY(file.readAll().contains("\nExec=\""));
    QCOMPARE(GlobalKeyOnDisk(QStringLiteral("Option/AutoRunOnBoot")).toString(), QStringLiteral("true"));
}

void PagesTest::startAtLogOnThatCannotBeWrittenIsUndone()
{
    // Stored as off because an empty store shows the box checked; one click then means turning it
    // on, which is the step that needs the folder.
    GetGlobalConfig()->WriteBool(QStringLiteral("Option"), QStringLiteral("AutoRunOnBoot"), false);
    const QString folder = QFileInfo(AutostartEntryPath(GetGlobalConfig()->applicationName())).absolutePath();
    QDir(folder).removeRecursively();
    QFile blocker(folder); // a file where the autostart folder belongs
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    QWidget* box = Control(dialog.get(), QStringLiteral("autoRunCheck_"));
    QCOMPARE(Shown(box), QStringLiteral("unchecked"));
    Use(box, QString());
    // Cleared away before the checks, so that a failing one does not leave the blocking file
    // behind.
    QFile::remove(folder);
    QCOMPARE(Shown(box), QStringLiteral("unchecked"));
    QCOMPARE(shell->warnings.size(), 1);
    QCOMPARE(GlobalKeyOnDisk(QStringLiteral("Option/AutoRunOnBoot")).toString(), QStringLiteral("false"));
}

void PagesTest::autoLoginKeepsTheSessionToken()
{
    GetGlobalConfig()->SetId(QStringLiteral("demo"));
    // The session's token is set before the box is used: turning automatic login on has to store
    // this token, as no new sign-in takes place.
    Norvaneapi::SetRefreshToken(QStringLiteral("refresh-of-this-session"));
    FakeShell* shell = nullptr;
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    QWidget* box = Control(dialog.get(), QStringLiteral("autoLoginCheck_"));
    Use(box, QString());
    QCOMPARE(GetGlobalConfig()->GetToken(), QStringLiteral("refresh-of-this-session"));
    QVERIFY(GlobalKeyOnDisk(QStringLiteral("Option/Token")).isValid());
    // Turning automatic login off removes the token from the store but keeps the id.
    Use(box, QString());
    QVERIFY(!GlobalKeyOnDisk(QStringLiteral("Option/Token")).isValid());
    QCOMPARE(GetGlobalConfig()->GetId(), QStringLiteral("demo"));
    Norvaneapi::SetRefreshToken(QString());
}

void PagesTest::hotKeySwitchesWithoutTheHook_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("key");
    QTest::newRow("Pause twice") << 0 << "quickMainCheck_"
                                 << "quickMainNote_"
                                 << "MainConfig/EnableQuickMain";
    QTest::newRow("Caps Lock twice") << 3 << "chattQuickCheck_"
                                     << "chattQuickNote_"
                                     << "MainConfig/EnableQuickChat";
}

void PagesTest::hotKeySwitchesWithoutTheHook()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, note);
    QFETCH(QString, key);
    FakeShell* shell = nullptr;
    {
        // While the keys are watched the switch is offered as it is, with nothing beside it.
        auto dialog = OpenDialog(&shell);
        QVERIFY(dialog);
        ShowTab(dialog.get(), tab);
        QVERIFY(Control(dialog.get(), name)->isEnabled());
        // The note must not exist at all here, hidden or not, since Control would find a hidden
        // one.
        QVERIFY(!Control(dialog.get(), note));
    }
    Keys().available = false;
    QVERIFY(!KeyHook_Initialize(nullptr));
    // Runs on every way out, including the early return of a failed QVERIFY, so later tests find
    // the keys watched again. The dialog below is declared later and is therefore destroyed before
    // the hook is restored.
    auto restore = qScopeGuard([] {
        Keys().available = true;
        KeyHook_Initialize(nullptr);
    });
    auto dialog = OpenDialog(&shell);
    QVERIFY(dialog);
    ShowTab(dialog.get(), tab);
    QWidget* control = Control(dialog.get(), name);
    auto* said = qobject_cast<QLabel*>(Control(dialog.get(), note));
    QVERIFY(said);
    QVERIFY(said->isVisible());
    QCOMPARE(said->text(), QStringLiteral("not available on this desktop"));
    QVERIFY(!control->isEnabled());
    // A disabled widget ignores the click. The store was reset before this row, so the key can
    // exist only if the click was handled after all.
    Use(control, QString());
    QVERIFY(!UserKeyOnDisk(key).isValid());
}

QObject* NewPagesTest()
{
    // The object has no parent, so whoever calls this has to delete it.
    return new PagesTest;
}

#include "tst_pages.moc"
