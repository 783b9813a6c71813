/*
 * Runs MyCloudDlg against the loopback service. A test shows the dialog, acts on it through its
 * slots or a key event, waits until it is idle and then compares the tree, the folder path and the
 * requests the service recorded. The wait is needed because replies arrive through the event loop.
 * init resets the shared fixture first, so each test counts its requests from zero.
 */
#include "StorageWindowFixture.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/QSkinButton.h"
#include "storage/MyCloudDlg.h"
#include "storage/MyCloudTreeWidget.h"
#include "storage/MyCloudTreeWidgetItem.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTranslator>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Takes the first column in row order, so the comparisons check the sorting too.
QStringList Names(const MyCloudDlg& dialog)
{
    QStringList names;
    const MyCloudTreeWidget* tree = dialog.GetTree();
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        names << tree->topLevelItem(row)->text(0);
    return names;
}

// Keeps the event loop running until no request is out and the tree has left display state 1. It
// gives false after WaitMs, so callers wrap it in QVERIFY. When an action sent no request it can
// return at once.
bool WaitIdle(const MyCloudDlg& dialog)
{
    return QTest::qWaitFor([&] { return !dialog.IsBusy() && dialog.GetTree()->GetDisplayState() != 1; }, WaitMs);
}

// Leaves exactly the named rows selected. Names that are not in the tree are passed over, and an
// empty list clears the selection.
void Select(MyCloudDlg& dialog, const QStringList& names)
{
    MyCloudTreeWidget* tree = dialog.GetTree();
    tree->clearSelection();
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        tree->topLevelItem(row)->setSelected(names.contains(tree->topLevelItem(row)->text(0)));
}

// Gives an empty string when the query has no such key.
QString Query(const RecordedRequest& request, const char* key)
{
    return QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QLatin1String(key));
}

} // namespace

class TestMyCloudDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void browsesFolders();
    void attach_data();
    void attach();
    void sortingAndRefresh();
    void stashView();
    void samePageEndsListing();
    void columnsHoldTheirTexts_data();
    void columnsHoldTheirTexts();
};

// Qt Test calls this before each test function and again for each data row. The refresh gap is a
// static member that sortingAndRefresh sets to 0, so it has to be put back here.
void TestMyCloudDlg::init()
{
    Fixture().Reset();
    MyCloudDlg::RefreshGapMs = 1000;
}

// Walks from the root into a folder and back by both ways, the Backspace key and the path bar,
// checking the path length at each stop: 1 at the root, 2 inside a folder.
void TestMyCloudDlg::browsesFolders()
{
    MyCloudDlg dialog(nullptr, qint64(DemoTeam));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Norvane Demo - attach from cloud"));
    QVERIFY(Fixture().Requests("/storage/").isEmpty()); // nothing before the first show
    dialog.show();
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(Names(dialog), (QStringList{"Documents", "Pictures"}));
    const RecordedRequest first = Fixture().Requests("/storage/files/").last();
    // The 10 in the path is DemoTeam.
    QVERIFY(first.path.endsWith("/storage/files/10/100"));
    // The whole query is compared, which also shows that the root is asked for without a parent;
    // inside a folder the parent key carries that folder's id.
    QCOMPARE(QString::fromUtf8(first.query), QStringLiteral("order=name&reverse=0"));

    dialog.OnTreeItemDoubleClicked(dialog.GetTree()->topLevelItem(0), 0);
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(dialog.GetPath().size(), 2);
    QCOMPARE(Query(Fixture().Requests("/storage/files/").last(), "parent"), QStringLiteral("d-docs"));
    QCOMPARE(Names(dialog), (QStringList{"budget.xlsx", "plan.txt"}));
    SavePicture(&dialog, QStringLiteral("mycloud-folder"));
    // A file opens nothing; Backspace goes up, and at the root it does nothing.
    dialog.OnTreeItemDoubleClicked(dialog.GetTree()->topLevelItem(0), 0);
    QCOMPARE(dialog.GetPath().size(), 2);
    // The key goes to the tree, not to the dialog. sendEvent delivers it at once and does not take
    // ownership, so the same event on the stack can be sent twice.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(dialog.GetTree(), &backspace);
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(dialog.GetPath().size(), 1);
    QCOMPARE(Names(dialog), (QStringList{"Documents", "Pictures"}));
    QApplication::sendEvent(dialog.GetTree(), &backspace);
    QCOMPARE(dialog.GetPath().size(), 1);
    // The path bar's root entry leads back from a folder.
    dialog.OnTreeItemDoubleClicked(dialog.GetTree()->topLevelItem(1), 0);
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(Names(dialog), (QStringList{"logo.png"}));
    // The first path entry is the root, so one step leads back from any depth.
    dialog.NavigateTo(dialog.GetPath().first().folder);
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(dialog.GetPath().size(), 1);
    QCOMPARE(Names(dialog).size(), 2);
}

