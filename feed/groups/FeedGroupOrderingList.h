#pragma once

#include "api/ItemRecords.h"

#include <QListWidget>
#include <QVector>

#include <memory>

class QStyle;

// The favourite groups in the order the member drags them into; moving rows is Qt's internal move.
class FeedGroupOrderingList : public QListWidget
{
    Q_OBJECT
public:
    explicit FeedGroupOrderingList(QWidget* parent = nullptr);
    ~FeedGroupOrderingList() override;

    void AddFeedGroup(const feedgroups_info& info);
    // The group identifiers from the top row down.
    QVector<quint64> FeedGroupOrder() const;

private:
    // The drop-indicator style over the list's own; the list keeps it, Qt does not delete it.
    std::unique_ptr<QStyle> dropStyle_;
};
