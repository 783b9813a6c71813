/*
 * Chooses one random thing a person could do on the screen and returns it as a line of text plus a
 * function that does it. PickScreenAction finds the reachable windows, draws a kind of action and
 * hands the matching widgets to a helper, which draws the target. The random draws happen while
 * choosing, so the returned functions use none. An action without a function means that there was
 * nothing to act on, and the picker then falls back to a key press. Targets are held by QPointer,
 * since a widget may be deleted between the choice and the act.
 */
#include "ScreenActions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

#include <array>

namespace {

// Entries that end the program itself; the run stops nothing of the program but its session.
bool EndsProgram(const QString& text)
{
    // The ampersand marks the shortcut letter and may stand inside the word: "E&xit" matches only
    // once it is removed.
    const QString plain = QString(text).remove(QLatin1Char('&'));
    return plain.contains(QLatin1String("Quit"), Qt::CaseInsensitive) ||
           plain.contains(QLatin1String("Exit"), Qt::CaseInsensitive);
}

// The windows a person can reach now: an open menu, else the modal window, else every window.
QWidgetList ReachableWindows()
{
    // The popup is asked for first because a menu opened from a modal window takes the input
    // before that window does.
    if (QWidget* popup = QApplication::activePopupWidget())
        return {popup};
    if (QWidget* modal = QApplication::activeModalWidget())
        return {modal};
    QWidgetList windows;
    // Menus are top-level widgets too, so they are left out here and reached only as the active
    // popup.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<QMenu*>(window))
            windows.append(window);
    return windows;
}

// Finds the enabled widgets of one class in the given windows. findChildren also descends into
// windows parented to another, so when both are in the list a widget can be found twice and is
// then picked more often.
template<class T>
QList<T*> Reachable(const QWidgetList& windows)
{
    QList<T*> found;
    for (QWidget* window : windows) {
        // findChildren leaves out the window itself, which may be of the wanted class.
        if (auto* self = qobject_cast<T*>(window); self && self->isEnabled())
            found.append(self);
        for (T* child : window->findChildren<T*>())
            if (child->isVisible() && child->isEnabled())
                found.append(child);
    }
    return found;
}

// The list must not be empty: both bounds of the distribution are inclusive, and a size of 0 would
// give the invalid range 0 to -1. Callers check first.
template<class List>
auto Pick(const List& list, std::mt19937_64& random)
{
    return list.at(int(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)));
}

QString Shorten(QString text)
{
    // Line breaks are replaced so that the description stays on one line of the output.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}

ScreenAction Click(const QList<QAbstractButton*>& buttons, std::mt19937_64& random)
{
    QList<QAbstractButton*> safe;
    // The tooltip is tested as well, as a button that shows only an icon may carry its name there.
    for (QAbstractButton* button : buttons)
        if (!EndsProgram(button->text()) && !EndsProgram(button->toolTip()))
            safe.append(button);
    if (safe.isEmpty())
        return {};
    QPointer<QAbstractButton> button = Pick(safe, random);
    return {QStringLiteral("click %1").arg(DescribeWidget(button)), [button] {
                if (button)
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            }};
}

ScreenAction ChooseMenuEntry(QMenu* menu, std::mt19937_64& random)
{
    QList<QAction*> entries;
    // Separators and entries without a place in the menu are skipped, because the entry is chosen
    // by a click at its position and not by triggering the action.
    for (QAction* action : menu->actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !EndsProgram(action->text()) &&
            menu->actionGeometry(action).isValid())
            entries.append(action);
    if (entries.isEmpty())
        return {};
    QAction* entry = Pick(entries, random);
    QPointer<QMenu> target = menu;
    const QPoint at = menu->actionGeometry(entry).center();
    return {QStringLiteral("menu entry '%1' of %2").arg(Shorten(entry->text()), DescribeWidget(menu)), [target, at] {
                if (target)
                    QTest::mouseClick(target, Qt::LeftButton, {}, at);
            }};
}

ScreenAction ChooseTab(const QList<QTabBar*>& bars, std::mt19937_64& random)
{
    QPointer<QTabBar> bar = Pick(bars, random);
    // Without tabs the distribution below would get the range 0 to -1.
    if (bar->count() == 0)
        return {};
    const int tab = std::uniform_int_distribution<int>(0, bar->count() - 1)(random);
    const QPoint at = bar->tabRect(tab).center();
    return {QStringLiteral("tab %1 '%2' of %3").arg(tab).arg(Shorten(bar->tabText(tab)), DescribeWidget(bar)),
            [bar, at] {
                if (bar)
                    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
            }};
}

// The values index kNames in ActOnRow, so both must keep the same order.
enum class RowAct
{
    Click,
    DoubleClick,
    ContextMenu
};

// Picks a row directly below the view's root index, in column 0; the nested rows of a tree are not
// drawn. The views must not be empty. The position is worked out only when the action runs, as it
// depends on the scrolling.
ScreenAction ActOnRow(const QList<QAbstractItemView*>& views, RowAct how, std::mt19937_64& random)
{
    QPointer<QAbstractItemView> view = Pick(views, random);
    QAbstractItemModel* model = view->model();
    if (!model || model->rowCount(view->rootIndex()) == 0)
        return {};
    const int row = std::uniform_int_distribution<int>(0, model->rowCount(view->rootIndex()) - 1)(random);
    const QModelIndex index = model->index(row, 0, view->rootIndex());
    static constexpr std::array<const char*, 3> kNames{"click", "double-click", "context menu on"};
    return {
        QStringLiteral("%1 row %2 of %3").arg(QLatin1String(kNames[size_t(how)])).arg(row).arg(DescribeWidget(view)),
        [view, index, how] {
            if (!view || !index.isValid())
                return;
            // visualRect answers in viewport coordinates, so the row has to be scrolled into view
            // before its centre is taken.
            view->scrollTo(index);
            const QPoint at = view->visualRect(index).center();
            // A very wide column can still have its centre outside the viewport; the action then
            // does nothing.
            if (!view->viewport()->rect().contains(at))
                return;
            if (how == RowAct::Click) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            } else if (how == RowAct::DoubleClick) {
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            } else {
                // The event carries the global position too, which handlers commonly use to place
                // a menu. sendEvent delivers before it returns, so the event can live on the stack
                // even while a handler runs a menu's nested loop.
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
                QApplication::sendEvent(view->viewport(), &event);
            }
        }};
}

