/*
 * Checks the skinned check box, radio button, colour button, combo box with its item delegate, and
 * table header, plus picture loading through LoadPixmapRect. Painted state is read by grabbing a
 * widget and sampling pixels chosen to show the frame, the swatch or the border. Sizes and
 * rectangles need no visible window and are compared directly. The header tests send mouse events
 * through a HeaderTable and record the clicked signal with a spy; the click cycle hands the
 * reported order back through SetSortOrder, because the next click builds on it.
 */
#include "TestRegistry.h"
#include "WidgetFixtures.h"

#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinCheckButton.h"
#include "common/widgets/QSkinColorButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "common/widgets/QSkinComboItemDelegate.h"
#include "common/widgets/QSkinHeaderView.h"
#include "common/widgets/QSkinRadioButton.h"

#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QTableView>
#include <QtTest>

namespace {

// The centre of the style's indicator rectangle of a check box or radio button.
QPoint IndicatorCentre(QAbstractButton* button, QStyle::SubElement element)
{
    // initFrom copies the button's rectangle and state, from which the style places the indicator,
    // so the button must have its final size before this call.
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(element, &option, button).center();
}

// A table with a skinned header over three columns "Name", "Size", "Date"; Size and Date sortable.
struct HeaderTable
{
    // Declared before the view, so the view is destroyed first and does not outlive its model.
    QStandardItemModel model{2, 3};
    QTableView view;
    // The view takes ownership through setHorizontalHeader, so it is not deleted here.
    QSkinHeaderView* header = new QSkinHeaderView(Qt::Horizontal);
    explicit HeaderTable(bool sortable = true)
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date")});
        view.setHorizontalHeader(header);
        view.setModel(&model);
        view.resize(400, 200);
        // Sections exist only once the model is set, so the resizing has to follow setModel.
        for (int column = 0; column < 3; ++column)
            header->resizeSection(column, 100);
        if (sortable) {
            // The keys of sortOrders mark the sortable columns; SkinSortNone means sortable but
            // not sorted at present. Column 0 gets no key, so clicks on it are not reported.
            header->sortOrders.insert(1, SkinSortNone);
            header->sortOrders.insert(2, SkinSortNone);
        }
    }
    QPoint SectionPoint(int column, int dx = 0) const
    {
        // 50 is half of the 100-pixel section width set above, and 10 lies within the header's
        // height. Column 1 with dx = -20 gives x = 100 + 50 - 20 = 130.
        return QPoint(header->sectionViewportPosition(column) + 50 + dx, 10);
    }
};

} // namespace

// Several tests depend on defaults set by the widgets' constructors, such as the indicator strips,
// the combo box's delegate and the header height, so changing a default means changing the numbers
// here.
class TestSkinControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void doubleSizeSkins_data();
    void doubleSizeSkins();
    void indicatorStripFrames();
    void indicatorFrames_data();
    void indicatorFrames();
    void indicatorFiles();
    void colourButton();
    void comboPainting();
    void comboRowHeight_data();
    void comboRowHeight();
    void comboDelegateNeedsCombo();
    void headerClickCycle();
    void headerClickSlop_data();
    void headerClickSlop();
    void headerSetSortOrder();
    void headerCursor();
    void headerHeight();
};

void TestSkinControls::initTestCase()
{
    // Skipping here keeps the remaining tests of the class from running as well.
    if (IsGalleryChild())
        QSKIP("gallery run");
}

void TestSkinControls::doubleSizeSkins_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("part");
    QTest::addColumn<QSize>("size");
    const QString check = QStringLiteral(":/Norvane/image/btn_check.png");
    const QString arrows = QStringLiteral(":/Norvane/image/icon_sort_down_up.png");
    const QString arrowDropDown = QStringLiteral(":/Norvane/image/icon_dropbox.png");
    // A default QRect has x, y, width and height 0, which asks for the whole picture.
    QTest::newRow("1.0") << 1.0f << check << QRect() << QSize(55, 13);
    QTest::newRow("2.0 from the @2x picture") << 2.0f << check << QRect() << QSize(107, 26);
    // The 107x26 picture is scaled by 1.5 / 2 = 0.75: 107 * 0.75 = 80.25 and 26 * 0.75 = 19.5,
    // both cut down to whole pixels.
    QTest::newRow("1.5 from the @2x picture") << 1.5f << check << QRect() << QSize(80, 19);
    // The part doubles to 24x24 at (16, 0); the expected result has the full 24 rows but only 14
    // columns.
    QTest::newRow("2.0 part at doubled coordinates") << 2.0f << arrows << QRect(8, 0, 12, 12) << QSize(14, 24);
    QTest::newRow("2.0 without an @2x picture") << 2.0f << arrowDropDown << QRect() << QSize(26, 26);
}

