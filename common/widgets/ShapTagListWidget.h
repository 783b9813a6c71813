#pragma once

#include <QListWidget>

// The post-tag picker's list; the row painter reads the team of the latest search.
class ShapTagListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit ShapTagListWidget(QWidget* parent = nullptr);

    quint64 teamIndex = 0;
};
