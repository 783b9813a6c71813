#pragma once

#include "ScrollListWidget.h"

// The mention picker's list; the row painter reads the team of the latest search.
class AtTagListWidget : public ScrollListWidget
{
    Q_OBJECT
public:
    explicit AtTagListWidget(QWidget* parent = nullptr);

    quint64 teamIndex = 0;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