// The attached names are listed in sorted order because the test sorts what it receives. No folder
// is expected in either row, as the selection is made among the files inside Documents.
void TestMyCloudDlg::attach_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("attached");
    QTest::addColumn<bool>("folder");
    QTest::newRow("files") << QStringList{"plan.txt", "budget.xlsx"} << QStringList{"budget.xlsx", "plan.txt"} << false;
    QTest::newRow("nothing selected") << QStringList{} << QStringList{} << false;
}

// First the button opens a folder, then it attaches files from there and the dialog closes. Both
// steps run for each data row.
void TestMyCloudDlg::attach()
{
    QFETCH(QStringList, selected);
    QFETCH(QStringList, attached);
    QFETCH(bool, folder);
    // The dialog deletes itself on closing, and the QPointer then turns null, which is how the
    // last check sees that it is gone.
    QPointer<MyCloudDlg> dialog = new MyCloudDlg(nullptr, qint64(DemoTeam));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QVERIFY(WaitIdle(*dialog));
    // A folder in the selection: the button reads "open" and opens it, attaching nothing.
    Select(*dialog, {"Documents", "Pictures"});
    auto* button = dialog->findChild<QSkinButton*>(QStringLiteral("attachButton_"));
    QCOMPARE(button->text(), QStringLiteral("open"));
    QVector<file_info> dragged;
    bool folderSelected = false;
    dialog->GetSelectedFiles(dragged, folderSelected);
    QVERIFY(folderSelected);
    QVERIFY(dragged.isEmpty());
    QList<QVector<file_info>> attaches;
    // The signal passes its files by reference, so the lambda copies them into a list that is
    // still there after the dialog has been deleted.
    connect(dialog.data(), &MyCloudDlg::sig_cloudAttach, this, [&](QVector<file_info>& files) { attaches << files; });
    // Two folders are selected, and the path shows that Documents is the one opened.
    dialog->OnAttachButtonClicked();
    QVERIFY(WaitIdle(*dialog));
    QCOMPARE(attaches.count(), 0);
    QCOMPARE(dialog->GetPath().size(), 2);
    QCOMPARE(dialog->GetPath().last().folder.name, QStringLiteral("Documents"));

    Select(*dialog, selected);
    // With nothing selected the button is disabled, yet the slot is called directly below; it
    // still sends the signal once, with an empty list.
    QCOMPARE(button->isEnabled(), !selected.isEmpty());
    dragged.clear();
    folderSelected = folder;
    dialog->GetSelectedFiles(dragged, folderSelected);
    QCOMPARE(folderSelected, folder);
    QCOMPARE(dragged.size(), selected.size());
    dialog->OnAttachButtonClicked();
    QCOMPARE(attaches.count(), 1);
    QStringList names;
    for (const file_info& file : attaches.first())
        names << file.name;
    // Sorted so that the check does not depend on the order in which the selection is returned.
    names.sort();
    QCOMPARE(names, attached);
    // The deletion happens in the event loop, so the pointer is polled instead of being checked
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, WaitMs);
}

// Checks which order a header click leads to and when a reload is sent at all.
void TestMyCloudDlg::sortingAndRefresh()
{
    MyCloudDlg dialog(nullptr, qint64(DemoTeam));
    dialog.show();
    QVERIFY(WaitIdle(dialog));
    // Column 1 sorts by the created date, and the downward order goes to the service as reverse=1.
    dialog.OnHeaderSectionClicked(1, SkinSortDown);
    QCOMPARE(dialog.GetSortColumn(), 1);
    QCOMPARE(dialog.GetSortOrder(), SkinSortDown); // a date column starts newest first
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(QString::fromUtf8(Fixture().Requests("/storage/files/").last().query),
             QStringLiteral("order=created&reverse=1"));
    dialog.OnHeaderSectionClicked(1, SkinSortUp);
    QCOMPARE(dialog.GetSortOrder(), SkinSortUp);
    QVERIFY(WaitIdle(dialog));
    // Moving to another column does not take the arrow passed in: Down is given here and Up comes
    // out. A second click on the same column does follow the argument, as the step before this one
    // shows.
    dialog.OnHeaderSectionClicked(0, SkinSortDown);
    QCOMPARE(dialog.GetSortOrder(), SkinSortUp); // and names A to Z
    QVERIFY(WaitIdle(dialog));
    // F5 twice within the gap reloads once.
    const int before = Fixture().Requests("/storage/files/").size();
    dialog.OnRefresh();
    QVERIFY(WaitIdle(dialog));
    dialog.OnRefresh();
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(Fixture().Requests("/storage/files/").size(), before + 1);
    // While a page is out a header click reloads nothing and keeps the arrow.
    MyCloudDlg::RefreshGapMs = 0;
    dialog.OnRefresh();
    QVERIFY(dialog.IsBusy());
    dialog.OnHeaderSectionClicked(1, SkinSortDown);
    // Column 0 is left from the last accepted click.
    QCOMPARE(dialog.GetSortColumn(), 0);
    QVERIFY(WaitIdle(dialog));
}

