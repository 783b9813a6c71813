/*
 * Adds a clickable mark to an existing line edit through an event filter. Painting stores the
 * mark's rectangle in rect_, and the mouse cases test against it, so a hit needs an earlier paint.
 */
#include "LineEditClearButton.h"

#include "PixmapHelpers.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

LineEditClearButton::LineEditClearButton(QLineEdit* edit)
    : QObject(edit)
    , edit_(edit)
    , picture_(LoadPixmap(QStringLiteral(":/Norvane/image/btn_close_circle.png")))
{
    edit_->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and hovering would not change
    // the cursor.
    edit_->setMouseTracking(true);
}

bool LineEditClearButton::IsShown() const
{
    return !edit_->text().trimmed().isEmpty();
}

void LineEditClearButton::Paint()
{
    const QRect edit = edit_->rect();
    rect_ = QRect(QPoint(0, edit.center().y() - picture_.height() / 2), picture_.size());
    // In an edit 200 wide, right() is 199, so the mark's last column is 189.
    rect_.moveRight(edit.right() - 10);
    QPainter painter(edit_);
    painter.drawPixmap(rect_.topLeft(), picture_);
}

bool LineEditClearButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || !IsShown())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // Calling event() directly bypasses the filter, so this does not recurse; returning true
        // prevents a second paint over the mark.
        edit_->event(event);
        Paint();
        return true;
    case QEvent::MouseButtonPress:
        pressed_ = rect_.contains(static_cast<QMouseEvent*>(event)->pos());
        break;
    case QEvent::MouseButtonRelease:
        if (pressed_) {
            if (rect_.contains(static_cast<QMouseEvent*>(event)->pos()))
                edit_->clear();
            // After clear() the filter ignores moves, so the cursor must be reset here.
            edit_->setCursor(Qt::IBeamCursor);
            pressed_ = false;
        }
        break;
    case QEvent::MouseMove:
        edit_->setCursor(rect_.contains(static_cast<QMouseEvent*>(event)->pos()) ? Qt::PointingHandCursor
                                                                                 : Qt::IBeamCursor);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
