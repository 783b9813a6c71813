/*
 * Exercises the member picker with its department tree, search box and list of chosen members.
 * Checking a member in the tree adds a row to the chosen list, and a click on a row's remove mark
 * travels back and unchecks the tree, so many tests change one side and read the other. The search
 * tests type into the edit and look at the hit list, and others end the picker and compare its
 * result code. Some build a bare list to measure rows and try lookups without a tree. The service
 * and the pool are shared, so init() resets and refills them first.
 */
#include "FeedGroupsFixture.h"

#include "chat/QuickChatListWidget.h"
#include "common/widgets/QSkinButton.h"
#include "directory/DepartmentDlg.h"
#include "directory/DepartmentTree.h"
#include "directory/JoinList.h"
#include "directory/JoinListItemDelegate.h"
#include "directory/JoinOtherDlg.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QVector<quint64> ChosenUsers(const JoinOtherDlg& picker)
{
    return picker.ChosenUserIndexes();
}

// Null when the tree has no row for the member, which is how a test shows that somebody is left
// out.
QTreeWidgetItem* Member(JoinOtherDlg& picker, quint64 user)
{
    return picker.Tree()->FindUserItem(DemoTeam, user);
}

QTreeWidgetItem* SalesRow(JoinOtherDlg& picker)
{
    return picker.Tree()->FindDepartmentItem(DemoTeam, Sales);
}

// A picker over the demo team, shown (the first show loads the tree).
std::unique_ptr<JoinOtherDlg> OpenPicker()
{
    // The caller owns the picker, which is shown without exec(), so the test keeps control and can
    // read each change at once. Tests about the result code of exec() build their own picker.
    auto picker = std::make_unique<JoinOtherDlg>(DemoTeam, nullptr);
    picker->show();
    return picker;
}

// Leaves the tree items empty, so such a record can fill a list that has no tree behind it.
JoinItemData Record(quint64 user, const QString& name, const QString& subText, int showSubText)
{
    JoinItemData data;
    data.user = user;
    data.name = name;
    data.subText = subText;
    data.showSubText = showSubText;
    // The source tells the picker which rows are its own; it takes out only those when their
    // remove mark is clicked.
    data.source = JoinItemData::FromPicker;
    return data;
}

} // namespace

class PickerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void checkingDepartmentAddsEachMemberOnce();
    void uncheckingAnyAppearanceTakesMemberOut();
    void removeMarkUnchecksTree();
    void selectModes_data();
    void selectModes();
    void cancelAnswersCancel();
    void searchListHeight_data();
    void searchListHeight();
    void emptiedSearchHidesHits();
    void returnRevealsHitUnchecked();
    void searchBoxDiesBeforeItsWidgets();
    void escapeClearsSearchFirst();
    void chosenListGeometry_data();
    void chosenListGeometry();
    void chosenListLookups();
    void clickOnRemoveMarkOnly();
    void picture();
};

void PickerTest::init()
{
    Service().reset();
    FillPool({DemoTeam, OtherTeam});
}

// Only the picker's team is offered, and the signed-in member never becomes a row.
void PickerTest::checkingDepartmentAddsEachMemberOnce()
{
    auto picker = OpenPicker();
    // init() puts both teams in the pool, so the missing one was filtered out by the picker and
    // not just never loaded.
    QVERIFY(!picker->Tree()->FindTeamItem(OtherTeam));
    QVERIFY(!Member(*picker, Me));
    QVERIFY(SalesRow(*picker));
    // Checking the department stands for checking each member under it. The rows are added during
    // the call, so no wait is needed.
    SalesRow(*picker)->setCheckState(0, Qt::Checked);
    QCOMPARE(ChosenUsers(*picker).size(), 3);
    QVERIFY(!ChosenUsers(*picker).contains(Me));
    // The expected order is read from the department's children, so the test holds however the
    // tree sorts them.
    QVector<quint64> treeOrder;
    for (int i = 0; i < SalesRow(*picker)->childCount(); ++i)
        treeOrder.append(DepartmentTreeItem::DataOf(SalesRow(*picker)->child(i))->index);
    QCOMPARE(ChosenUsers(*picker), treeOrder);
    const JoinItemData first = picker->GetChosenUsers().first();
    QCOMPARE(first.subText, QStringLiteral("Sales"));
    QCOMPARE(first.source, int(JoinItemData::FromPicker));
    QCOMPARE(first.showSubText, 1);
    QVERIFY(!first.isSelf);
}

