#include "QSkinRadioButton.h"

#include "PixmapHelpers.h"
#include "SkinIndicator.h"

QSkinRadioButton::QSkinRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_radio.png"), 0, 0, 0, 0));
}

bool QSkinRadioButton::SetImage(const QPixmap& newSkin)
{
    SkinIndicator{&stateRects, &skin}.SetImage(newSkin);
    update();
    return true;
}

bool QSkinRadioButton::SetImageFiles(const QString& unchecked, const QString& checked, const QString& checkedDisabled,
                                     const QString& uncheckedDisabled)
{
    const bool loaded = SkinIndicator{&stateRects, &skin}.SetImageFiles(
        {unchecked, checked, checkedDisabled, uncheckedDisabled}, false);
    update();
    return loaded;
}

void QSkinRadioButton::paintEvent(QPaintEvent* e)
{
    if (stateRects.size() != 4) {
        QRadioButton::paintEvent(e);
        return;
    }
    SkinIndicator{&stateRects, &skin}.Paint(this, QStyle::SE_RadioButtonIndicator, textColor, 1.0);
}
