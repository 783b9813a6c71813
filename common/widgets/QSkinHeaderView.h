#pragma once

#include "SkinSortOrder.h"

#include <QColor>
#include <QHeaderView>
#include <QMap>
#include <QPixmap>
#include <QPoint>

// A flat table header. A column is sortable when it has an entry in sortOrders: it shows its arrow,
// lights up under the cursor and reports a click with the order to apply next. The header never
// changes the orders itself; the owner sorts and then calls SetSortOrder.
class QSkinHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    QSkinHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Gives the column the order and every other sortable column none; nothing for a column without an
    // entry. Does not repaint.
    void SetSortOrder(int column, SkinSortOrder order);

    QSize sizeHint() const override;

    QPixmap downArrow;
    QPixmap upArrow;
    int headerHeight = 25;
    QColor backgroundColor{Qt::white};
    bool bold = false;
    int pointSize = 9;
    QColor textColor{Qt::black};
    QMap<int, SkinSortOrder> sortOrders;
    QPoint pressPosition;

signals:
    void sig_headerClicked(int logicalIndex, SkinSortOrder order);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int hoveredSection_ = -1; // repaints only when the cursor crosses into another section
};