void TestSkinControls::doubleSizeSkins()
{
    QFETCH(float, factor);
    QFETCH(QString, path);
    QFETCH(QRect, part);
    QFETCH(QSize, size);
    // Must precede the load, whose result depends on the factor in force.
    ScopedDpiFactor dpi(factor);
    const QPixmap pixmap = LoadPixmapRect(path, part.x(), part.y(), part.width(), part.height());
    QCOMPARE(pixmap.size(), size);
    // A ratio of 2 would make Qt draw the pixmap at half its pixel size, so the size checked above
    // would not be the size drawn.
    QCOMPARE(pixmap.devicePixelRatio(), 1.0);
}

void TestSkinControls::indicatorStripFrames()
{
    QSkinCheckButton check;
    QSkinRadioButton radio;
    const QVector<QRect> expected{QRect(0, 0, 13, 13), QRect(14, 0, 13, 13), QRect(28, 0, 13, 13),
                                  QRect(42, 0, 13, 13)};
    // No SetImage call comes first, so these are the defaults: (55 - 3) / 4 = 13 wide with a
    // one-pixel gap, starting every 14 pixels.
    QCOMPARE(check.stateRects, expected); // the program's own 55-pixel strips
    QCOMPARE(radio.stateRects, expected);
}

void TestSkinControls::indicatorFrames_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("frame");
    for (bool radio : {false, true}) {
        const char* kind = radio ? "radio" : "check";
        // The order differs from the push button's: the checked state picks frame 1 or 0 while
        // enabled, but 2 or 3 while disabled, so the checked frame comes first in the disabled
        // pair.
        QTest::addRow("%s unchecked", kind) << radio << true << false << 0;
        QTest::addRow("%s checked", kind) << radio << true << true << 1;
        QTest::addRow("%s disabled checked", kind) << radio << false << true << 2;
        QTest::addRow("%s disabled unchecked", kind) << radio << false << false << 3;
    }
}

void TestSkinControls::indicatorFrames()
{
    QFETCH(bool, radio);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(int, frame);
    QWidget window;
    // SetImage is called on the concrete classes inside the branches; the rest works through the
    // common base.
    QAbstractButton* button = nullptr;
    const QPixmap strip = ColourCodedStrip(FrameColours, 13, 13, 1);
    if (radio) {
        auto* r = new QSkinRadioButton(&window);
        r->SetImage(strip);
        button = r;
    } else {
        auto* c = new QSkinCheckButton(&window);
        c->SetImage(strip);
        c->textColor = QColor(255, 0, 255);
        button = c;
    }
    button->setText(QStringLiteral("Option"));
    button->setChecked(checked);
    button->setEnabled(enabled);
    button->resize(120, 24);
    QVERIFY(ShowAndWait(&window));
    const QImage image = button->grab().toImage();
    // Asked of the style after the resize, because the indicator's place depends on the style in
    // use and a fixed point could miss it.
    const QPoint centre =
        IndicatorCentre(button, radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator);
    QCOMPARE(FrameOfColour(image.pixelColor(centre)), frame);
}

void TestSkinControls::indicatorFiles()
{
    const QString check = QStringLiteral(":/Norvane/image/btn_check.png");
    const QString radio = QStringLiteral(":/Norvane/image/btn_radio.png");
    const QString missing = QStringLiteral(":/Norvane/image/missing.png");
    QSkinCheckButton checkBox;
    // A missing third file is tolerated, and the 55-pixel slots stay in order: the third at 2 * 55
    // = 110, the fourth at 165.
    QVERIFY(checkBox.SetImageFiles(check, radio, missing, QString()));
    QCOMPARE(checkBox.stateRects[2], QRect(110, 0, 55, 13)); // the second stands in for the third
    QCOMPARE(checkBox.stateRects[3], QRect(165, 0, 55, 13));
    // A missing second file does fail the call, and the earlier skin, 4 * 55 = 220 wide, stays.
    QVERIFY(!checkBox.SetImageFiles(check, missing, check, check));
    QCOMPARE(checkBox.skin.width(), 220);

    QSkinRadioButton radioButton;
    // For the radio button a missing fourth file fails the call; 55 is the width of the default
    // strip, still in place.
    QVERIFY(!radioButton.SetImageFiles(radio, radio, radio, missing));
    QCOMPARE(radioButton.skin.width(), 55);
    QVERIFY(radioButton.SetImageFiles(radio, check, radio, check));
    QCOMPARE(radioButton.stateRects[3], QRect(165, 0, 55, 13));
}

