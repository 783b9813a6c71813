#pragma once

#include "QSkinTabButton.h"

// A tab that also shows an unread-count badge near its picture's top-left corner.
class TabCountButton : public QSkinTabButton
{
    Q_OBJECT
public:
    explicit TabCountButton(QWidget* parent = nullptr);

    int badgeCount = 0; // 0 or less: no badge
    int badgeOffsetX = 0;
    int badgeOffsetY = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
};
