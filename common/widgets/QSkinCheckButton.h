#pragma once

#include "QSkinIndicatorButton.h"

#include <QCheckBox>

// A check box with the program's skinned indicator; a third or fourth picture of SetImageFiles that
// does not load is replaced by the second.
class QSkinCheckButton : public QSkinIndicatorButton<QCheckBox>
{
    Q_OBJECT
public:
    explicit QSkinCheckButton(QWidget* parent = nullptr);
};
