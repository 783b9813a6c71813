/*
 * Grabs pictures of the skinned widgets in various states and pastes them into PNG sheets for a
 * person to judge; the checks cover the UI factor, the saving and the child's exit code. Small
 * builders make the widgets, Grab() shows one in a throwaway window, pictures it and deletes it,
 * and Sheet lays the pictures out. ScaleByDpi() reads a shared UI factor, so that factor must be
 * settled before a builder runs. renderGallery() draws everything twice, once in this process and
 * once by starting the same program again with a larger font resolution.
 */
#include "TestRegistry.h"
#include "WidgetFixtures.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"
#include "common/widgets/QSkinColorButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "common/widgets/QSkinHeaderView.h"
#include "common/widgets/QSkinRadioButton.h"
#include "common/widgets/QSkinToggleButton.h"
#include "common/widgets/SkinStrip.h"
#include "common/widgets/TabCountButton.h"

#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

// Where the pointer is while Grab() takes the picture; Held means over the widget with the left
// button down as well.
enum class Pointer
{
    Away,
    Over,
    Held
};

// The %1 takes the bare name of an image: Image.arg("btn_round_red") names btn_round_red.png in
// the program's resources.
const QString Image = QStringLiteral(":/Norvane/image/%1.png");

// A sheet of labelled rows of grabbed widgets, laid out at the current UI factor.
class Sheet
{
public:
    void Row(const QString& label, const QList<QPixmap>& cells) { rows_.append({label, cells}); }
    // Measures first and paints second, because the pixmap needs its full size before a painter
    // opens on it. Both passes use the same 150 for the label column and 16 after each cell and
    // row; change one without the other and pictures run off the sheet. At factor 1.0 a single row
    // of four 102 by 42 cells gives a width of 150 + 4 * 118 = 622, plus 10, and a height of 40 +
    // 42 + 16 = 98.
    QPixmap Render(const QString& caption) const
    {
        const auto s = [](int v) { return ScaleByDpi(v); };
        int width = 0, height = s(40);
        for (const auto& row : rows_) {
            int w = s(150), h = 0;
            for (const QPixmap& cell : row.second) {
                w += cell.width() + s(16);
                h = qMax(h, cell.height());
            }
            width = qMax(width, w);
            height += h + s(16);
        }
        QPixmap sheet(width + s(10), height);
        sheet.fill(QColor(246, 247, 249));
        QPainter painter(&sheet);
        DrawTextInRect(&painter, QRect(s(10), s(8), width, s(24)), Qt::AlignLeft | Qt::AlignVCenter, caption, 10, true,
                       QColor(40, 44, 52), false, false, 0);
        int y = s(40);
        for (const auto& row : rows_) {
            int h = 0;
            for (const QPixmap& cell : row.second)
                h = qMax(h, cell.height());
            DrawTextInRect(&painter, QRect(s(10), y, s(140), h), Qt::AlignLeft | Qt::AlignVCenter, row.first, 8, false,
                           QColor(90, 96, 106), true, false, 0);
            int x = s(150);
            for (const QPixmap& cell : row.second) {
                // A cell lower than its row is centred in it: 30 pixels in a row of 42 start 6
                // pixels down.
                painter.drawPixmap(x, y + (h - cell.height()) / 2, cell);
                x += cell.width() + s(16);
            }
            y += h + s(16);
        }
        return sheet;
    }

private:
    // In the order of the Row() calls, which is the order from top to bottom.
    QList<QPair<QString, QList<QPixmap>>> rows_;
};

// The widget grabbed on a white ground with the pointer as asked.
QPixmap Grab(QWidget* widget, Pointer pointer)
{
    // Takes over the widget and deletes it after the grab, so a caller makes a new one for each
    // picture and must not touch it afterwards. Deleting it before the window goes also takes it
    // off the window's list of children, so it is not destroyed twice.
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::black, Qt::white));
    const QSize size = widget->size();
    widget->setParent(&window);
    widget->move(ScaleByDpi(6), ScaleByDpi(6));
    // Six scaled pixels of white on each side: a 90 by 30 button gives a 102 by 42 picture at
    // factor 1.0.
    window.resize(size + QSize(ScaleByDpi(12), ScaleByDpi(12)));
    ShowAndWait(&window);
    if (pointer == Pointer::Away)
        PointAway();
    else
        PointAt(widget, QPoint(size.width() / 2, size.height() / 2));
    // Qt keeps the hover state in this attribute, and underMouse() returns it. Setting it by hand,
    // after the pointer has moved, means the picture does not hang on an enter or leave event
    // having arrived.
    widget->setAttribute(Qt::WA_UnderMouse, pointer != Pointer::Away);
    // The press goes to the window's corner, in the margin left by the 6-pixel offset, not to the
    // widget's area. It is paired with a release after the grab, so that the next picture does not
    // start with the button down.
    if (pointer == Pointer::Held)
        PressLeft(&window, QPoint(1, 1));
    const QPixmap pixmap = window.grab();
    if (pointer == Pointer::Held)
        ReleaseLeft(&window, QPoint(1, 1));
    PointAway();
    delete widget;
    return pixmap;
}

