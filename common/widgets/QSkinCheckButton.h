#pragma once

#include <QCheckBox>
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QVector>

// A check box whose indicator comes from a four-frame skin (unchecked, checked, checked disabled,
// unchecked disabled), by default the program's own. Without four rectangles it paints as usual.
class QSkinCheckButton : public QCheckBox
{
    Q_OBJECT
public:
    explicit QSkinCheckButton(QWidget* parent = nullptr);

    bool SetImage(const QPixmap& skin);
    // Four pictures; a third or fourth that does not load is replaced by the second.
    bool SetImageFiles(const QString& unchecked, const QString& checked, const QString& checkedDisabled,
                       const QString& uncheckedDisabled);

    QVector<QRect> stateRects;
    QPixmap skin;
    QColor textColor;
    qreal opacity = 1.0;

protected:
    void paintEvent(QPaintEvent* e) override;
};
