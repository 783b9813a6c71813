#pragma once

#include "SearchRetItemDelegate.h"

// Paints a message hit: photo, name and department, the hit text with the word highlighted, the
// time and the team's label.
class SearchRetMsgListItemDelegate : public SearchRetItemDelegate
{
    Q_OBJECT
public:
    explicit SearchRetMsgListItemDelegate(QObject* parent = nullptr);

    void DrawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
