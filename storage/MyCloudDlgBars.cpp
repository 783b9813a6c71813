/*
 * Paints the dialog's two bars and handles the mouse on the path bar, all from the event filter
 * installed on them. Painting and clicking are tied together through path_: PaintPathBar stores
 * the rectangle of each name it draws, and the mouse code tests against those, so a hit is judged
 * by the last paint.
 */
#include "MyCloudDlg.h"

#include "MyCloudTreeWidget.h"

#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/QSkinButton.h"

#include <QMouseEvent>
#include <QPainter>

// The path bar above the list and the selection count below it.

bool MyCloudDlg::eventFilter(QObject* watched, QEvent* event)
{
    // HandlePathBarEvent returns false in all its branches, so the bar still gets its events.
    // Painting here works because the filter runs while the paint event is being delivered, the
    // only time a QPainter may open on a widget.
    if (watched == topWidget_ && HandlePathBarEvent(event))
        return true;
    if (watched == bottomWidget_ && event->type() == QEvent::Paint)
        PaintSelectionBar();
    return QDialog::eventFilter(watched, event);
}

bool MyCloudDlg::HandlePathBarEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        PaintPathBar();
        return false;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            pressPosition_ = mouse->pos();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Counts as a click only if the release falls on the very pixel of the press.
        if (mouse->button() != Qt::LeftButton || mouse->pos() != pressPosition_)
            return false;
        for (const PathEntry& entry : qAsConst(path_)) {
            if (entry.hit.contains(mouse->pos())) {
                // This rebuilds path_, after which entry and the loop's iterators are no longer
                // valid; the break below must stay.
                NavigateTo(entry.folder);
                setCursor(Qt::ArrowCursor);
                break;
            }
        }
        return false;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        bool over = false;
        for (const PathEntry& entry : qAsConst(path_))
            over = over || entry.hit.contains(pos);
        setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The underline depends on the cursor position at paint time, so each move needs a
        // repaint.
        topWidget_->update();
        return false;
    }
    case QEvent::Leave:
        setCursor(Qt::ArrowCursor);
        topWidget_->update();
        return false;
    default:
        return false;
    }
}

// Draws the names from left to right, each starting where the one before ended, and underlines the
// one beneath the cursor.
void MyCloudDlg::PaintPathBar()
{
    QPainter painter(topWidget_);
    const QRect bar = topWidget_->rect();
    painter.fillRect(bar, Qt::white);
    // With a button 40 px wide the text starts at 40 - 1 + 21 = 60.
    QRect area(QPoint(navigateButton_->width() - 1 + 21, bar.top()), QPoint(bar.right() - 10, bar.bottom()));
    const QPoint mouse = topWidget_->mapFromGlobal(QCursor::pos());
    for (int i = 0; i < path_.size(); ++i) {
        if (i > 0) {
            const QRect separator = DrawTextInRect(&painter, area, Qt::AlignLeft | Qt::AlignVCenter,
                                                   QStringLiteral(" > "), 10, false, Qt::gray, false, true, 0);
            area.setLeft(separator.right());
        }
        const QRect name = DrawTextInRect(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, path_.at(i).folder.name, 10,
                                          false, Qt::black, true, true, 0);
        // Two pixels wider on each side than the text: a name spanning x 60 to 99 reacts from 58
        // to 101.
        path_[i].hit = name.adjusted(-2, 0, 2, -1);
        area.setLeft(name.right());
        if (path_.at(i).hit.contains(mouse)) {
            painter.setPen(Qt::black);
            painter.drawLine(path_.at(i).hit.bottomLeft(), path_.at(i).hit.bottomRight());
        }
    }
    painter.setPen(QColor(215, 215, 215));
    painter.drawLine(bar.topLeft(), bar.topRight());
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
}

// Reads the count from the tree at each paint, so OnTreeItemSelectionChanged only has to trigger
// an update.
void MyCloudDlg::PaintSelectionBar()
{
    QPainter painter(bottomWidget_);
    const QRect bar = bottomWidget_->rect();
    painter.fillRect(bar, Qt::white);
    DrawTextInRect(&painter, bar.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   tr("%0 item selected").arg(cloudTreeWidget_->selectedItems().size()), 10, false, QColor(38, 38, 38),
                   false, false, 0);
    painter.setPen(QColor(215, 215, 215));
    painter.drawLine(bar.topLeft(), bar.topRight());
}
