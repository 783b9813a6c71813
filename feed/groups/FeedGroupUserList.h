#pragma once

#include "common/widgets/ScrollListWidget.h"

class FeedGroupUserListItem;
class FeedGroupUserListItemDelegate;

// The members of a feed group in the members window. It shows what the window puts in and asks for
// nothing itself; a click on a row's picture is reported.
class FeedGroupUserList : public ScrollListWidget
{
    Q_OBJECT
public:
    explicit FeedGroupUserList(QWidget* parent);

    FeedGroupUserListItemDelegate* Delegate() const { return delegate_; }
    FeedGroupUserListItem* Row(int row) const;

signals:
    void sig_UserIconClicked(QModelIndex index);

public slots:
    void clear();
    void OnItemClicked(QListWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    FeedGroupUserListItemDelegate* delegate_;
};
