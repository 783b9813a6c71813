/*
 * Installs a post-row painter parented to the list, which therefore deletes it.
 */
#include "SearchRetFeedList.h"

#include "SearchRetFeedListItemDelegate.h"

SearchRetFeedList::SearchRetFeedList(QWidget* parent)
    : SearchRetListBase(parent)
{
    SetRowDelegate(new SearchRetFeedListItemDelegate(this));
}
