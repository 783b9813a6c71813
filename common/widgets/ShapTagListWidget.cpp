#include "ShapTagListWidget.h"

#include "ShapTagListItemDelegate.h"
#include "StyleSheets.h"

ShapTagListWidget::ShapTagListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new ShapTagListItemDelegate(this));
    ApplyScrollBarStyle(this);
}
