#pragma once

#include "common/widgets/ScrollListWidget.h"

class FGUserSearchRetListItem;
class FGUserSearchRetListItemDelegate;

// Members with a tick each. A click on a tick toggles it once and is reported after the toggle.
class FGUserSearchRetList : public ScrollListWidget
{
    Q_OBJECT
public:
    explicit FGUserSearchRetList(QWidget* parent);

    FGUserSearchRetListItemDelegate* Delegate() const { return delegate_; }
    FGUserSearchRetListItem* Row(int row) const;
    FGUserSearchRetListItem* FindItem(quint64 user) const;
    // The point, in viewport coordinates, lies on the tick of the row under it.
    bool IsOnCheckBox(const QPoint& point) const;
    // The style's check-box indicator for the row, at the row's left, in viewport coordinates.
    QRect StyleCheckBoxRect(const QModelIndex& index) const;

signals:
    void sig_CheckBoxClicked(QModelIndex index);

public slots:
    void OnItemCheckBoxClicked(QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FGUserSearchRetListItemDelegate* delegate_;
    bool pressed_ = false;
};
