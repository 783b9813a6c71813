/*
 * Applies the shared scroll-bar style once, when the list is constructed.
 */
#include "MsgSearchRetList.h"

#include "StyleSheets.h"

MsgSearchRetList::MsgSearchRetList(QWidget* parent)
    : QListWidget(parent)
{
    ApplyScrollBarStyle(this);
}