// The stash is fetched from its own path with the same two numbers as the normal listing, and it
// replaces the root entry of the path.
void TestMyCloudDlg::stashView()
{
    MyCloudDlg dialog(nullptr, qint64(DemoTeam));
    dialog.show();
    QVERIFY(WaitIdle(dialog));
    dialog.OnStashView();
    QVERIFY(WaitIdle(dialog));
    QVERIFY(Fixture().Requests("/storage/stash/10/100").size() == 1);
    QCOMPARE(Names(dialog), (QStringList{"clip.mp4", "draft.txt"}));
    QCOMPARE(dialog.GetPath().first().folder.name, QStringLiteral("stash"));
    SavePicture(&dialog, QStringLiteral("mycloud-stash"));
}

void TestMyCloudDlg::samePageEndsListing()
{
    // Set before the dialog is shown, so that the first page already comes from it. The page is
    // full and the total is huge, so neither of them marks the end.
    Fixture().AnswerSamePage(QStringLiteral(".*/storage/files/.*"), MyCloudDlg::PageCount);
    MyCloudDlg dialog(nullptr, qint64(DemoTeam));
    dialog.show();
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(dialog.GetTree()->topLevelItemCount(), MyCloudDlg::PageCount);
    // The next page repeats the first: it adds nothing and ends the listing.
    dialog.OnTreeScrollEnd();
    QVERIFY(WaitIdle(dialog));
    QCOMPARE(Fixture().Requests("/storage/files/").size(), 2);
    dialog.OnTreeScrollEnd();
    // No wait is needed here: the listing has ended, so the scroll sends nothing and the count
    // stays at 2.
    QCOMPARE(Fixture().Requests("/storage/files/").size(), 2);
    QVERIFY(!dialog.IsBusy());
    QCOMPARE(dialog.GetTree()->topLevelItemCount(), MyCloudDlg::PageCount);
}

void TestMyCloudDlg::columnsHoldTheirTexts_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("source texts") << false;
    QTest::newRow("English") << true;
}

// Each date and size text of the listed folders and files ends before the next column begins, with
// room to spare; "Wednesday" is the widest weekday.
void TestMyCloudDlg::columnsHoldTheirTexts()
{
    QFETCH(bool, english);
    // Declared before the dialog, so it outlives it, and installed before the dialog is built, so
    // the texts are already English when they are made.
    QTranslator translation;
    if (english) {
        QVERIFY(translation.load(QStringLiteral(":/Norvane/Norvane_en.qm")));
        QCoreApplication::installTranslator(&translation);
    }
    MyCloudDlg dialog(nullptr, qint64(DemoTeam));
    dialog.show();
    QVERIFY(WaitIdle(dialog));
    MyCloudTreeWidget* tree = dialog.GetTree();
    // The texts that do not fit are collected, so one failure message can name them all.
    QStringList cut;
    const QFontMetrics metrics(tree->CellFont());
    const auto check = [&] {
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            for (int column : {1, 2}) {
                const QString text = tree->topLevelItem(row)->text(column);
                // A small margin is taken off the column. At a scale where it is 8 pixels, a
                // column of 120 leaves 112, and a text of 113 is reported.
                const int room = tree->header()->sectionSize(column) - ScaleByDpi(8);
                if (metrics.horizontalAdvance(text) > room)
                    cut << QStringLiteral("%1 in %2 px").arg(text).arg(room);
            }
        }
    };
    // Measures the folders at the root; the second call measures the files inside the first
    // folder.
    check();
    dialog.OnTreeItemDoubleClicked(tree->topLevelItem(0), 0);
    QVERIFY(WaitIdle(dialog));
    check();
    // English day names contain "day", so this shows that the translation was in use when the
    // widths were measured.
    if (english)
        QVERIFY(tree->topLevelItem(0)->text(1).contains(QStringLiteral("day")));
    QCoreApplication::removeTranslator(&translation);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
}

// The object has no parent; main keeps it in a unique_ptr for the length of its run.
QObject* NewMyCloudTest()
{
    return new TestMyCloudDlg;
}

#include "tst_myclouddlg.moc"
