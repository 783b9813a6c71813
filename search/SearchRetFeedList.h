#pragma once

#include "SearchRetListBase.h"

// The post hits of a search, one painted row per hit (SearchRetFeedListItem).
class SearchRetFeedList : public SearchRetListBase
{
    Q_OBJECT
public:
    explicit SearchRetFeedList(QWidget* parent = nullptr);
};