void TestSkinControls::colourButton()
{
    QWidget window;
    auto* button = new QSkinColorButton(&window);
    button->setGeometry(10, 10, 40, 24);
    QVERIFY(button->SetImage(ColourCodedStrip(FrameColours, 13, 24, 1), false));
    QVERIFY(ShowAndWait(&window));
    PointAway();
    // x = 37 lies to the right of the swatch, so this pixel shows the frame whatever colour is
    // set.
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(37, 12))), 0);
    button->SetColor(QColor(255, 0, 255));
    // The swatch spans x 6..20 and y 5..19.
    QCOMPARE(GrabbedColour(button, QPoint(13, 12)), QColor(255, 0, 255));
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(37, 12))), 0);
    PointAt(button, QPoint(30, 12));
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(37, 12))), 1);
    // Pressed near the window's corner, outside the button at (10, 10), so the pressed frame comes
    // from the held mouse state while the button still counts as hovered.
    PressLeft(&window, QPoint(2, 2));
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(37, 12))), 2);
    ReleaseLeft(&window, QPoint(2, 2));
    button->setEnabled(false);
    QCOMPARE(FrameOfColour(GrabbedColour(button, QPoint(37, 12))), 3);
    // Disabling changes the frame but not the colour of the swatch.
    QCOMPARE(GrabbedColour(button, QPoint(13, 12)), QColor(255, 0, 255));
}

void TestSkinControls::comboPainting()
{
    QWidget window;
    auto* combo = new QSkinComboBox(&window);
    combo->addItems({QStringLiteral("First"), QStringLiteral("Second")});
    combo->setGeometry(0, 0, 150, 28);
    QVERIFY(ShowAndWait(&window));
    // Row 3 samples the background and row 0 the top border line.
    QCOMPARE(GrabbedColour(combo, QPoint(100, 3)), QColor(Qt::white));
    QCOMPARE(GrabbedColour(combo, QPoint(100, 0)), QColor(205, 205, 205));
    // Simulates hover without moving the pointer; the background turns pale blue.
    combo->setAttribute(Qt::WA_UnderMouse);
    QCOMPARE(GrabbedColour(combo, QPoint(100, 3)), QColor(218, 240, 255));
    // Disabled outranks the hover attribute set above, so the background is white again.
    combo->setEnabled(false);
    QCOMPARE(GrabbedColour(combo, QPoint(100, 3)), QColor(Qt::white));
    combo->borderless = true;
    QCOMPARE(GrabbedColour(combo, QPoint(100, 0)), QColor(Qt::white));
    // The combo box installs this delegate itself; the test sets none.
    QVERIFY(qobject_cast<QSkinComboItemDelegate*>(combo->itemDelegate()));
    QCOMPARE(combo->arrow.size(), QSize(13, 13));
}

void TestSkinControls::comboRowHeight_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("height");
    QTest::newRow("1.0") << 1.0f << 22;
    // The row height scales with the factor: 22 * 1.5 = 33.
    QTest::newRow("1.5") << 1.5f << 33;
}

void TestSkinControls::comboRowHeight()
{
    QFETCH(float, factor);
    QFETCH(int, height);
    ScopedDpiFactor dpi(factor);
    QSkinComboBox combo;
    combo.addItems({QStringLiteral("First"), QStringLiteral("Second")});
    QStyleOptionViewItem option;
    // A hand-made option carries no widget by default; the combo box's list view is set here, and
    // its viewport gives the width of the hint.
    option.widget = combo.view();
    const QSize hint = combo.itemDelegate()->sizeHint(option, combo.model()->index(1, 0));
    QCOMPARE(hint, QSize(combo.view()->viewport()->width(), height));
}

void TestSkinControls::comboDelegateNeedsCombo()
{
    QListView list;
    // Neither the delegate's parent nor the option's widget belongs to a combo box, so the size
    // hint is the invalid QSize() and painting leaves the canvas untouched.
    QSkinComboItemDelegate delegate(&list);
    QStandardItemModel model(1, 1);
    QStyleOptionViewItem option;
    option.widget = &list;
    option.rect = QRect(0, 0, 20, 20);
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize());
    QImage canvas = TransparentCanvas(20, 20);
    QPainter painter(&canvas);
    delegate.paint(&painter, option, model.index(0, 0));
    // The painter must be finished before the image is read.
    painter.end();
    QVERIFY(PaintedArea(canvas).isNull());
}

