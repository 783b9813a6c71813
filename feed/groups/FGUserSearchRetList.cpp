#include "FGUserSearchRetList.h"

#include "FGUserSearchRetListItem.h"
#include "FGUserSearchRetListItemDelegate.h"

#include "common/widgets/StyleSheets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

FGUserSearchRetList::FGUserSearchRetList(QWidget* parent)
    : ScrollListWidget(parent)
    , delegate_(new FGUserSearchRetListItemDelegate(this))
{
    setItemDelegate(delegate_);
    connect(this, &FGUserSearchRetList::sig_CheckBoxClicked, this, &FGUserSearchRetList::OnItemCheckBoxClicked);
    ApplyScrollBarStyle(this);
}

FGUserSearchRetListItem* FGUserSearchRetList::Row(int row) const
{
    return dynamic_cast<FGUserSearchRetListItem*>(item(row));
}

FGUserSearchRetListItem* FGUserSearchRetList::FindItem(quint64 user) const
{
    for (int row = 0; row < count(); ++row) {
        if (FGUserSearchRetListItem* entry = Row(row); entry && entry->user == user)
            return entry;
    }
    return nullptr;
}

QRect FGUserSearchRetList::StyleCheckBoxRect(const QModelIndex& index) const
{
    QStyleOptionViewItem option = viewOptions();
    option.rect = visualRect(index);
    option.index = index;
    const QStyle* look = style() ? style() : QApplication::style();
    return look->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

bool FGUserSearchRetList::IsOnCheckBox(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() && delegate_->GetCheckBoxRect(index).contains(point);
}

void FGUserSearchRetList::OnItemCheckBoxClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    if (QListWidgetItem* entry = item(index.row()))
        entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    viewport()->repaint();
}

void FGUserSearchRetList::mousePressEvent(QMouseEvent* event)
{
    if (IsOnCheckBox(event->pos()))
        pressed_ = true;
    ScrollListWidget::mousePressEvent(event);
}

// The view's own check handling must not see a release on the tick, or the tick would toggle twice.
void FGUserSearchRetList::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_ && IsOnCheckBox(event->pos())) {
        pressed_ = false;
        emit sig_CheckBoxClicked(indexAt(event->pos()));
    }
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (!StyleCheckBoxRect(index).adjusted(0, 0, 3, 0).contains(event->pos()))
        QListView::mouseReleaseEvent(event);
}

// Every row takes the new width; resizing reports no visible rows.
void FGUserSearchRetList::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    doItemsLayout();
}
