/*
 * Tests MsgBox from outside, by what it shows, returns and puts on the clipboard. The static calls
 * do not return until the box is answered, so WhenBoxShows() gets its callback beforehand; the
 * callback reads the box, then clicks or closes it, and the results are compared once the call is
 * back. Other tests build a box on the stack and show it with ShowAndWait() or use it unshown.
 * Buttons() and Texts() turn a box into a list that can be compared. The clipboard and the
 * application font are shared between the tests.
 */
#include "TestRegistry.h"
#include "WidgetFixtures.h"

#include "BoxAnswerer.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/TextMeasure.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The box's buttons from left to right.
QList<QSkinButton*> Buttons(MsgBox* box)
{
    // The x positions mean something only after layout, so call this on a box that has been shown.
    // The search goes through all descendants without regard to visibility, so hidden buttons are
    // returned too.
    QList<QSkinButton*> buttons = box->findChildren<QSkinButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return buttons;
}

QStringList Texts(const QList<QSkinButton*>& buttons)
{
    QStringList texts;
    for (QSkinButton* b : buttons)
        texts.append(b->text());
    return texts;
}

} // namespace

class TestMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void questionWithTexts();
    void buttonGaps();
    void copyText();
    void width_data();
    void width();
    void blankAndTrimmedText();
    void plainTextOnly();
    void iconFallback();
    void centredOverParentWidget();
    void removeButton();
};

// A skip in initTestCase() makes Qt Test pass over the whole class, so the child started for the
// gallery does not run these tests.
void TestMsgBox::initTestCase()
{
    if (IsGalleryChild())
        QSKIP("gallery run");
}

// The answers are written as numbers to pin the values that callers receive. Esc or closing gives
// Cancel, 0x00400000, even when the box has no Cancel button.
void TestMsgBox::answers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("click"); // index of the button clicked, -1: Esc, -2: closed
    QTest::addColumn<int>("answer");
    QTest::newRow("Ok") << int(QMessageBox::Ok) << QStringList{"Ok"} << 0 << 0x400;
    QTest::newRow("Yes No, No") << int(QMessageBox::Yes | QMessageBox::No) << QStringList{"Yes", "No"} << 1 << 0x10000;
    QTest::newRow("Yes No, Yes") << int(QMessageBox::Yes | QMessageBox::No) << QStringList{"Yes", "No"} << 0 << 0x4000;
    QTest::newRow("Ok Cancel, Esc") << int(QMessageBox::Ok | QMessageBox::Cancel) << QStringList{"Ok", "Cancel"} << -1
                                    << 0x00400000;
    QTest::newRow("Ok, Esc") << int(QMessageBox::Ok) << QStringList{"Ok"} << -1 << 0x00400000;
    QTest::newRow("no buttons, closed") << 0 << QStringList{} << -2 << 0x00400000;
    // Save is shown with an empty text but still answers with its own value.
    QTest::newRow("Save") << int(QMessageBox::Save) << QStringList{""} << 0 << 0x800;
    // The buttons stand in rising order of their flag values, however they are combined: Ok 0x400,
    // No 0x10000, Close 0x200000, Apply 0x2000000. Index 3 is therefore Apply.
    QTest::newRow("rising order") << int(QMessageBox::Apply | QMessageBox::Ok | QMessageBox::Close | QMessageBox::No)
                                  << QStringList{"Ok", "No", "Close", "Apply"} << 3 << 0x02000000;
}