// A member shown twice (department and favourites) is one row; unchecking either appearance takes
// the row out and unchecks the other.
void PickerTest::uncheckingAnyAppearanceTakesMemberOut()
{
    auto picker = OpenPicker();
    TreeItemData favorite;
    favorite.type = TreeItemData::UserRow;
    favorite.team = DemoTeam;
    // This member is also in Sales, which gives one person two rows in the tree.
    favorite.index = 1002;
    favorite.name = QStringLiteral("Mina Park");
    picker->Tree()->SetFavorites({favorite});
    DepartmentTreeItem* root = picker->Tree()->GetFavoritesRoot();
    QVERIFY(root && root->childCount() == 1);
    QTreeWidgetItem* inFavorites = root->child(0);
    QTreeWidgetItem* inSales = Member(*picker, 1002);

    inSales->setCheckState(0, Qt::Checked);
    // The second check on the same person must not add a second row: after 1002, 1002 and 1003 the
    // list holds 1002 and 1003.
    inFavorites->setCheckState(0, Qt::Checked);
    Member(*picker, 1003)->setCheckState(0, Qt::Checked);
    QCOMPARE(ChosenUsers(*picker), (QVector<quint64>{1002, 1003}));
    // The chosen row remembers both tree rows. That link lets unchecking one of them reach the
    // other.
    const QVector<QTreeWidgetItem*> appearances = picker->GetChosenUsers().first().treeItems;
    QVERIFY(appearances.contains(inSales) && appearances.contains(inFavorites));

    inFavorites->setCheckState(0, Qt::Unchecked);
    QCOMPARE(ChosenUsers(*picker), QVector<quint64>{1003});
    QCOMPARE(inSales->checkState(0), Qt::Unchecked);
}

void PickerTest::removeMarkUnchecksTree()
{
    auto picker = OpenPicker();
    SalesRow(*picker)->setCheckState(0, Qt::Checked);
    JoinList* list = picker->ChosenList();
    // The index is copied before the signal, because the row it is read from does not survive it.
    const quint64 removed = list->Row(1)->data.user;
    // The signal is emitted by hand, so this covers the picker's reaction alone;
    // clickOnRemoveMarkOnly() covers the mouse.
    emit list->sig_XRectClicked(list->Row(1));
    QCOMPARE(ChosenUsers(*picker).size(), 2);
    QVERIFY(!ChosenUsers(*picker).contains(removed));
    QCOMPARE(Member(*picker, removed)->checkState(0), Qt::Unchecked);
    // Two of three members are still checked, so the department shows the state in between.
    QCOMPARE(SalesRow(*picker)->checkState(0), Qt::PartiallyChecked);

    // Rows another list made stay.
    JoinItemData other = Record(1004, QStringLiteral("Lena Vogt"), QString(), 1);
    other.source = JoinItemData::FromCreateDialog;
    const int before = list->count();
    // AddRow() runs before the signal goes out, so the extra row in the count is the new one,
    // still there after its remove mark was reported.
    emit list->sig_XRectClicked(list->AddRow(other));
    QCOMPARE(list->count(), before + 1);
}

void PickerTest::selectModes_data()
{
    QTest::addColumn<bool>("emitJoinUsers");
    QTest::addColumn<bool>("choose");
    QTest::newRow("closing, nobody chosen") << false << false;
    QTest::newRow("closing, two chosen") << false << true;
    QTest::newRow("signalling, nobody chosen") << true << false;
    QTest::newRow("signalling, two chosen") << true << true;
}