// Normal, hover, pressed and disabled pictures of buttons made alike.
QList<QPixmap> FourStates(const std::function<QWidget*()>& make)
{
    // Each state needs its own widget, since Grab() deletes what it is given. Elements in braces
    // are evaluated from left to right, so the grabs happen in the order of the cells.
    QList<QPixmap> cells{Grab(make(), Pointer::Away), Grab(make(), Pointer::Over), Grab(make(), Pointer::Held)};
    QWidget* disabled = make();
    disabled->setEnabled(false);
    cells.append(Grab(disabled, Pointer::Away));
    return cells;
}

// Width and height are given for factor 1.0 and scaled here, while cap, the width of the left and
// right parts, is passed on unscaled. The caller owns the button, which has no parent until Grab()
// adopts it.
QSkinButton* RoundButton(const QString& skin, const QString& text, int width, int height, int cap, QColor colour,
                         bool bold, int pointSize)
{
    auto* button = new QSkinButton;
    button->SetImage(LoadPixmapRect(Image.arg(skin), 0, 0, 0, 0), false);
    button->leftWidth = cap;
    button->middleWidth = 1;
    button->rightWidth = cap;
    button->textColor = colour;
    button->disabledTextColor = QColor(160, 164, 170);
    button->bold = bold;
    button->pointSize = pointSize;
    button->setText(text);
    button->resize(ScaleByDpi(width), ScaleByDpi(height));
    return button;
}

// The cells come out as enabled off, enabled on, disabled on, disabled off.
template<class T>
QList<QPixmap> IndicatorStates(const QString& text)
{
    QList<QPixmap> cells;
    // The first element spells out std::pair because bare braces give the compiler no type to
    // deduce; the others then convert to it.
    for (auto [enabled, checked] : {std::pair{true, false}, {true, true}, {false, true}, {false, false}}) {
        auto* button = new T;
        button->setText(text);
        button->setChecked(checked);
        button->setEnabled(enabled);
        button->resize(ScaleByDpi(130), ScaleByDpi(22));
        cells.append(Grab(button, Pointer::Away));
    }
    return cells;
}

// Pictures the header by way of a table exactly as tall as the header, without rows, frame or
// vertical header, so that nothing else shows. The model and the header belong to the table and go
// with it when Grab() deletes it.
QPixmap HeaderPicture()
{
    auto* table = new QTableView;
    auto* model = new QStandardItemModel(0, 4, table);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date"), QStringLiteral("Owner")});
    auto* header = new QSkinHeaderView(Qt::Horizontal);
    table->setHorizontalHeader(header);
    table->setModel(model);
    // Column 0 gets no entry and columns 1 to 3 get one each, of which column 1 is then set to a
    // down sort.
    header->sortOrders = {{1, SkinSortNone}, {2, SkinSortNone}, {3, SkinSortNone}};
    header->SetSortOrder(1, SkinSortDown);
    header->setMinimumHeight(header->sizeHint().height());
    table->verticalHeader()->hide();
    table->setFrameShape(QFrame::NoFrame);
    table->resize(ScaleByDpi(420), header->sizeHint().height());
    // The sections exist once the model is set, so their widths come after it. Four of 105 fill
    // the table's 420 exactly.
    for (int c = 0; c < 4; ++c)
        header->resizeSection(c, ScaleByDpi(105));
    return Grab(table, Pointer::Away);
}

QPixmap BoxPicture(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                   const QPixmap& icon = QPixmap())
{
    // Shown with ShowAndWait() and not through a call that waits for an answer, so nobody has to
    // click; the box is grabbed while it is still up and destroyed on return.
    MsgBox box(nullptr);
    box.setWindowTitle(title);
    box.SetIcon(icon);
    box.SetText(text);
    box.AddButtons(buttons);
    ShowAndWait(&box);
    return box.grab();
}

