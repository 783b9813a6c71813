#pragma once

#include "SearchRetItemDelegate.h"

// Paints a post hit on white: photo, name, department, an arrow and the feed group's name, the
// hit text with the word highlighted, the time and the team's label.
class SearchRetFeedListItemDelegate : public SearchRetItemDelegate
{
    Q_OBJECT
public:
    explicit SearchRetFeedListItemDelegate(QObject* parent = nullptr);

    void DrawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap arrow_;
};