// "Select" ends the picker with Ok, or hands the indexes over and stays open until the owner says done.
void PickerTest::selectModes()
{
    QFETCH(bool, emitJoinUsers);
    QFETCH(bool, choose);
    JoinOtherDlg picker(DemoTeam, nullptr);
    picker.SetEmitJoinUsers(emitJoinUsers);
    // The 99 is a marker no picker would hand over. It tells a signal that never came from one
    // that came with an empty list.
    QVector<quint64> handed{99};
    QWidget* from = nullptr;
    connect(&picker, &JoinOtherDlg::sig_JoinUsers, this, [&](QVector<quint64>& users, QWidget* widget) {
        handed = users;
        from = widget;
    });
    int result = -1;
    // exec() blocks until the picker ends, so the clicks are queued first and run once its event
    // loop has started. By then the picker has been shown and its tree is loaded, so Member()
    // finds its rows.
    QTimer::singleShot(0, &picker, [&] {
        if (choose) {
            Member(picker, 1003)->setCheckState(0, Qt::Checked);
            Member(picker, 1004)->setCheckState(0, Qt::Checked);
        }
        // The button is found by its object name, so renaming it in the picker makes this lookup
        // return null.
        picker.findChild<QSkinButton*>(QStringLiteral("okButton_"))->click();
        if (emitJoinUsers) {
            QVERIFY(picker.isVisible());
            // In signalling mode Select does not end exec(). The owner's answer does, and its
            // value becomes the result.
            emit picker.sig_Done(QMessageBox::Ok);
        }
    });
    result = picker.exec();
    // Both modes end with the same code, even when nobody was chosen.
    QCOMPARE(result, int(QMessageBox::Ok));
    const QVector<quint64> expected = choose ? QVector<quint64>{1003, 1004} : QVector<quint64>{};
    QCOMPARE(ChosenUsers(picker), expected);
    if (emitJoinUsers) {
        QCOMPARE(handed, expected);
        QCOMPARE(from, &picker);
    } else {
        // In closing mode the signal must not be sent, so the marker is untouched.
        QCOMPARE(handed, QVector<quint64>{99});
    }
}

void PickerTest::cancelAnswersCancel()
{
    JoinOtherDlg picker(DemoTeam, nullptr);
    QTimer::singleShot(0, &picker, [&] { picker.findChild<QSkinButton*>(QStringLiteral("cancelButton_"))->click(); });
    // The Cancel button answers with the message box code, while Escape ends the picker with
    // QDialog::Rejected, as escapeClearsSearchFirst() checks.
    QCOMPARE(picker.exec(), int(QMessageBox::Cancel));
}

void PickerTest::searchListHeight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    // The height is 80 pixels a row plus 4: 4 rows give 324, 2 give 164 and 1 gives 84.
    QTest::addColumn<int>("height");
    // Hits of "a": Sales, then Mina Park, Arun Rao, Lena Vogt.
    QTest::newRow("four hits") << "a" << 4 << 324;
    // The search ignores case and looks inside names: "ar" is found in Park and in Arun, but not
    // in Sales or Lena Vogt.
    QTest::newRow("two hits") << "ar" << 2 << 164;
    QTest::newRow("one hit") << "lena" << 1 << 84;
}

void PickerTest::searchListHeight()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(int, height);
    auto picker = OpenPicker();
    picker->SearchEdit()->setText(text);
    QuickChatListWidget* hits = picker->HitList();
    QVERIFY(hits->isVisible());
    QCOMPARE(hits->count(), rows);
    QCOMPARE(hits->height(), height);
    // The first hit is selected from the start, so Return can act without an arrow key.
    QCOMPARE(hits->currentRow(), 0);
    QCOMPARE(hits->width(), picker->SearchEdit()->width());
}