QPixmap GalleryAtCurrentFactor()
{
    // Where a label names states, it does so in the order of its cells, so reordering a list of
    // cases means changing its label too.
    Sheet sheet;
    sheet.Row(QStringLiteral("white small"),
              FourStates([] { return RoundButton("btn_round_white_s", "Cancel", 90, 30, 15, Qt::black, false, 9); }));
    sheet.Row(QStringLiteral("accent small"),
              FourStates([] { return RoundButton("btn_round_blue_s", "Post", 90, 30, 15, Qt::white, true, 9); }));
    sheet.Row(QStringLiteral("white"),
              FourStates([] { return RoundButton("btn_round_white", "Cancel", 120, 40, 20, Qt::black, false, 10); }));
    sheet.Row(QStringLiteral("accent"),
              FourStates([] { return RoundButton("btn_round_blue", "Select", 120, 40, 20, Qt::white, false, 10); }));
    sheet.Row(QStringLiteral("danger"), FourStates([] {
                  return RoundButton("btn_round_red", "Leave Group.", 160, 40, 15, Qt::white, false, 11);
              }));
    QList<QPixmap> extras;
    // One, two and three digits, to show the badge with numbers of growing width.
    for (int count : {7, 42, 150}) {
        QSkinButton* button = RoundButton("btn_round_white_s", "Inbox", 90, 30, 15, Qt::black, false, 9);
        button->badgeCount = count;
        extras.append(Grab(button, Pointer::Away));
    }
    QSkinButton* highlighted =
        RoundButton("btn_round_white_s", "team plan and plans", 170, 30, 15, Qt::black, false, 9);
    // The text holds this word twice, once alone and once at the start of "plans".
    highlighted->highlightText = QStringLiteral("plan");
    highlighted->highlightColor = QColor(0, 150, 235);
    extras.append(Grab(highlighted, Pointer::Away));
    sheet.Row(QStringLiteral("badges, highlight"), extras);
    sheet.Row(QStringLiteral("check box"), IndicatorStates<QSkinCheckButton>(QStringLiteral("Remember me")));
    sheet.Row(QStringLiteral("radio button"), IndicatorStates<QSkinRadioButton>(QStringLiteral("Everyone")));
    sheet.Row(QStringLiteral("colour button"), FourStates([] {
                  auto* button = new QSkinColorButton;
                  button->SetImage(LoadPixmapRect(Image.arg("btn_round_white_s"), 0, 0, 0, 0), false);
                  button->SetColor(QColor(226, 72, 62));
                  button->resize(ScaleByDpi(40), ScaleByDpi(24));
                  return button;
              }));
    QList<QPixmap> toggles, tabs;
    for (bool checked : {false, true}) {
        auto* toggle = new QSkinToggleButton;
        const QPixmap white = LoadPixmapRect(Image.arg("btn_round_white_s"), 0, 0, 0, 0);
        const QPixmap blue = LoadPixmapRect(Image.arg("btn_round_blue_s"), 0, 0, 0, 0);
        // The first frame of the strip. The formula fits four frames with one pixel between
        // neighbours: a strip 127 wide gives (127 - 3) / 4 = 31. The same rectangle cuts the blue
        // strip, so both images must be divided alike.
        const QRect frame(0, 0, (white.width() - 3) / 4, white.height());
        QVector<QRect> rects;
        // ComposeStrip() gets the vector by pointer, so stateRects is assigned after the call;
        // before it the vector is still empty.
        toggle->skin = ComposeStrip({white.copy(frame), blue.copy(frame)}, &rects);
        toggle->stateRects = rects;
        toggle->imageWidth = frame.width();
        toggle->imageHeight = frame.height();
        toggle->setText(QStringLiteral("B"));
        toggle->setChecked(checked);
        toggle->resize(frame.size());
        toggles.append(Grab(toggle, Pointer::Away));
    }
    sheet.Row(QStringLiteral("toggle off, on"), toggles);
    for (auto [checked, pointer] : {std::pair{false, Pointer::Away}, {false, Pointer::Over}, {true, Pointer::Away}}) {
        auto* tab = new TabCountButton;
        tab->SetImages(LoadPixmapRect(Image.arg("icon_alert_alarm"), 0, 0, 0, 0),
                       LoadPixmapRect(Image.arg("icon_alert"), 0, 0, 0, 0));
        tab->showText = true;
        tab->setText(QStringLiteral("Alarms"));
        tab->imageOffsetX = -ScaleByDpi(30);
        // The checked colour and bold text are set on each of the tabs although only the last is
        // checked, so the first two cells would reveal it if either leaked into the unchecked
        // look.
        tab->checkedTextColor = QColor(0, 150, 235);
        tab->boldChecked = true;
        tab->badgeCount = 5;
        tab->setChecked(checked);
        tab->resize(ScaleByDpi(150), ScaleByDpi(46));
        tabs.append(Grab(tab, pointer));
    }
    sheet.Row(QStringLiteral("tab: normal, hover, checked"), tabs);
    QList<QPixmap> combos;
    for (auto [borderless, pointer] :
         {std::pair{false, Pointer::Away}, {false, Pointer::Over}, {true, Pointer::Away}}) {
        auto* combo = new QSkinComboBox;
        combo->addItems({QStringLiteral("All members"), QStringLiteral("Managers")});
        combo->borderless = borderless;
        combo->resize(ScaleByDpi(150), ScaleByDpi(28));
        combos.append(Grab(combo, pointer));
    }
    sheet.Row(QStringLiteral("combo: normal, hover, borderless"), combos);
    sheet.Row(QStringLiteral("header: sorted, sortable"), {HeaderPicture()});
    return sheet.Render(QStringLiteral("Skinned controls at factor %1").arg(GetDpiScale()));
}

