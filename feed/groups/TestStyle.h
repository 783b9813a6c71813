#pragma once

#include <QProxyStyle>

// Draws the drop position of a dragged row as the accent-blue line (or box, over a row) the ordering
// list shows; everything else is the base style's.
class TestStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Over a fresh copy of the application's style: a proxy owns its base, and the running style is not ours.
    TestStyle() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
