/*
 * Sets the shared indicator button up as a radio button.
 */
#include "QSkinRadioButton.h"

QSkinRadioButton::QSkinRadioButton(QWidget* parent)
    : QSkinIndicatorButton(parent, QStringLiteral(":/Norvane/image/btn_radio.png"), QStyle::SE_RadioButtonIndicator,
                           false)
{}
