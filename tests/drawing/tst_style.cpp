/*
 * Pins down what the style helpers leave on a widget: the exact style sheet text, palette, font,
 * margins, mask and opacity effect. Menu and scroll bar rules are added to the widget's own sheet,
 * whereas the splitter and line edit helpers replace it. The expected pixel values are written out
 * for factors 1.0 and 1.5 rather than computed, so a change in rounding shows up as a text
 * difference. Tests that set no factor themselves count on 1.0 being in force.
 */
#include "DrawingFixtures.h"
#include "TestRegistry.h"

#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QtTest>

class TestStyleSheets : public QObject
{
    Q_OBJECT
private slots:
    void menuStyle_data();
    void menuStyle();
    void scrollBarStyle_data();
    void scrollBarStyle();
    void repeatedCallsDoNotGrow();
    void splitterStyleReplaces();
    void lineEditStyle();
    void widgetFont_data();
    void widgetFont();
    void widgetColours();
    void roundedCornerMask();
    void fades();
    void nullWidgets();
};

void TestStyleSheets::menuStyle_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("1.0") << 1.0f
                         << QStringList{"QMenu { background-color: white; border: 1px solid rgb(237, 237, 237); }\n",
                                        "QMenu::item { padding: 5px 25px 5px 25px; border: 1px solid transparent; }\n",
                                        "QMenu::item:selected { background: rgb(218,240,255); }\n",
                                        "QMenu::indicator { width: 22px; height: 13px; }\n"};
    // Products are cut down to whole pixels: 5 becomes 7, 25 becomes 37, and 13 becomes 19. The
    // 1px borders and the separator height stay as they are at any factor. Each row lists only
    // some of the rules; the line count in the test covers their number.
    QTest::newRow("1.5") << 1.5f
                         << QStringList{"QMenu { background-color: white; border: 1px solid rgb(237, 237, 237); }\n",
                                        "QMenu::item { padding: 7px 37px 7px 37px; border: 1px solid transparent; }\n",
                                        "QMenu::separator { height: 1px; background: rgb(237, 237, 237); }\n",
                                        "QMenu::indicator { width: 33px; height: 19px; }\n"};
}

void TestStyleSheets::menuStyle()
{
    QFETCH(float, factor);
    QFETCH(QStringList, parts);
    ScopedDpiFactor dpi(factor);
    QMenu menu;
    menu.setStyleSheet(QStringLiteral("QMenu { color: black; }"));
    ApplyMenuStyle(&menu);
    const QString sheet = menu.styleSheet();
    // The widget's own rule must stay in front, with the shared rules directly behind it and
    // nothing in between.
    QVERIFY(sheet.startsWith(QStringLiteral("QMenu { color: black; }QMenu { background-color: white;")));
    for (const QString& part : parts)
        QVERIFY2(sheet.contains(part), qPrintable(part));
    QVERIFY(sheet.endsWith(
        QStringLiteral("QMenu::indicator:exclusive:checked { image: url(:/Norvane/image/menu_radio_check.png); }\n")));
    // The rule set beforehand has no line feed, so all nine come from the shared rules. Adding or
    // removing a rule that ends in one means changing this number.
    QCOMPARE(sheet.count(QLatin1Char('\n')), 9);
}

void TestStyleSheets::scrollBarStyle_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("handle");
    QTest::newRow("1.0") << 1.0f
                         << "QScrollBar:vertical { border: 3px solid #F0F0F0; background:#F0F0F0; width:13px; margin: "
                            "16px 0px 16px 0px;}\n"
                         << "min-height: 20px; border-radius: 3px; }\n";
    // The same cutting down applies here: 3 becomes 4 and 13 becomes 19, while 16 and 20 scale
    // evenly to 24 and 30.
    QTest::newRow("1.5") << 1.5f
                         << "QScrollBar:vertical { border: 4px solid #F0F0F0; background:#F0F0F0; width:19px; margin: "
                            "24px 0px 24px 0px;}\n"
                         << "min-height: 30px; border-radius: 4px; }\n";
}