void TestSkinControls::headerClickCycle()
{
    HeaderTable table;
    QVERIFY(ShowAndWait(&table.view));
    QSignalSpy clicked(table.header, &QSkinHeaderView::sig_headerClicked);
    QWidget* viewport = table.header->viewport();
    // Clicks a column, then passes the reported order back through SetSortOrder so that the next
    // click continues from it. takeFirst empties the spy, which is why the next call can expect a
    // count of exactly 1.
    const auto click = [&](int column) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, table.SectionPoint(column));
        // A missing or misdirected report reads as no order.
        if (clicked.count() != 1 || clicked.first().at(0).toInt() != column)
            return SkinSortNone;
        const auto order = clicked.takeFirst().at(1).value<SkinSortOrder>();
        table.header->SetSortOrder(column, order);
        return order;
    };
    // From none the order goes to down, then alternates between up and down; a further click does
    // not return it to none.
    QCOMPARE(click(1), SkinSortDown);
    QCOMPARE(click(1), SkinSortUp);
    QCOMPARE(click(1), SkinSortDown);
    // Another column starts at down again, and storing its order resets column 1 to none.
    QCOMPARE(click(2), SkinSortDown);
    QCOMPARE(table.header->sortOrders.value(1), SkinSortNone);
    // Column 0 is not sortable and the right button does not sort, so the spy, emptied by the
    // calls above, stays empty.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, table.SectionPoint(0));
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, table.SectionPoint(1));
    QCOMPARE(clicked.count(), 0);
}

void TestSkinControls::headerClickSlop_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("click");
    // The limit applies to |dx| + |dy|: 4 + 0 and 2 + 2 still count as a click, while 5 + 0 and 3
    // + 2 do not.
    QTest::newRow("4 across") << QPoint(4, 0) << true;
    QTest::newRow("2 + 2") << QPoint(2, -2) << true;
    QTest::newRow("5 across") << QPoint(5, 0) << false;
    QTest::newRow("3 + 2") << QPoint(-3, 2) << false;
}

void TestSkinControls::headerClickSlop()
{
    QFETCH(QPoint, move);
    QFETCH(bool, click);
    HeaderTable table;
    QVERIFY(ShowAndWait(&table.view));
    QSignalSpy clicked(table.header, &QSkinHeaderView::sig_headerClicked);
    // Starts at x = 130 in the section from 100 to 199, so the moves stay inside the column and
    // only the distance decides.
    const QPoint press = table.SectionPoint(1, -20);
    QTest::mousePress(table.header->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(table.header->viewport(), Qt::LeftButton, Qt::NoModifier, press + move);
    QCOMPARE(clicked.count(), click ? 1 : 0);
}

void TestSkinControls::headerSetSortOrder()
{
    HeaderTable table;
    table.header->SetSortOrder(2, SkinSortUp);
    // Column 0 has no key, so this call changes nothing: it adds no entry, and column 2 keeps its
    // order instead of being reset.
    table.header->SetSortOrder(0, SkinSortDown);
    QCOMPARE(table.header->sortOrders.value(2), SkinSortUp);
    QCOMPARE(table.header->sortOrders.value(1), SkinSortNone);
    // Uses contains() because value() would return a default for a missing key and hide the
    // difference.
    QVERIFY(!table.header->sortOrders.contains(0));
}

void TestSkinControls::headerCursor()
{
    for (bool sortable : {true, false}) {
        // With sortable false, sortOrders stays empty and column 1 behaves like column 0: arrow
        // cursor and no click signal.
        HeaderTable table(sortable);
        QVERIFY(ShowAndWait(&table.view));
        QSignalSpy clicked(table.header, &QSkinHeaderView::sig_headerClicked);
        QWidget* viewport = table.header->viewport();
        QTest::mouseMove(viewport, table.SectionPoint(1));
        QCOMPARE(table.header->cursor().shape(), sortable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Moving on to an unsortable column must bring the arrow cursor back.
        QTest::mouseMove(viewport, table.SectionPoint(0));
        QCOMPARE(table.header->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, table.SectionPoint(1));
        QCOMPARE(clicked.count(), sortable ? 1 : 0);
    }
}

void TestSkinControls::headerHeight()
{
    HeaderTable table;
    // 25 is the default; a changed headerHeight shows in the next sizeHint call without any
    // further step.
    QCOMPARE(table.header->sizeHint().height(), 25);
    table.header->headerHeight = 40;
    QCOMPARE(table.header->sizeHint().height(), 40);
    QCOMPARE(table.header->downArrow.size(), QSize(7, 12));
    QCOMPARE(table.header->upArrow.size(), QSize(7, 12));
}

NORVANE_REGISTER_TEST(TestSkinControls);
#include "tst_skincontrols.moc"