QPixmap BoxesAtCurrentFactor()
{
    // Pasted side by side and aligned at the top, with 20 pixels between boxes and at the edges:
    // three boxes 330 wide would need 3 * 350 + 20 = 1070 pixels at factor 1.0.
    const QList<QPixmap> boxes{
        BoxPicture(QStringLiteral("Notice"), QStringLiteral("The file was saved."), QMessageBox::Ok),
        BoxPicture(QStringLiteral("Question"), QStringLiteral("Do you want to leave this room?"),
                   QMessageBox::Yes | QMessageBox::No),
        BoxPicture(QStringLiteral("Alarm"),
                   QStringLiteral("Notifications are turned off for this group. Members will still see your posts, "
                                  "but you will not be told about new ones until you turn them on again."),
                   QMessageBox::Ok | QMessageBox::Cancel, LoadPixmapRect(Image.arg("icon_alert_alarm"), 0, 0, 0, 0))};
    int width = 0, height = 0;
    for (const QPixmap& box : boxes) {
        width += box.width() + ScaleByDpi(20);
        height = qMax(height, box.height());
    }
    QPixmap sheet(width + ScaleByDpi(20), height + ScaleByDpi(40));
    sheet.fill(QColor(200, 204, 210));
    QPainter painter(&sheet);
    int x = ScaleByDpi(20);
    for (const QPixmap& box : boxes) {
        painter.drawPixmap(x, ScaleByDpi(20), box);
        x += box.width() + ScaleByDpi(20);
    }
    return sheet;
}

// Saves beside the test program and, when NORVANE_GALLERY_DIR is set, there too.
bool Save(const QPixmap& pixmap, const QString& name)
{
    bool saved = pixmap.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    const QString folder = qEnvironmentVariable("NORVANE_GALLERY_DIR");
    if (!folder.isEmpty())
        saved = pixmap.save(folder + QLatin1Char('/') + name) && saved;
    return saved;
}

} // namespace

// Renders every control in each state and three message boxes, to be looked at: at factor 1.0 here,
// and at 2.0 in a child run whose screen reports 192 dots per inch, as a 200 % display does.
class TestGallery : public QObject
{
    Q_OBJECT
private slots:
    void renderGallery();
};

// Plays two roles. The parent draws at 1.0 and then starts the child; the child, told apart by
// IsGalleryChild(), draws at 2.0 and returns before the code that starts a process, so it does not
// start another.
void TestGallery::renderGallery()
{
    // The program's own text size.
    const QFont before = QApplication::font();
    QFont font = before;
    font.setPointSize(9);
    QApplication::setFont(font);
    // A failed QVERIFY or QCOMPARE returns from the function at once, so the font is put back by a
    // guard and not by a last statement.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    if (IsGalleryChild()) {
        InitDpiScale();
        // Stops the run before sheets drawn at another factor are saved under the 2x names.
        QCOMPARE(GetDpiScale(), 2.0f);
        QVERIFY(Save(GalleryAtCurrentFactor(), QStringLiteral("widgets-gallery-2x.png")));
        QVERIFY(Save(BoxesAtCurrentFactor(), QStringLiteral("message-boxes-2x.png")));
        return;
    }
    {
        ScopedDpiFactor dpi(1.0f);
        QVERIFY(Save(GalleryAtCurrentFactor(), QStringLiteral("widgets-gallery-1x.png")));
        QVERIFY(Save(BoxesAtCurrentFactor(), QStringLiteral("message-boxes-1x.png")));
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORVANE_GALLERY_CHILD"), QStringLiteral("1"));
    // Qt takes this font resolution from the environment of the process, which is why the second
    // factor needs a new one: 192 / 96 = 2.0.
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("192"));
    child.setProcessEnvironment(env);
    // The child's messages go straight to this program's output, so a failure there can be read
    // here.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-silent")});
    // Allows two minutes for the whole child run. A failed check in the child is not counted in
    // this process, so its exit code has to carry the result back.
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it, below.
NORVANE_REGISTER_TEST(TestGallery);
#include "tst_gallery.moc"
