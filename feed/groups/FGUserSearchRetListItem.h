#pragma once

#include <QListWidgetItem>

// A member of the administrators page's left list; its check state is the tick.
class FGUserSearchRetListItem : public QListWidgetItem
{
public:
    FGUserSearchRetListItem()
        : QListWidgetItem(nullptr, Type)
    {
        // The list toggles the tick itself; the view's own check handling stays out.
        setFlags(flags() & ~Qt::ItemIsUserCheckable);
        setCheckState(Qt::Unchecked);
    }

    QString name;
    QString department;
    quint64 user = 0;
    quint64 team = 0;
};
