#pragma once

#include "common/widgets/ScrollListWidget.h"

// The members of a chat room with photo, presence, name, department and status bubble.
class UserListWidget : public ScrollListWidget
{
    Q_OBJECT

public:
    explicit UserListWidget(QWidget* parent = nullptr);
    ~UserListWidget() override;

signals:
    void sig_UserIconClicked(QListWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnItemClicked(QListWidgetItem* item);

private:
    QMetaObject::Connection clickConnection_;
};