void TestStyleSheets::scrollBarStyle()
{
    QFETCH(float, factor);
    QFETCH(QString, bar);
    QFETCH(QString, handle);
    ScopedDpiFactor dpi(factor);
    QWidget widget;
    ApplyScrollBarStyle(&widget);
    const QString sheet = widget.styleSheet();
    QVERIFY(sheet.startsWith(bar));
    QVERIFY(sheet.contains(handle));
    // The two arrow rules end without a line feed.
    QVERIFY(sheet.endsWith(QStringLiteral("scroll_up.png) 1;}QScrollBar::down-arrow:vertical {border-image: "
                                          "url(:/Norvane/image/scroll_down.png) 1;}")));
}

void TestStyleSheets::repeatedCallsDoNotGrow()
{
    QWidget widget;
    widget.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    ApplyScrollBarStyle(&widget);
    const QString once = widget.styleSheet();
    ApplyScrollBarStyle(&widget);
    QCOMPARE(widget.styleSheet(), once);

    // A rule added in between stays, and the shared rules stay last.
    widget.setStyleSheet(widget.styleSheet() + QStringLiteral("QLabel { color: blue; }"));
    // The earlier copy of the shared rules has to be taken out and put back at the end. Merely
    // skipping the call because the rules are already present would leave the QLabel rule last and
    // fail the checks below.
    ApplyScrollBarStyle(&widget);
    QCOMPARE(widget.styleSheet().length(), once.length() + QStringLiteral("QLabel { color: blue; }").length());
    QVERIFY(widget.styleSheet().startsWith(QStringLiteral("QWidget { color: red; }QLabel { color: blue; }")));
    // Cutting the widget's own first rule off the earlier sheet leaves just the shared block,
    // which must close the new sheet unchanged.
    QVERIFY(widget.styleSheet().endsWith(once.mid(QStringLiteral("QWidget { color: red; }").length())));

    QMenu menu;
    ApplyMenuStyle(&menu);
    const QString menuOnce = menu.styleSheet();
    ApplyMenuStyle(&menu);
    ApplyMenuStyle(&menu);
    QCOMPARE(menu.styleSheet(), menuOnce);
}

void TestStyleSheets::splitterStyleReplaces()
{
    QSplitter splitter;
    splitter.setStyleSheet(QStringLiteral("QSplitter { background: red; }"));
    ApplySplitterStyle(&splitter);
    // Comparing the whole text proves that the red background rule is gone, not just overruled.
    QCOMPARE(splitter.styleSheet(),
             QStringLiteral("QSplitter::handle{ background-color: white; border: 1px solid #DBDBDB; width: 5px; }"
                            "QSplitter::handle { image: url(:/Norvane/image/divider.png); }"));
    ScopedDpiFactor dpi(1.5f);
    // The second call has to put the new width in place of the old one: 5 * 1.5 = 7.5 gives 7px,
    // with the border still 1px.
    ApplySplitterStyle(&splitter);
    QVERIFY(splitter.styleSheet().contains(QStringLiteral("border: 1px solid #DBDBDB; width: 7px;")));
}

void TestStyleSheets::lineEditStyle()
{
    QLineEdit edit;
    edit.setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    SetLineEditStyle(&edit, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    // The colour text goes into rgb() as it was passed, so callers supply the bare "r,g,b"
    // numbers. The margins are set on the widget itself and do not appear in the sheet.
    QCOMPARE(edit.styleSheet(), QStringLiteral("QLineEdit {background-color: rgb(242,242,242);}"));
    QCOMPARE(edit.textMargins(), QMargins(10, 5, 30, 5));
}

void TestStyleSheets::widgetFont_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("antialias");
    // Zero and false mean "leave as it is", not "reset": the test expects the earlier size, weight
    // and style strategy to survive them.
    QTest::newRow("unchanged") << 0 << false << false;
    QTest::newRow("size only") << 13 << false << false;
    QTest::newRow("bold antialiased") << 9 << true << true;
}

void TestStyleSheets::widgetFont()
{
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, antialias);
    QWidget widget;
    const QFont before = widget.font();
    SetWidgetFont(&widget, pointSize, bold, antialias);
    const QFont after = widget.font();
    QCOMPARE(after.pointSize(), pointSize > 0 ? pointSize : before.pointSize());
    // 75 is the value of QFont::Bold on the weight scale from 0 to 99.
    QCOMPARE(after.weight(), bold ? 75 : before.weight());
    QCOMPARE(after.styleStrategy(), antialias ? QFont::PreferAntialias : before.styleStrategy());
    // With nothing requested, the whole font must be equal, which also catches changes to
    // attributes that the checks above do not look at.
    if (pointSize == 0 && !bold && !antialias)
        QCOMPARE(after, before);
}

