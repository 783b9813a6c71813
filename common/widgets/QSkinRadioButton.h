#pragma once

#include "QSkinIndicatorButton.h"

#include <QRadioButton>

// A radio button with the program's skinned indicator; SetImageFiles needs all four pictures.
class QSkinRadioButton : public QSkinIndicatorButton<QRadioButton>
{
    Q_OBJECT
public:
    explicit QSkinRadioButton(QWidget* parent = nullptr);
};
