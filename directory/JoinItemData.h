#pragma once

#include <QString>
#include <QVector>

class QTreeWidgetItem;

// One chosen member of a chosen-member list.
struct JoinItemData
{
    // Which list made the record; the picker takes out only its own rows.
    enum Source
    {
        FromCreateDialog = 0,
        FromPicker = 1,
        FromManagerList = 2,
    };

    QString subText; // grey text after the name, when showSubText is 1
    QString name;
    quint64 user = 0;
    quint64 team = 0;
    int showSubText = 0;
    int source = FromCreateDialog;
    bool isSelf = false;
    // The picker's checked tree rows that show this member; not owned, never read through here.
    QVector<QTreeWidgetItem*> treeItems;
};
