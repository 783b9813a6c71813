/*
 * Keeps the UI scale factor and applies it to numbers, pixmaps, layouts and widget trees.
 * InitDpiScale needs an existing QGuiApplication and belongs before any scaling, because sizes
 * already scaled are not revisited when the factor changes. Scaling is also cumulative: passing
 * the same widget through twice at 1.5 enlarges it by 2.25.
 */
#include "DpiScale.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

float DpiScaleFactor = 1.0f;

namespace {

constexpr float BaseDotsPerInch = 96.0f;

bool IsUnscaled()
{
    // Exact comparison works here because 96 / 96 gives precisely 1.0f.
    return DpiScaleFactor == 1.0f;
}

} // namespace

float DpiScaleForResolution(qreal dotsPerInch)
{
    // Written as a negation so that NaN is rejected too. Otherwise 144 gives 1.5 and 120 gives
    // 1.25.
    if (!(dotsPerInch > 0))
        return 1.0f;
    return static_cast<float>(dotsPerInch) / BaseDotsPerInch;
}

void InitDpiScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    DpiScaleFactor = screen ? DpiScaleForResolution(screen->logicalDotsPerInchX()) : 1.0f;
}

float GetDpiScale()
{
    return DpiScaleFactor;
}

int ScaleByDpi(int value)
{
    if (IsUnscaled())
        return value;
    // Clamped so that a huge size at a large factor cannot overflow the integer; 2147483520 is the
    // largest float below INT_MAX.
    constexpr float lowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float highest = 2147483520.0f;
    // At 1.25, 15 becomes 18.75 and then 18, and -15 becomes -18. Above 16777216 a float no longer
    // holds every integer, so huge values may be rounded.
    const float scaled = std::trunc(static_cast<float>(value) * DpiScaleFactor);
    return static_cast<int>(std::clamp(scaled, lowest, highest));
}

QPixmap ScalePixmapByDpi(const QPixmap& pixmap)
{
    if (pixmap.isNull() || IsUnscaled())
        return pixmap;
    return pixmap.scaled(ScaleByDpi(pixmap.width()), ScaleByDpi(pixmap.height()), Qt::KeepAspectRatioByExpanding,
                         Qt::SmoothTransformation);
}

void ScaleLayoutByDpi(QWidget* widget)
{
    if (IsUnscaled() || !widget || !widget->layout())
        return;
    QLayout* layout = widget->layout();
    // A grid whose two spacings differ reports -1 as its spacing; set as one they would fall
    // back to the style's, so each is scaled on its own.
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->setHorizontalSpacing(ScaleByDpi(grid->horizontalSpacing()));
        grid->setVerticalSpacing(ScaleByDpi(grid->verticalSpacing()));
    } else {
        layout->setSpacing(ScaleByDpi(layout->spacing()));
    }
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(ScaleByDpi(m.left()), ScaleByDpi(m.top()), ScaleByDpi(m.right()),
                               ScaleByDpi(m.bottom()));
}

void ScaleWidgetByDpi(QWidget* widget)
{
    if (IsUnscaled() || !widget)
        return;
    // An unbounded maximum stays unbounded, also at factors below 1.
    const int maxWidth = ScaleByDpi(widget->maximumWidth());
    // A bounded maximum that would reach the limit once scaled keeps its old value.
    if (widget->maximumWidth() < QWIDGETSIZE_MAX && maxWidth < QWIDGETSIZE_MAX)
        widget->setMaximumWidth(maxWidth);
    const int maxHeight = ScaleByDpi(widget->maximumHeight());
    if (widget->maximumHeight() < QWIDGETSIZE_MAX && maxHeight < QWIDGETSIZE_MAX)
        widget->setMaximumHeight(maxHeight);
    const int minWidth = ScaleByDpi(widget->minimumWidth());
    // Zero means no minimum, and a minimum that truncates to 0 is left as it was. A fixed size
    // stays fixed, since both bounds scale alike: 40 at 1.5 gives 60 for each.
    if (minWidth > 0)
        widget->setMinimumWidth(minWidth);
    const int minHeight = ScaleByDpi(widget->minimumHeight());
    if (minHeight > 0)
        widget->setMinimumHeight(minHeight);
    ScaleLayoutByDpi(widget);
}

void ScaleWidgetTreeByDpi(QWidget* widget)
{
    if (IsUnscaled() || !widget)
        return;
    ScaleWidgetByDpi(widget);
    // The search is recursive and ScaleWidgetByDpi handles a single widget, so each descendant is
    // scaled once.
    const QList<QWidget*> descendants = widget->findChildren<QWidget*>();
    for (QWidget* child : descendants)
        ScaleWidgetByDpi(child);
}
