#pragma once

#include "common/widgets/ScrollListWidget.h"

class FGUserBanishListItem;
class FGUserBanishListItemDelegate;

// The members an administrator may remove, each row with its "Remove" button; a click on the
// button is reported, the page decides.
class FGUserBanishList : public ScrollListWidget
{
    Q_OBJECT
public:
    explicit FGUserBanishList(QWidget* parent);

    FGUserBanishListItemDelegate* Delegate() const { return delegate_; }
    FGUserBanishListItem* Row(int row) const;
    // The row of the member, or -1.
    int RowOfUser(quint64 user) const;

signals:
    void sig_BanishButtonClicked(QModelIndex index);

public slots:
    void OnItemClicked(QListWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    FGUserBanishListItemDelegate* delegate_;
};
