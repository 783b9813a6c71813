#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QVector>

// A checkable button of two pictures, unchecked and checked, centred at the image size; when checked
// its text shows in white along the bottom edge. Without exactly two rectangles it paints like a
// standard push button.
class QSkinToggleButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QSkinToggleButton(QWidget* parent = nullptr);

    // A strip of two frames of (W - 1) / 2 with a one-pixel gap.
    bool SetImage(const QPixmap& skin);
    // Two pictures composed side by side; false when either does not load.
    bool SetImageFiles(const QString& unchecked, const QString& checked);
    // A strip of two frames of W / 2 without a gap; false (skin left empty) when it does not load.
    bool SetImageFile(const QString& path);

    QPixmap skin;
    QVector<QRect> stateRects;
    int imageWidth = -1;
    int imageHeight = -1;

protected:
    void enterEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void SetStrip(int lost, int gap);
};
