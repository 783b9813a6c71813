#pragma once

#include "common/widgets/ScrollListWidget.h"

// The list of the who-liked dialog; a click on a row's picture is reported, nothing else.
class FeedLikeList : public ScrollListWidget
{
    Q_OBJECT
public:
    explicit FeedLikeList(QWidget* parent = nullptr);

signals:
    void sig_UserIconClicked(QModelIndex index);

public slots:
    void OnItemClicked(QListWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};
