#include "StyleSheets.h"

#include "DpiScale.h"
#include "ListItemColors.h"

#include <QLineEdit>

#include <initializer_list>

namespace {

// The format with each %n replaced in turn by ScaleByDpi of the next value.
QString Scaled(const char* format, std::initializer_list<int> values)
{
    QString rule = QString::fromLatin1(format);
    for (int value : values)
        rule = rule.arg(ScaleByDpi(value));
    return rule;
}

void AppendStyleRules(QWidget* widget, const QString& rules)
{
    QString sheet = widget->styleSheet();
    if (sheet.endsWith(rules) && sheet.count(rules) == 1)
        return;
    sheet.remove(rules);
    widget->setStyleSheet(sheet + rules);
}

QString MenuStyleRules()
{
    return Scaled("QMenu { background-color: white; border: %0px solid rgb(237, 237, 237); }\n", {1}) +
           Scaled("QMenu::item { padding: %0px %1px %2px %3px; border: %4px solid transparent; }\n",
                  {5, 25, 5, 25, 1}) +
           QStringLiteral("QMenu::item:selected { background: %0; }\n").arg(QLatin1String(ItemHighlightStyle)) +
           Scaled("QMenu::separator { height: %0px; background: rgb(237, 237, 237); }\n", {1}) +
           Scaled("QMenu::indicator { width: %0px; height: %1px; }\n", {22, 13}) +
           QStringLiteral(
               "QMenu::indicator:non-exclusive:unchecked { image: "
               "url(:/Norvane/image/menu_button_uncheck.png); }\n"
               "QMenu::indicator:non-exclusive:checked { image: url(:/Norvane/image/menu_button_check.png); }\n"
               "QMenu::indicator:exclusive:unchecked { image: url(:/Norvane/image/menu_radio_uncheck.png); }\n"
               "QMenu::indicator:exclusive:checked { image: url(:/Norvane/image/menu_radio_check.png); }\n");
}

QString ScrollBarStyleRules()
{
    return Scaled("QScrollBar:vertical { border: %0px solid #F0F0F0; background:#F0F0F0; width:%1px; margin: %2px "
                  "0px %3px 0px;}\n",
                  {3, 13, 16, 16}) +
           Scaled("QScrollBar::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop: 0  "
                  "rgb(192,192,192), stop: 0.5 rgb(192,192,192),  stop:1 rgb(192,192,192)); min-height: %0px; "
                  "border-radius: %1px; }\n",
                  {20, 3}) +
           Scaled("QScrollBar::add-line:vertical {border: %0px solid #F0F0F0;background: #F0F0F0;height: %1px; "
                  "subcontrol-position: bottom; subcontrol-origin: margin; }\n",
                  {1, 15}) +
           Scaled("QScrollBar::sub-line:vertical {border: %0px solid #F0F0F0;background: #F0F0F0;height: %1px; "
                  "subcontrol-position: top; subcontrol-origin: margin;}\n",
                  {1, 15}) +
           QStringLiteral("QScrollBar::up-arrow:vertical {border-image: url(:/Norvane/image/scroll_up.png) 1;}"
                          "QScrollBar::down-arrow:vertical {border-image: url(:/Norvane/image/scroll_down.png) 1;}");
}

QString SplitterStyleRules()
{
    return Scaled("QSplitter::handle{ background-color: white; border: %0px solid #DBDBDB; width: %1px; }", {1, 5}) +
           QStringLiteral("QSplitter::handle { image: url(:/Norvane/image/divider.png); }");
}

} // namespace

void SetLineEditStyle(QLineEdit* lineEdit, const QString& colour, int left, int top, int right, int bottom)
{
    if (!lineEdit)
        return;
    lineEdit->setStyleSheet(QStringLiteral("QLineEdit {background-color: rgb(%0);}").arg(colour));
    lineEdit->setTextMargins(left, top, right, bottom);
}

void ApplyMenuStyle(QWidget* menu)
{
    if (menu)
        AppendStyleRules(menu, MenuStyleRules());
}

void ApplyScrollBarStyle(QWidget* widget)
{
    if (widget)
        AppendStyleRules(widget, ScrollBarStyleRules());
}

void ApplySplitterStyle(QWidget* splitter)
{
    if (splitter)
        splitter->setStyleSheet(SplitterStyleRules());
}
