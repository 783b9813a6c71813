/*
 * Keeps the list and its row painter in step on the searched word and filters mouse events before
 * Qt's selection handling sees them. A subclass installs its painter in its constructor, before
 * any word is set.
 */
#include "SearchRetListBase.h"

#include "SearchRetItemDelegate.h"

#include "common/widgets/StyleSheets.h"

#include <QMouseEvent>

SearchRetListBase::SearchRetListBase(QWidget* parent)
    : ScrollListWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    ApplyScrollBarStyle(this);
}

void SearchRetListBase::SetRowDelegate(SearchRetItemDelegate* delegate)
{
    delegate_ = delegate;
    setItemDelegate(delegate);
}

void SearchRetListBase::SetSearchWord(const QString& word)
{
    word_ = word;
    // A word set before the painter is installed stays in the list only; SetRowDelegate does not
    // pass it on.
    if (delegate_)
        delegate_->SetSearchWord(word);
}

bool SearchRetListBase::IsControlOnCurrent(QMouseEvent* event) const
{
    // Control must be the only modifier. On empty space with no current row both sides are null,
    // so that event is ignored too.
    return event->modifiers() == Qt::ControlModifier && itemAt(event->pos()) == currentItem();
}

void SearchRetListBase::mousePressEvent(QMouseEvent* event)
{
    if (IsControlOnCurrent(event)) {
        event->ignore();
        return;
    }
    QAbstractItemView::mousePressEvent(event);
}

void SearchRetListBase::mouseMoveEvent(QMouseEvent* event)
{
    if (IsControlOnCurrent(event)) {
        event->ignore();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void SearchRetListBase::resizeEvent(QResizeEvent* event)
{
    ScrollListWidget::resizeEvent(event);
    doItemsLayout();
}