// Collects the fields that accept typing. The three classes share no editor base with isReadOnly,
// so each is searched on its own and kept as a plain QWidget.
QList<QWidget*> Editors(const QWidgetList& windows)
{
    QList<QWidget*> editors;
    for (QLineEdit* edit : Reachable<QLineEdit>(windows))
        if (!edit->isReadOnly())
            editors.append(edit);
    for (QTextEdit* edit : Reachable<QTextEdit>(windows))
        if (!edit->isReadOnly())
            editors.append(edit);
    for (QPlainTextEdit* edit : Reachable<QPlainTextEdit>(windows))
        if (!edit->isReadOnly())
            editors.append(edit);
    return editors;
}

ScreenAction Type(const QList<QWidget*>& editors, std::mt19937_64& random)
{
    static const std::array<QString, 4> kTexts{QStringLiteral("hi"), QStringLiteral("\U0001F600 ok"),
                                               QStringLiteral("caf\u00e9 \U0001F44D\U0001F3FD"),
                                               QStringLiteral("<b>&amp;</b>")};
    QPointer<QWidget> editor = Pick(editors, random);
    const QString text = kTexts[std::uniform_int_distribution<size_t>(0, kTexts.size() - 1)(random)];
    return {QStringLiteral("type '%1' into %2").arg(text, DescribeWidget(editor)), [editor, text] {
                if (!editor)
                    return;
                editor->setFocus(Qt::OtherFocusReason);
                // One event per character as a keyboard sends it, an emoji as its pair of halves.
                for (int i = 0; i < text.size(); ++i) {
                    // Checked again for every character, since handling the previous key may have
                    // deleted the editor.
                    if (!editor)
                        return;
                    const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, text.mid(i, length), {});
                    // Skips the second half of a pair: the emoji text " ok" with its leading
                    // U+1F600 is 5 units long and goes out as 4 events.
                    i += length - 1;
                }
            }};
}

// Presses one of five keys. This is the fallback of PickScreenAction, so it returns a function
// every time; the windows must not be empty.
ScreenAction PressKey(const QWidgetList& windows, std::mt19937_64& random)
{
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static constexpr std::array<Key, 5> kKeys{{{Qt::Key_Escape, Qt::NoModifier, "Escape"},
                                               {Qt::Key_Return, Qt::NoModifier, "Return"},
                                               {Qt::Key_Tab, Qt::NoModifier, "Tab"},
                                               {Qt::Key_Left, Qt::AltModifier, "Alt+Left"},
                                               {Qt::Key_Down, Qt::NoModifier, "Down"}}};
    const Key key = kKeys[std::uniform_int_distribution<size_t>(0, kKeys.size() - 1)(random)];
    QWidget* focus = QApplication::focusWidget();
    // The focus may lie in a window that a menu or modal window now blocks; the key then goes to
    // one of the reachable windows instead.
    QPointer<QWidget> target = focus && windows.contains(focus->window()) ? focus : Pick(windows, random);
    return {QStringLiteral("press %1 on %2").arg(QLatin1String(key.name), DescribeWidget(target)), [target, key] {
                if (target)
                    QTest::keyClick(target, key.key, key.modifiers);
            }};
}

