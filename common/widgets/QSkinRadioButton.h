#pragma once

#include <QColor>
#include <QPixmap>
#include <QRadioButton>
#include <QRect>
#include <QVector>

// A radio button whose indicator comes from a four-frame skin (unchecked, checked, checked disabled,
// unchecked disabled), by default the program's own. Without four rectangles it paints as usual.
class QSkinRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit QSkinRadioButton(QWidget* parent = nullptr);

    bool SetImage(const QPixmap& skin);
    // Four pictures, all needed.
    bool SetImageFiles(const QString& unchecked, const QString& checked, const QString& checkedDisabled,
                       const QString& uncheckedDisabled);

    QVector<QRect> stateRects;
    QPixmap skin;
    QColor textColor;

protected:
    void paintEvent(QPaintEvent* e) override;
};
