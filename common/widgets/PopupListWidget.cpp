/*
 * Lets one list fill the whole dialog and turns a click on it into a row number. The constructor
 * routes the list's itemClicked to OnItemClicked, which drops disabled rows, emits the row and
 * closes the dialog. The event overrides keep the list laid out, cleared of any selection and
 * sized to the dialog.
 */
#include "PopupListWidget.h"

#include <QEvent>
#include <QListWidget>

PopupListWidget::PopupListWidget(QWidget* parent)
    : QDialog(parent)
    , list_(new QListWidget(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setCursor(Qt::PointingHandCursor);
    connect(list_, &QListWidget::itemClicked, this, &PopupListWidget::OnItemClicked);
}

void PopupListWidget::SetItemDisabled(int row, bool disabled)
{
    QListWidgetItem* item = list_->item(row);
    if (!item)
        return;
    item->setFlags(disabled ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled);
}

void PopupListWidget::OnItemClicked(QListWidgetItem* item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    emit sig_itemClicked(list_->row(item));
    close();
}

bool PopupListWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        list_->doItemsLayout();
    else if (event->type() == QEvent::WindowDeactivate)
        close();
    return QDialog::event(event);
}

void PopupListWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    list_->setGeometry(rect());
}

void PopupListWidget::showEvent(QShowEvent* event)
{
    list_->clearSelection();
    QDialog::showEvent(event);
    // Only a window that was active receives WindowDeactivate, the event that closes the pop-up,
    // so activation is asked for on each show.
    activateWindow();
}
