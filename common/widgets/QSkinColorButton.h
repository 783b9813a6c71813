#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QVector>

// A push button drawn from a four-frame skin (normal, hover, pressed, disabled) with a round swatch
// of the chosen colour on its left part. Without four rectangles it paints like a push button.
class QSkinColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QSkinColorButton(QWidget* parent = nullptr);

    // The button skin rule: frames of (W - 3) / 4 with one-pixel gaps, or the whole picture four times.
    bool SetImage(const QPixmap& skin, bool single);
    // Stores the swatch colour and repaints at once.
    void SetColor(const QColor& colour);

    QVector<QRect> stateRects;
    QPixmap skin;
    QColor color; // invalid: no swatch
    QString toolTipText;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