// The notification area's icon: a click shows the program's windows again, its menu offers the
// session's entries.
ScreenAction UseTrayIcon(std::mt19937_64& random)
{
    QList<QSystemTrayIcon*> icons;
    // Hidden windows are searched as well, so the icon can still be used when no window is
    // visible. Only icons that are descendants of a top-level widget are found.
    for (QWidget* window : QApplication::topLevelWidgets())
        icons += window->findChildren<QSystemTrayIcon*>();
    if (icons.isEmpty())
        return {};
    QPointer<QSystemTrayIcon> icon = icons.first();
    if (icon->contextMenu() && std::bernoulli_distribution(0.4)(random))
        return {QStringLiteral("open the tray icon's menu"), [icon] {
                    // popup() returns at once, unlike exec(). The open menu is then the active
                    // popup, from which a later pick takes its entry.
                    if (icon && icon->contextMenu())
                        icon->contextMenu()->popup(QPoint(1200, 760));
                }};
    const bool twice = std::bernoulli_distribution(0.3)(random);
    return {QStringLiteral("%1 the tray icon").arg(twice ? "double-click" : "click"), [icon, twice] {
                // The icon is no widget that could be sent a mouse event, so its signal is emitted
                // directly.
                if (icon)
                    emit icon->activated(twice ? QSystemTrayIcon::DoubleClick : QSystemTrayIcon::Trigger);
            }};
}

} // namespace

// Names a widget by class, object name, button text and window, as in "QPushButton#ok 'OK' in
// QDialog". Parts that are empty are left out, and so is the window when the widget is one itself.
QString DescribeWidget(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(gone)");
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text().isEmpty() ? button->toolTip() : button->text();
    QString line = QLatin1String(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        line += QLatin1Char('#') + widget->objectName();
    if (!text.isEmpty())
        line += QStringLiteral(" '%1'").arg(Shorten(text));
    if (widget->window() != widget)
        line += QStringLiteral(" in %1").arg(QLatin1String(widget->window()->metaObject()->className()));
    return line;
}

ScreenAction PickScreenAction(std::mt19937_64& random)
{
    const QWidgetList windows = ReachableWindows();
    const bool modal = QApplication::activeModalWidget() || QApplication::activePopupWidget();
    // The tray icon is used in about 5 of 100 picks while nothing modal is open, and whenever no
    // window is reachable.
    if (windows.isEmpty() || (!modal && std::bernoulli_distribution(0.05)(random))) {
        ScreenAction tray = UseTrayIcon(random);
        // Without windows the function must return here, as the code below takes the first one.
        // With windows but no icon it goes on to an ordinary action.
        if (tray.act || windows.isEmpty())
            return tray.act ? tray : ScreenAction{QStringLiteral("nothing on screen"), [] {}};
    }
    // A popup that is no QMenu, such as the list of a combo box, goes on to the general choice
    // below.
    if (auto* menu = qobject_cast<QMenu*>(windows.first())) {
        // An open menu takes an entry or Escape, as a person leaves it.
        ScreenAction entry = ChooseMenuEntry(menu, random);
        if (entry.act && std::bernoulli_distribution(0.8)(random))
            return entry;
        return PressKey(windows, random);
    }
    ScreenAction action;
    // Out of ten rolls three click a button, two click a row, and one each goes to a double-click
    // or context menu, a tab, and typing. The last two, 8 and 9, leave the action empty for a key
    // press.
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
    case 1:
    case 2:
        action = Click(Reachable<QAbstractButton>(windows), random);
        break;
    case 3:
    case 4: {
        const QList<QAbstractItemView*> views = Reachable<QAbstractItemView>(windows);
        if (!views.isEmpty())
            action = ActOnRow(views, RowAct::Click, random);
        break;
    }
    case 5: {
        const QList<QAbstractItemView*> views = Reachable<QAbstractItemView>(windows);
        if (!views.isEmpty())
            action = ActOnRow(
                views, std::bernoulli_distribution(0.5)(random) ? RowAct::DoubleClick : RowAct::ContextMenu, random);
        break;
    }
    case 6: {
        const QList<QTabBar*> bars = Reachable<QTabBar>(windows);
        if (!bars.isEmpty())
            action = ChooseTab(bars, random);
        break;
    }
    case 7: {
        const QList<QWidget*> editors = Editors(windows);
        if (!editors.isEmpty())
            action = Type(editors, random);
        break;
    }
    default:
        break;
    }
    // Also covers a kind that found no target: a roll of 6 without a tab bar on screen ends as a
    // key press.
    return action.act ? action : PressKey(windows, random);
}
