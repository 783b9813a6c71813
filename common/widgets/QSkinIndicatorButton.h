#pragma once

#include "PixmapHelpers.h"
#include "SkinIndicator.h"

#include <QColor>
#include <QPaintEvent>
#include <QPixmap>
#include <QRect>
#include <QStyle>
#include <QVector>

// What the skinned check box and radio button share: a button of kind Button whose indicator comes
// from a four-frame skin (unchecked, checked, checked disabled, unchecked disabled), by default the
// program's own. Without four rectangles it paints as usual.
template<class Button>
class QSkinIndicatorButton : public Button
{
public:
    bool SetImage(const QPixmap& newSkin)
    {
        SkinIndicator{&stateRects, &skin}.SetImage(newSkin);
        this->update();
        return true;
    }

    bool SetImageFiles(const QString& unchecked, const QString& checked, const QString& checkedDisabled,
                       const QString& uncheckedDisabled)
    {
        const bool loaded = SkinIndicator{&stateRects, &skin}.SetImageFiles(
            {unchecked, checked, checkedDisabled, uncheckedDisabled}, fallBackToChecked_);
        this->update();
        return loaded;
    }

    QVector<QRect> stateRects;
    QPixmap skin;
    QColor textColor;
    qreal opacity = 1.0;

protected:
    // fallBackToChecked: a third or fourth picture that does not load is replaced by the second.
    QSkinIndicatorButton(QWidget* parent, const QString& defaultSkin, QStyle::SubElement indicator,
                         bool fallBackToChecked)
        : Button(parent)
        , indicator_(indicator)
        , fallBackToChecked_(fallBackToChecked)
    {
        SetImage(LoadPixmapRect(defaultSkin, 0, 0, 0, 0));
    }

    void paintEvent(QPaintEvent* e) override
    {
        if (stateRects.size() != 4) {
            Button::paintEvent(e);
            return;
        }
        SkinIndicator{&stateRects, &skin}.Paint(this, indicator_, textColor, opacity);
    }

private:
    QStyle::SubElement indicator_;
    bool fallBackToChecked_;
};