void TestMsgBox::answers()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);
    QFETCH(int, click);
    QFETCH(int, answer);
    QStringList shown;
    // Capturing locals by reference works because Information() returns only after the box is
    // done, while they are still alive.
    WhenBoxShows([&](MsgBox* box) {
        const QList<QSkinButton*> row = Buttons(box);
        shown = Texts(row);
        // Each branch has to end the box, or Information() would go on waiting. An index beyond
        // the row also ends in close(), so a missing button shows up as a failed comparison and
        // not as a hang.
        if (click >= 0 && click < row.size())
            QTest::mouseClick(row[click], Qt::LeftButton);
        else if (click == -1)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    const int result = MsgBox::Information(nullptr, QStringLiteral("Title"), QStringLiteral("Message"),
                                           QMessageBox::StandardButtons(buttons));
    QCOMPARE(shown, texts);
    QCOMPARE(result, answer);
}

void TestMsgBox::questionWithTexts()
{
    // Both buttons are tried: the first text answers as Yes, 0x4000, and the second as No,
    // 0x10000.
    for (int click : {0, 1}) {
        QStringList shown;
        WhenBoxShows([&](MsgBox* box) {
            shown = Texts(Buttons(box));
            QTest::mouseClick(Buttons(box)[click], Qt::LeftButton);
        });
        const int result =
            MsgBox::QuestionWithTexts(nullptr, QStringLiteral("Leave"), QStringLiteral("Leave the room?"),
                                      QStringLiteral("Leave"), QStringLiteral("Stay"));
        QCOMPARE(shown, (QStringList{"Leave", "Stay"}));
        QCOMPARE(result, click == 0 ? 0x4000 : 0x10000);
    }
}

void TestMsgBox::buttonGaps()
{
    MsgBox box(nullptr);
    box.SetText(QStringLiteral("Message"));
    box.AddButtons(QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(ShowAndWait(&box));
    const QList<QSkinButton*> row = Buttons(&box);
    QCOMPARE(row.size(), 2);
    QCOMPARE(row[1]->x() - (row[0]->x() + row[0]->width()), 4);
    QCOMPARE(row[0]->height(), 30);
    // Centred with the trailing gap.
    const int left = row[0]->x();
    // Each button is followed by a gap of 4, the last one too, and that gap counts as part of the
    // row. Two buttons of 80 in a width of 330 take 2 * 84 = 168, which leaves 81 on either side.
    // The tolerance of 1 allows for an odd remainder.
    const int right = row[1]->parentWidget()->width() - (row[1]->x() + row[1]->width() + 4);
    QVERIFY(qAbs(left - right) <= 1);
}

void TestMsgBox::copyText()
{
    // Emptied first, so that text left by another test cannot pass for a copy.
    QApplication::clipboard()->clear();
    WhenBoxShows([](MsgBox* box) {
        // A window's shortcuts answer only once it is active, which may come after it shows.
        const bool active = QTest::qWaitForWindowActive(box);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        box->close();
        // Checked after close(), because a failed QVERIFY leaves the lambda at once and the box
        // would stay open with Information() still waiting.
        QVERIFY(active);
    });
    // The %1 in the title must come through as it is, not be filled in as a placeholder, and the
    // message must lose its outer blanks and line break.
    MsgBox::Information(nullptr, QStringLiteral("Notice %1"), QStringLiteral("  The file was saved.\n"));
    const QString hyphens(27, QLatin1Char('-'));
    QCOMPARE(QApplication::clipboard()->text(),
             QStringList({hyphens, "Notice %1", hyphens, "The file was saved.", hyphens}).join('\n'));
}

void TestMsgBox::width_data()
{
    QTest::addColumn<int>("targetWidth"); // of the text's line at 10-point bold
    QTest::addColumn<bool>("wraps");
    QTest::newRow("100") << 100 << false;
    QTest::newRow("300") << 300 << false;
    QTest::newRow("480") << 480 << false;
    QTest::newRow("600") << 600 << true;
}

void TestMsgBox::width()
{
    QFETCH(int, targetWidth);
    QFETCH(bool, wraps);
    // A pinned font, so the measured widths do not depend on the machine's default.
    const QFont before = QApplication::font();
    QFont pinned(QStringLiteral("DejaVu Sans"));
    pinned.setPointSize(9);
    QApplication::setFont(pinned);
    QString text = QStringLiteral("word");
    // Adds words while the line still fits, so its width ends within one word of targetWidth. The
    // 600 row has to stay at 500 or more to be a wrapping case.
    while (TextRect(10, true, QRect(0, 0, 2000, 100), Qt::AlignCenter, text + QStringLiteral(" word")).width() <=
           targetWidth)
        text += QStringLiteral(" word");
    const int measured = TextRect(10, true, QRect(0, 0, 330, 215), Qt::AlignCenter, text).width();

    MsgBox box(nullptr);
    box.SetText(text);
    box.AddButtons(QMessageBox::Ok);
    // The text gets 60 pixels of room: a line of 300 gives a box of 360, while one of 100 gives
    // 160 and so falls back to 330.
    QVERIFY(ShowAndWait(&box));
    // Up to 500 pixels the line widens the box; a longer one keeps 330 and wraps.
    QCOMPARE(box.width(), measured < 500 ? qMax(330, measured + 60) : 330);
    // The height of the box under test, whether its text wraps or not. The one-word box it is
    // compared with has no button, so a button alone must not make a box taller.
    const int oneLine = box.height();
    MsgBox shortBox(nullptr);
    shortBox.SetText(QStringLiteral("word"));
    QVERIFY(ShowAndWait(&shortBox));
    QCOMPARE(oneLine > shortBox.height(), wraps);
    QApplication::setFont(before);
}

void TestMsgBox::blankAndTrimmedText()
{
    MsgBox blank(nullptr);
    blank.SetText(QStringLiteral(" \n\t "));
    QVERIFY(ShowAndWait(&blank));
    QCOMPARE(blank.size(), QSize(330, 215));

    MsgBox box(nullptr);
    box.SetText(QStringLiteral("first"));
    // A blank text must not replace the one set before, so "first" is still what gets copied.
    box.SetText(QStringLiteral("   "));
    box.setWindowTitle(QStringLiteral("T"));
    // Called directly, so the box need not be shown or active. The line breaks in the searched
    // strings prove that the text fills its line with no blanks around it.
    box.OnTextCopy();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\nfirst\n")));
    box.SetText(QStringLiteral("\n  second line  \n\n"));
    box.OnTextCopy();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\nsecond line\n")));
}

void TestMsgBox::plainTextOnly()
{
    MsgBox box(nullptr);
    box.setWindowTitle(QStringLiteral("T"));
    // Read as HTML, the tags would vanish and &amp; would turn into a plain ampersand; the copy
    // must hold both as typed.
    box.SetText(QStringLiteral("<b>bold</b> &amp; <img src=x>"));
    box.OnTextCopy();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("<b>bold</b> &amp; <img src=x>")));
}

