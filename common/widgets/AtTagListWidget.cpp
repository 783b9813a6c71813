#include "AtTagListWidget.h"

#include "AtTagListItemDelegate.h"
#include "StyleSheets.h"

AtTagListWidget::AtTagListWidget(QWidget* parent)
    : ScrollListWidget(parent)
{
    setItemDelegate(new AtTagListItemDelegate(this));
    ApplyScrollBarStyle(this);
}

void AtTagListWidget::resizeEvent(QResizeEvent* e)
{
    // Rows take the new width; the scroll-stop report is not restarted by a resize.
    QListWidget::resizeEvent(e);
    doItemsLayout();
}