void TestStyleSheets::widgetColours()
{
    QWidget widget;
    SetWidgetColors(&widget, Qt::darkBlue, Qt::yellow);
    SetWidgetBackground(&widget, Qt::green, 1, 2, 3, 4);
    // Qt keeps separate colours for active, inactive and disabled widgets. Setting only one group
    // would let the colours change when the window loses focus or the widget is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(widget.palette().color(group, widget.foregroundRole()), QColor(Qt::darkBlue));
        QCOMPARE(widget.palette().color(group, widget.backgroundRole()), QColor(Qt::yellow));
        // The colour of SetWidgetBackground goes to the Base role, so it does not overwrite the
        // yellow set just before under the widget's background role.
        QCOMPARE(widget.palette().color(group, QPalette::Base), QColor(Qt::green));
    }
    QCOMPARE(widget.contentsMargins(), QMargins(1, 2, 3, 4));
}

void TestStyleSheets::roundedCornerMask()
{
    QWidget widget;
    widget.resize(100, 60);
    SetRoundedCornerMask(&widget, 0, 0, 0, 0);
    // With all radii zero the mask is the full rectangle, not an empty region.
    QCOMPARE(widget.mask(), QRegion(0, 0, 100, 60));

    // The order is top left, top right, bottom left, bottom right. Four different radii make a
    // swapped pair show up in the points below.
    SetRoundedCornerMask(&widget, 10, 0, 20, 5);
    const QRegion mask = widget.mask();
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(mask.contains(QPoint(10, 10)));
    QVERIFY(mask.contains(QPoint(10, 0)));
    QVERIFY(mask.contains(QPoint(99, 0)));  // top-right radius 0
    // The bottom left arc has its centre near (20, 40). This point is 18 columns and 17 rows away,
    // about 25 pixels, and so lies outside the radius of 20.
    QVERIFY(!mask.contains(QPoint(2, 57))); // bottom-left radius 20
    QVERIFY(mask.contains(QPoint(20, 59)));
    QVERIFY(!mask.contains(QPoint(99, 59))); // bottom-right radius 5
    QVERIFY(mask.contains(QPoint(94, 54)));
}

void TestStyleSheets::fades()
{
    QWidget widget;
    widget.resize(50, 50);
    widget.show();
    FadeOutWidget(&widget);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
    QVERIFY(effect);
    // Polls until the opacity reaches zero and goes on as soon as it does; ten times the duration
    // is only the limit for a slow machine. The effect is read through a plain pointer, so it must
    // stay on the widget after the fade has ended.
    QTRY_COMPARE_WITH_TIMEOUT(effect->opacity(), 0.0, FadeOutDurationMs * 10);
    // Fading out leaves the widget shown but fully transparent; hiding it is up to the caller.
    QVERIFY(widget.isVisible());

    QWidget hidden;
    FadeInWidget(&hidden);
    auto* fadeIn = qobject_cast<QGraphicsOpacityEffect*>(hidden.graphicsEffect());
    QVERIFY(fadeIn);
    // The fade has to start below full opacity, or the widget would flash up before fading in.
    QVERIFY(fadeIn->opacity() < 1.0);
    // Fading in does not show a hidden widget; the caller has to do that.
    QVERIFY(hidden.isHidden());
}

void TestStyleSheets::nullWidgets()
{
    // There is nothing to compare here: the test passes when each helper returns from a null
    // widget without crashing. A new helper that accepts null belongs in this list.
    SetLineEditStyle(nullptr, QStringLiteral("1,2,3"), 0, 0, 0, 0);
    ApplyMenuStyle(nullptr);
    ApplyScrollBarStyle(nullptr);
    ApplySplitterStyle(nullptr);
    SetWidgetBackground(nullptr, Qt::red, 0, 0, 0, 0);
    SetWidgetColors(nullptr, Qt::red, Qt::red);
    SetWidgetFont(nullptr, 9, true, true);
    SetRoundedCornerMask(nullptr, 1, 1, 1, 1);
    FadeInWidget(nullptr);
    FadeOutWidget(nullptr);
}

NORVANE_REGISTER_TEST(TestStyleSheets);
#include "tst_style.moc"
