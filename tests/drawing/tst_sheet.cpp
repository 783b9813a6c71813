/*
 * Paints the drawing helpers and a set of styled widgets into one picture per UI factor, joins the
 * two and saves them as a PNG beside the test program. Apart from the width of the larger half and
 * the success of the save, nothing is asserted; the result is meant for the eye. The UI factor is
 * shared state that the helpers read when called, so building, laying out and grabbing all have to
 * happen while SheetAt holds its factor.
 */
#include "DrawingFixtures.h"
#include "TestRegistry.h"

#include "common/widgets/CountBadge.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTextEdit>
#include <QtTest>

namespace {

// A photo-like picture to crop, shrink and mark: a sky gradient with a sun and a horizon.
QPixmap Picture(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(250, 210, 160));
    painter.fillRect(pixmap.rect(), sky);
    painter.setBrush(QColor(255, 230, 90));
    painter.setPen(Qt::NoPen);
    // The sun reaches a little below the horizon and the ground is painted over it, so the order
    // matters. At a height of 60 the sun spans rows 18 to 42, and the ground starts at row 40.
    painter.drawEllipse(QPoint(width / 2, height / 2), height / 5, height / 5);
    // The rectangle is taller than the space left below the horizon; the painter clips the rest.
    painter.fillRect(0, height * 2 / 3, width, height, QColor(70, 120, 70));
    return pixmap;
}

