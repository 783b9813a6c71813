/*
 * Gives the hit list the delegate that paints its rows.
 */
#include "SearchRetMsgList.h"

#include "SearchRetMsgListItemDelegate.h"

SearchRetMsgList::SearchRetMsgList(QWidget* parent)
    : SearchRetListBase(parent)
{
    SetRowDelegate(new SearchRetMsgListItemDelegate(this));
}
