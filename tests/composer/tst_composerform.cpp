/*
 * Opens the new-post dialog holding one writable group and checks the laid-out result: what the
 * group combo shows, and whether two captions fit their space. Each test goes through Open, which
 * waits for the window to be exposed, so the sizes read afterwards are those of a shown dialog.
 * composer_ carries the dialog from Open to cleanup, which closes it and waits until it is gone
 * before another test or data row begins.
 */
#include "ComposerTests.h"

#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinToggleButton.h"
#include "directory/TeamComboBox.h"
#include "feed/composer/AddNewFeedDlg.h"

#include <QPointer>
#include <QtTest>

namespace {

constexpr qulonglong kTeam = 10;
constexpr qulonglong kGroup = 501;
const QColor kDialogFill(240, 240, 240);

feedgroups_info Group()
{
    feedgroups_info group;
    group.team = kTeam;
    group.feedgroup = kGroup;
    group.groupname = QStringLiteral("Desktop client");
    group.writable = true;
    return group;
}

// True when any pixel of the area differs from the dialog's own fill.
bool PaintsOverTheFill(const QImage& image, const QRect& area)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive bounds. An empty area gives false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != kDialogFill)
                return true;
    return false;
}

} // namespace

// The composer's form as the program opens it: what shows and where.
class TestComposerForm : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void groupComboShows_data();
    void groupComboShows();
    void clearStyleTextFits();
    void forcingPushLabelFitsBeforePost();

private:
    // The program's open sequence of a new post.
    void Open(qulonglong select);

    QPointer<AddNewFeedDlg> composer_;
};

void TestComposerForm::cleanup()
{
    if (composer_)
        composer_->Close();
    // WA_DeleteOnClose, set in Open, deletes through the event loop, so this keeps processing
    // events until the QPointer turns null.
    QTRY_VERIFY(!composer_);
}

void TestComposerForm::Open(qulonglong select)
{
    composer_ = new AddNewFeedDlg(nullptr);
    composer_->setAttribute(Qt::WA_DeleteOnClose);
    composer_->InitFeedMode(AddNewFeedDlg::NewFeedMode);
    composer_->SetFeedGroupList({Group()}, select);
    composer_->show();
    QVERIFY(QTest::qWaitForWindowExposed(composer_));
}

void TestComposerForm::groupComboShows_data()
{
    QTest::addColumn<qulonglong>("select");
    QTest::addColumn<QString>("current");
    // The cast matters: a value must have exactly its column's type, and a bare 0 would be an int.
    // Id 0 matches no group, so the prompt stays current.
    QTest::newRow("nothing preselected") << qulonglong(0) << QStringLiteral("Select group.");
    QTest::newRow("a group preselected") << kGroup << QStringLiteral("Desktop client");
}

void TestComposerForm::groupComboShows()
{
    QFETCH(qulonglong, select);
    QFETCH(QString, current);
    Open(select);
    TeamComboBox* combo = composer_->GetGroupCombo();
    QVERIFY(combo->isVisible());
    // Row 0 is the "Select group." prompt, so the single group sits at index 1.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QStringLiteral("Desktop client"));
    QCOMPARE(combo->currentText(), current);
    QCOMPARE(combo->height(), 30);
    QVERIFY(combo->width() > composer_->width() / 2);
    // The closed face is painted, not left as the dialog's grey.
    const QImage shot = composer_->grab().toImage();
    QVERIFY(PaintsOverTheFill(shot, combo->geometry()));
}

void TestComposerForm::clearStyleTextFits()
{
    Open(kGroup);
    auto* clear = composer_->findChild<QSkinButton*>(QStringLiteral("clearButton_"));
    QVERIFY(clear);
    QFont font = clear->font();
    // The caption is measured at the button's own pointSize, not at the size its font() reports.
    font.setPointSize(clear->pointSize);
    const int needed = QFontMetrics(font).horizontalAdvance(clear->text());
    QVERIFY2(clear->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(clear->width()).arg(needed)));
}

void TestComposerForm::forcingPushLabelFitsBeforePost()
{
    Open(kGroup);
    const QRect toggle = composer_->findChild<QSkinToggleButton*>(QStringLiteral("forcingPushButton_"))->geometry();
    const QRect post = composer_->GetWriteButton()->geometry();
    const QRect label = composer_->GetForcingPushLabelRect();
    QFont font = composer_->font();
    font.setPointSize(9);
    QVERIFY(label.width() >= QFontMetrics(font).horizontalAdvance(QStringLiteral("Forcing Push")));
    // right() is the last column inside a rectangle: a toggle at 10 with width 20 ends at 29, so a
    // label starting at 30 passes.
    QVERIFY(label.left() > toggle.right());
    QVERIFY2(label.right() < post.left(),
             qPrintable(QStringLiteral("label ends at %1, Post starts at %2").arg(label.right()).arg(post.left())));
}

QObject* NewComposerFormTest()
{
    return new TestComposerForm;
}

#include "tst_composerform.moc"
