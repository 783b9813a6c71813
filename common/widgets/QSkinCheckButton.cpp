/*
 * Sets the shared indicator button up as a check box.
 */
#include "QSkinCheckButton.h"

QSkinCheckButton::QSkinCheckButton(QWidget* parent)
    : QSkinIndicatorButton(parent, QStringLiteral(":/Norvane/image/btn_check.png"), QStyle::SE_CheckBoxIndicator, true)
{}