void TestMsgBox::iconFallback()
{
    QPixmap magenta(36, 36);
    magenta.fill(QColor(255, 0, 255));
    const auto iconColour = [](MsgBox* box) {
        QWidget* strip = box->findChild<QWidget*>(QStringLiteral("iconWidget_"));
        // The middle of the icon: 36 pixels high with its top at 27, it has its centre at 27 + 18
        // = 45. The strip is looked up by object name, so that name must stay the same in MsgBox.
        return strip->grab().toImage().pixelColor(strip->width() / 2, 27 + 18);
    };
    QColor shown;
    WhenBoxShows([&](MsgBox* box) {
        shown = iconColour(box);
        box->close();
    });
    MsgBox::InformationWithIcon(nullptr, "T", "Text", QMessageBox::Ok, QMessageBox::NoButton, magenta);
    QCOMPARE(shown, QColor(255, 0, 255));
    WhenBoxShows([&](MsgBox* box) {
        shown = iconColour(box);
        box->close();
    });
    MsgBox::InformationWithIcon(nullptr, "T", "Text", QMessageBox::Ok, QMessageBox::NoButton, QPixmap());
    // The alert icon: the accent disc with its white mark.
    QVERIFY(shown == QColor(Qt::white) || shown.blue() > 200);
    // Magenta has a blue value of 255 and would pass the check above, so the first icon has to be
    // ruled out separately.
    QVERIFY(shown != QColor(255, 0, 255));
}

void TestMsgBox::centredOverParentWidget()
{
    QWidget window;
    window.setGeometry(100, 100, 800, 600);
    auto* child = new QWidget(&window);
    child->setGeometry(500, 300, 200, 100);
    QVERIFY(ShowAndWait(&window));
    MsgBox box(child);
    box.SetText(QStringLiteral("Centred"));
    QVERIFY(ShowAndWait(&box));
    // Half of the child's 200 by 100. With the window placed as asked, the child's centre is at
    // 700,450 and the window's at about 500,400, so a box centred over the window would fail.
    const QPoint centre = child->mapToGlobal(QPoint(0, 0)) + QPoint(100, 50);
    const QRect frame = box.geometry();
    QVERIFY2(qAbs(frame.center().x() - centre.x()) <= 1 && qAbs(frame.center().y() - centre.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(frame.center().x()).arg(frame.center().y())));
}

void TestMsgBox::removeButton()
{
    MsgBox box(nullptr);
    box.AddButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.RemoveButton(QMessageBox::No);
    box.RemoveButton(QMessageBox::Ok); // not there: nothing
    QVERIFY(ShowAndWait(&box));
    QList<QSkinButton*> row = Buttons(&box);
    // Buttons() returns hidden children as well, so whatever is not visible is dropped before
    // comparing.
    row.erase(std::remove_if(row.begin(), row.end(), [](QWidget* w) { return !w->isVisible(); }), row.end());
    QCOMPARE(Texts(row), (QStringList{"Yes", "Cancel"}));
    // Cancel has closed up to Yes: the gap is the usual 4, with no hole where No would stand.
    QCOMPARE(row[1]->x() - (row[0]->x() + row[0]->width()), 4);
}

NORVANE_REGISTER_TEST(TestMsgBox);
#include "tst_msgbox.moc"
