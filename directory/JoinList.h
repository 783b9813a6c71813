#pragma once

#include "JoinListItem.h"

#include <QListWidget>

#include <functional>

class JoinListItemDelegate;
class QTreeWidgetItem;

// The members a dialog gathered for an invitation, each row with a remove mark. The list never
// removes a row itself: a click on a mark is reported and the owner decides.
class JoinList : public QListWidget
{
    Q_OBJECT
public:
    explicit JoinList(QWidget* parent = nullptr);

    QModelIndex IndexFromUser(quint64 user) const;
    JoinListItem* FindUserItem(quint64 user) const;
    QModelIndex IndexFromTreeItem(QTreeWidgetItem* treeItem) const;
    JoinListItem* Row(int row) const;
    // Copies of the records of every row, in row order.
    QVector<JoinItemData> Records() const;
    // Appends a row holding the record, its text the member's name.
    JoinListItem* AddRow(const JoinItemData& data);

    JoinListItemDelegate* Delegate() const { return delegate_; }

signals:
    void sig_XRectClicked(JoinListItem* item);

public slots:
    void OnItemClicked(QListWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int RowWhere(const std::function<bool(const JoinListItem*)>& match) const;

    JoinListItemDelegate* delegate_;
};
