#include "QSkinCheckButton.h"

#include "PixmapHelpers.h"
#include "SkinIndicator.h"

QSkinCheckButton::QSkinCheckButton(QWidget* parent)
    : QCheckBox(parent)
{
    SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check.png"), 0, 0, 0, 0));
}

bool QSkinCheckButton::SetImage(const QPixmap& newSkin)
{
    SkinIndicator{&stateRects, &skin}.SetImage(newSkin);
    update();
    return true;
}

bool QSkinCheckButton::SetImageFiles(const QString& unchecked, const QString& checked, const QString& checkedDisabled,
                                     const QString& uncheckedDisabled)
{
    const bool loaded =
        SkinIndicator{&stateRects, &skin}.SetImageFiles({unchecked, checked, checkedDisabled, uncheckedDisabled}, true);
    update();
    return loaded;
}

void QSkinCheckButton::paintEvent(QPaintEvent* e)
{
    if (stateRects.size() != 4) {
        QCheckBox::paintEvent(e);
        return;
    }
    SkinIndicator{&stateRects, &skin}.Paint(this, QStyle::SE_CheckBoxIndicator, textColor, opacity);
}
