#pragma once

#include "SearchRetListBase.h"

// The message hits of a search, one painted row per hit (SearchRetMsgListItem).
class SearchRetMsgList : public SearchRetListBase
{
    Q_OBJECT
public:
    explicit SearchRetMsgList(QWidget* parent = nullptr);
};