// Every painter helper of the program, laid out in rows at the current UI factor.
class PainterPanel : public QWidget
{
public:
    // The size is fixed at construction, while paintEvent scales its positions at paint time. Both
    // must see the same factor, or the rows no longer fit the panel.
    PainterPanel() { setFixedSize(ScaleByDpi(440), ScaleByDpi(470)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const auto s = [](int v) { return ScaleByDpi(v); };
        const auto label = [&](int y, const QString& text) {
            // Captions end at unit 128, just before the samples, which start at 130.
            DrawTextInRect(&p, QRect(s(8), s(y), s(120), s(22)), Qt::AlignLeft | Qt::AlignVCenter, text, 8, true,
                           QColor(60, 60, 60), true, false, 0);
        };

        label(8, QStringLiteral("count badges"));
        int x = s(130);
        // Covers zero, one and two digits, both sides of the step from 99 to 100, and a far larger
        // count. With steps of 36 units the eighth badge starts at 130 + 7 * 36 = 382, which
        // leaves 58 units of the panel for the widest text.
        for (int count : {0, 1, 7, 9, 42, 99, 100, 12345}) {
            DrawCountBadge(&p, 7, QPoint(x, s(10)), count, s(9));
            x += s(36);
        }
        label(36, QStringLiteral("badge texts"));
        DrawCountBadgeInRect(&p, 7, QPoint(s(130), s(38)), QStringLiteral("N"), s(9));
        DrawCountBadgeInRect(&p, 7, QPoint(s(166), s(38)), QStringLiteral("NEW"), s(9));
        DrawCountBadgeInRect(&p, 7, QPoint(s(220), s(38)), QStringLiteral("1000"), s(9));
        DrawCountBadgeInRect(&p, 7, QPoint(s(280), s(38)), QString(), s(9));

        label(64, QStringLiteral("small number"));
        const QPixmap background = LoadPixmapRect(QStringLiteral(":/Norvane/image/bg_noti.png"), 0, 0, 0, 0);
        x = s(130);
        for (int number : {3, 27, 512}) {
            // The helper returns a pixmap, which is placed here with the number written over its
            // full size. The next position follows from the width of that pixmap, not from a fixed
            // step.
            const QPixmap badge = DrawSmallNumberBadge(&p, background, number, s(9), 1, s(9));
            p.drawPixmap(x, s(66), badge);
            DrawTextInRect(&p, QRect(QPoint(x, s(66)), badge.size()), Qt::AlignCenter, QString::number(number), 7,
                           false, Qt::white, false, false, 0);
            x += badge.width() + s(12);
        }

        label(92, QStringLiteral("presence"));
        x = s(130);
        for (const char* status : {"on_line", "left_seat", "off_line", ""}) {
            const QRect avatar(x, s(92), s(28), s(28));
            DrawRoundedBox(&p, QColor(200, 200, 200), 1, s(6), avatar, QColor(225, 228, 235));
            // The rectangle reaches two pixels past the avatar at the right and bottom, and these
            // two pixels do not grow with the factor.
            DrawPresenceIcon(&p, avatar.adjusted(0, 0, 2, 2), QString::fromLatin1(status));
            // The caption is 50 units wide and starts 10 units left of the avatar, which roughly
            // centres it. The step of 56 keeps neighbouring captions apart.
            DrawTextInRect(&p, QRect(x - s(10), s(121), s(50), s(14)), Qt::AlignCenter, QString::fromLatin1(status), 6,
                           false, Qt::gray, true, false, 0);
            x += s(56);
        }

        label(142, QStringLiteral("sliced pixmap"));
        x = s(130);
        for (int width : {19, 40, 90, 150}) {
            // The height is that of the loaded background, so only the width is stretched. The
            // first width, 19, is the picture's own and serves as the reference for the others.
            DrawSlicedPixmap(&p, QRect(x, s(144), s(width), background.height()), background, s(9), 1, s(9));
            x += s(width) + s(10);
        }

        label(172, QStringLiteral("rounded boxes"));
        DrawRoundedBox(&p, QColor(120, 120, 120), 1, s(4), QRect(s(130), s(172), s(70), s(26)), QColor());
        DrawRoundedBox(&p, QColor(40, 132, 230), 1, s(8), QRect(s(210), s(172), s(70), s(26)), QColor(218, 240, 255));
        // The 13 is half of the box height of 26, the extreme case of the row.
        DrawRoundedBox(&p, QColor(232, 64, 52), s(2), s(13), QRect(s(290), s(172), s(90), s(26)),
                       QColor(255, 240, 238));

        label(208, QStringLiteral("text in rect"));
        const QRect box(s(130), s(206), s(150), s(28));
        DrawRoundedBox(&p, QColor(200, 200, 200), 1, 0, box, QColor());
        const QRect bounds = DrawTextInRect(&p, box, Qt::AlignLeft | Qt::AlignVCenter,
                                            QStringLiteral("Elided at the right with a margin of five"), 9, false,
                                            Qt::black, true, true, s(5));
        // Outlines the rectangle returned by DrawTextInRect, so that it can be compared by eye
        // with the grey box passed in.
        p.setPen(QPen(QColor(232, 64, 52), 1, Qt::DotLine));
        p.drawRect(bounds);
        // Qt substitutes another family where this one is not installed, so the letters may differ
        // between machines.
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setPointSize(10);
        serif.setItalic(true);
        DrawTextWithFont(&p, QRect(s(290), s(206), s(140), s(28)), Qt::AlignCenter, QStringLiteral("with a font"),
                         serif, QColor(40, 132, 230), false, false, 0);

        label(250, QStringLiteral("video mark"));
        const QPixmap thumb = Picture(s(96), s(64));
        p.drawPixmap(s(130), s(246), thumb);
        DrawVideoMark(&p, QRect(QPoint(s(130), s(246)), thumb.size()), 0, 0);
        p.drawPixmap(s(236), s(246), thumb);
        DrawVideoMark(&p, QRect(QPoint(s(236), s(246)), thumb.size()), s(24), s(24));

        label(326, QStringLiteral("crop / shrink"));
        const QPixmap photo = Picture(s(160), s(80));
        p.drawPixmap(s(130), s(324), photo);
        // The photo is twice as wide as high. At factor 1.0 the crop scales it to 120 x 60 and
        // keeps the middle 60 columns, while the shrink beside it keeps the whole picture at 60 x
        // 30.
        p.drawPixmap(s(300), s(324), CropPixmapToFill(photo, s(60), s(60)));
        p.drawPixmap(s(370), s(324), ShrinkPixmapToFit(photo, QSize(s(60), s(60))));

        label(414, QStringLiteral("menu indicators"));
        x = s(130);
        for (const char* name : {"menu_button_uncheck", "menu_button_check", "menu_radio_uncheck", "menu_radio_check",
                                 "scroll_up", "scroll_down", "divider"}) {
            p.drawPixmap(x, s(418),
                         LoadPixmapRect(QStringLiteral(":/Norvane/image/%1.png").arg(QLatin1String(name)), 0, 0, 0, 0));
            x += s(30);
        }
    }
};

// Lays out real widgets to the right of a menu and returns a grab of them. The menu is never
// opened: it is grabbed on its own and painted into the free space at the left, and its width
// decides where the right column starts. Widgets created with new get the panel as parent and go
// away with it.
QPixmap StyledWidgets()
{
    QWidget panel;
    panel.setFixedSize(ScaleByDpi(440), ScaleByDpi(300));
    SetWidgetBackground(&panel, Qt::white, 0, 0, 0, 0);
    panel.setAutoFillBackground(true);
    SetWidgetColors(&panel, Qt::black, QColor(250, 250, 250));

    QMenu menu;
    ApplyMenuStyle(&menu);
    menu.addAction(QStringLiteral("Open"));
    QAction* selected = menu.addAction(QStringLiteral("Highlighted item"));
    menu.addSeparator();
    for (bool checked : {true, false}) {
        QAction* action = menu.addAction(checked ? QStringLiteral("Checked") : QStringLiteral("Unchecked"));
        action->setCheckable(true);
        action->setChecked(checked);
    }
    // An action group is exclusive by default, which makes its items match the radio indicator
    // rules of the menu style. The second action joins unchecked, so the first one stays on.
    auto* group = new QActionGroup(&menu);
    for (bool checked : {true, false}) {
        QAction* action = menu.addAction(checked ? QStringLiteral("Radio on") : QStringLiteral("Radio off"));
        action->setCheckable(true);
        action->setChecked(checked);
        group->addAction(action);
    }
    // Highlights the item without a mouse, so that the look of a selected item gets into the
    // picture.
    menu.setActiveAction(selected);
    // A widget that was never shown still has a default size, so the menu must be sized before its
    // width is used below.
    menu.adjustSize();
    // The 16 units are the menu's left offset of 8 and a gap of 8. With a menu 150 wide at factor
    // 1.0, the right column starts at 166 and is 440 - 166 - 8 = 266 wide.
    const int right = menu.width() + ScaleByDpi(16);
    const int rightWidth = panel.width() - right - ScaleByDpi(8);

    auto* list = new QListWidget(&panel);
    ApplyScrollBarStyle(list);
    // Thirty rows are far more than the list's height can show, which brings up the vertical
    // scroll bar to be looked at.
    for (int i = 1; i <= 30; ++i)
        list->addItem(QStringLiteral("Row %1").arg(i));
    list->setGeometry(right, ScaleByDpi(8), rightWidth - ScaleByDpi(100), ScaleByDpi(150));

    auto* splitter = new QSplitter(&panel);
    ApplySplitterStyle(splitter);
    // The labels are made without a parent; addWidget hands them to the splitter, which then owns
    // them.
    splitter->addWidget(new QLabel(QStringLiteral(" left pane")));
    splitter->addWidget(new QLabel(QStringLiteral(" right pane")));
    splitter->setGeometry(right, ScaleByDpi(170), rightWidth, ScaleByDpi(40));

    auto* edit = new QLineEdit(&panel);
    SetLineEditStyle(edit, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    edit->setText(QStringLiteral("line edit"));
    edit->setGeometry(right, ScaleByDpi(220), rightWidth, ScaleByDpi(30));

    auto* rounded = new QLabel(QStringLiteral("mask"), &panel);
    rounded->setAlignment(Qt::AlignCenter);
    // A child label does not fill its own background by default. Without this the blue would be
    // missing, and the cut corners could not be seen.
    rounded->setAutoFillBackground(true);
    SetWidgetColors(rounded, Qt::white, QColor(40, 132, 230));
    SetWidgetFont(rounded, 9, true, true);
    rounded->setGeometry(right + rightWidth - ScaleByDpi(90), ScaleByDpi(8), ScaleByDpi(90), ScaleByDpi(60));
    // The radii go top left, top right, bottom left, bottom right, so only the bottom left corner
    // stays square here. The mask is made for the widget's current size, so the geometry has to be
    // set first.
    SetRoundedCornerMask(rounded, ScaleByDpi(12), ScaleByDpi(12), 0, ScaleByDpi(24));

    // Shown first, so that the scroll bar and the splitter are laid out as on screen.
    panel.show();
    // A window that is not exposed in time only causes a warning, and the sheet is still produced.
    if (!QTest::qWaitForWindowExposed(&panel))
        qWarning("styled widgets were not exposed");
    QPixmap result = panel.grab();
    QPainter painter(&result);
    painter.drawPixmap(ScaleByDpi(8), ScaleByDpi(8), menu.grab());
    return result;
}

QPixmap SheetAt(float factor)
{
    // Must come before the panel and the widgets are made, and it stays in force until the column
    // is finished.
    ScopedDpiFactor dpi(factor);
    PainterPanel painters;
    const QPixmap top = painters.grab();
    const QPixmap bottom = StyledWidgets();
    // Both parts are 440 units wide and stack to 470 + 300 units, so at a device pixel ratio of 1
    // the column is 440 x 770 at factor 1.0 and 660 x 1155 at 1.5.
    QPixmap column(qMax(top.width(), bottom.width()), top.height() + bottom.height());
    column.fill(Qt::white);
    QPainter painter(&column);
    painter.drawPixmap(0, 0, top);
    painter.drawPixmap(0, top.height(), bottom);
    DrawTextInRect(&painter, QRect(0, column.height() - 24, column.width() - 4, 20), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("factor %1").arg(factor), 8, true, Qt::darkGray, false, false, 2);
    return column;
}

} // namespace

// Renders every drawing helper at factors 1.0 and 1.5 side by side, to be looked at.
class TestDrawingSheet : public QObject
{
    Q_OBJECT
private slots:
    void renderSheet();
};

void TestDrawingSheet::renderSheet()
{
    const QPixmap normal = SheetAt(1.0f);
    const QPixmap large = SheetAt(1.5f);
    // Both SheetAt calls have returned, so ScaleByDpi works with the outer factor again. At 1.0
    // this expects 440 * 3 / 2 = 660; a factor of 1.5 left behind would give 990 and fail.
    QCOMPARE(large.width(), ScaleByDpi(440) * 3 / 2);
    QPixmap sheet(normal.width() + large.width() + 10, qMax(normal.height(), large.height()));
    sheet.fill(QColor(180, 180, 180));
    QPainter painter(&sheet);
    painter.drawPixmap(0, 0, normal);
    painter.drawPixmap(normal.width() + 10, 0, large);
    // Painting has to be finished before the pixmap is saved.
    painter.end();
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/drawing-sheet.png");
    // Replaces the picture of an earlier run, and fails the test if the folder cannot be written.
    QVERIFY(sheet.save(path));
    qInfo("sheet: %s", qPrintable(path));
}

NORVANE_REGISTER_TEST(TestDrawingSheet);
#include "tst_sheet.moc"