// Deleting the last character hides the hits without clearing them; no match hides them too.
void PickerTest::emptiedSearchHidesHits()
{
    auto picker = OpenPicker();
    QuickChatListWidget* hits = picker->HitList();
    picker->SearchEdit()->setText(QStringLiteral("m"));
    QVERIFY(hits->isVisible());
    const int count = hits->count();
    picker->SearchEdit()->clear();
    QVERIFY(!hits->isVisible());
    // The rows are only hidden, so visibility, and not the count, tells whether hits are on offer.
    QCOMPARE(hits->count(), count);
    picker->SearchEdit()->setText(QStringLiteral("zzzz"));
    QVERIFY(!hits->isVisible());
}

// The shared search box must not outlive the widgets it filters: a shown directory window that is
// deleted hides its search box while the box's filter still listens.
void PickerTest::searchBoxDiesBeforeItsWidgets()
{
    QWidget host;
    host.resize(300, 400);
    auto* directory = new DepartmentDlg(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    directory->SearchEdit()->setText(QStringLiteral("mi"));
    // The window goes while its hits are open and before its parent, which is the moment the order
    // of destruction matters. Nothing is compared afterwards: the test passes if both deletions
    // run through.
    delete directory;
    auto picker = OpenPicker();
    picker->SearchEdit()->setText(QStringLiteral("mi"));
    // The same is tried with the picker, again with text in the search box.
    picker.reset();
}

void PickerTest::escapeClearsSearchFirst()
{
    auto picker = OpenPicker();
    picker->SearchEdit()->setText(QStringLiteral("mi"));
    // The first Escape is used up by the filled search box; only with the box empty does the key
    // reach the picker and close it.
    QTest::keyClick(picker->SearchEdit(), Qt::Key_Escape);
    QVERIFY(picker->SearchEdit()->text().isEmpty());
    QVERIFY(picker->isVisible());
    QTest::keyClick(picker->SearchEdit(), Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    QCOMPARE(picker->result(), int(QDialog::Rejected));
}

// Return on the one selected hit makes its tree row current; it does not choose the member.
void PickerTest::returnRevealsHitUnchecked()
{
    auto picker = OpenPicker();
    picker->SearchEdit()->setText(QStringLiteral("lena"));
    QVERIFY(picker->HitList()->isVisible());
    // The key goes to the edit, which keeps the focus while the hits are open, and acts on the
    // selected hit.
    QTest::keyClick(picker->SearchEdit(), Qt::Key_Return);
    QVERIFY(!picker->HitList()->isVisible());
    QCOMPARE(picker->Tree()->currentItem(), Member(*picker, 1004));
    QCOMPARE(Member(*picker, 1004)->checkState(0), Qt::Unchecked);
    QVERIFY(ChosenUsers(*picker).isEmpty());
}

void PickerTest::chosenListGeometry_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVector<int>>("heights");
    QTest::newRow("one row") << 1 << QVector<int>{45};
    // The frame itself is 30 pixels high and the insets make up the rest: 10 + 30 + 5 = 45 for the
    // first row, 30 + 5 = 35 for a middle one, 30 + 10 = 40 for the last. A single row is first
    // and last at once and gets 45, not 50.
    QTest::newRow("three rows") << 3 << QVector<int>{45, 35, 40};
}

// 10 pixels above the first row and below the last, 5 between rows.
void PickerTest::chosenListGeometry()
{
    QFETCH(int, rows);
    QFETCH(QVector<int>, heights);
    JoinList list;
    list.resize(280, 300);
    for (int i = 0; i < rows; ++i)
        list.AddRow(Record(1002 + i, QStringLiteral("Member %1").arg(i), QStringLiteral("Sales"), 1));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (int i = 0; i < rows; ++i) {
        const QRect row = list.visualItemRect(list.item(i));
        QCOMPARE(row.height(), heights[i]);
        const QRect frame = list.Delegate()->ItemFrameRect(list.model()->index(i, 0));
        const int top = i == 0 ? 10 : 0;
        const int bottom = i != 0 && i == rows - 1 ? 10 : 5; // the first row's insets win
        QCOMPARE(frame.top() - row.top(), top);
        QCOMPARE(row.bottom() - frame.bottom(), bottom);
        QCOMPARE(frame.left() - row.left(), 10);
    }
    // An index that names no row must give a null rectangle instead of the frame of some row.
    QVERIFY(list.Delegate()->ItemFrameRect(QModelIndex()).isNull());
}

void PickerTest::chosenListLookups()
{
    JoinList list;
    // This item belongs to no tree widget, so the test deletes it itself; the list only keeps the
    // pointer to look it up.
    auto* tree = new QTreeWidgetItem;
    JoinItemData first = Record(1002, QStringLiteral("First"), QString(), 1);
    first.treeItems = {tree};
    JoinListItem* a = list.AddRow(first);
    // The list itself accepts the same user twice, and lookups answer with the first row. Keeping
    // one row for each member is the picker's work.
    list.AddRow(Record(1002, QStringLiteral("Second"), QString(), 1));
    QCOMPARE(list.FindUserItem(1002), a);
    QCOMPARE(list.IndexFromUser(1002).row(), 0);
    QVERIFY(!list.FindUserItem(7));
    QVERIFY(!list.IndexFromUser(7).isValid());
    QCOMPARE(list.IndexFromTreeItem(tree).row(), 0);
    // The second row has no tree item at all, and a null pointer must still not match it.
    QVERIFY(!list.IndexFromTreeItem(nullptr).isValid());
    QCOMPARE(a->text(), QStringLiteral("First"));
    delete tree;
}

// A click reports a row only when it lands on the row's remove mark.
void PickerTest::clickOnRemoveMarkOnly()
{
    JoinList list;
    list.resize(280, 200);
    list.AddRow(Record(1002, QStringLiteral("Mina Park"), QStringLiteral("Sales"), 1));
    list.AddRow(Record(1003, QStringLiteral("Arun Rao"), QStringLiteral("Sales"), 0));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVector<JoinListItem*> clicks;
    connect(&list, &JoinList::sig_XRectClicked, this, [&clicks](JoinListItem* item) { clicks.append(item); });
    const QModelIndex second = list.model()->index(1, 0);
    // Moves the real cursor and sends the event to the same point, so the click lands there
    // whether a handler reads the event or the cursor.
    const auto click = [&list](const QPoint& at) {
        QCursor::setPos(list.viewport()->mapToGlobal(at));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    // The picture lies in the same row as the mark, so silence here shows that the hit area is the
    // mark and not the whole row.
    click(list.Delegate()->PictureRect(second).center());
    QCOMPARE(clicks.size(), 0);
    click(list.Delegate()->RemoveMarkRect(second).center());
    QCOMPARE(clicks.size(), 1);
    // Two rows are present, so this also proves that the reported row is the one clicked and not
    // simply the first.
    QCOMPARE(clicks.first(), list.Row(1));
}

void PickerTest::picture()
{
    auto picker = OpenPicker();
    picker->setWindowTitle(QStringLiteral("Group Member Invite"));
    picker->Tree()->expandAll();
    Member(*picker, 1002)->setCheckState(0, Qt::Checked);
    Member(*picker, 1004)->setCheckState(0, Qt::Checked);
    // The picker must be on screen before it is grabbed, or the picture could miss parts not yet
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
    QVERIFY(SavePicture(picker.get(), QStringLiteral("member-picker.png")));
    // The second picture shows the hits open over the tree, with the two chosen members still
    // listed.
    picker->SearchEdit()->setText(QStringLiteral("a"));
    QVERIFY(SavePicture(picker.get(), QStringLiteral("member-picker-search.png")));
}

// Gives other code a way to create the test, whose class is defined in this source file; the
// caller owns the result.
QObject* NewPickerTest()
{
    return new PickerTest;
}

#include "tst_picker.moc"
