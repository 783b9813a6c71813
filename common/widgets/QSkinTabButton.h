#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QVector>

// A checkable tab: a picture from a four-frame skin (normal, hover, pressed, checked) centred on the
// button over a background colour, and optionally a label beside it or placed by alignment. Without
// exactly four rectangles it paints like a standard push button.
class QSkinTabButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QSkinTabButton(QWidget* parent = nullptr);

    // Four pictures, each scaled into a slot of the first one's size.
    bool SetImages(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed, const QPixmap& checked);
    // The unchecked picture for normal and hover, the checked one for pressed and checked.
    bool SetImages(const QPixmap& unchecked, const QPixmap& checked);
    // Four files, each drawn at its own size in a slot of the first one's size; false when one does not load.
    bool SetImageFiles(const QString& normal, const QString& hover, const QString& pressed, const QString& checked);
    // The unchecked file for normal, hover and pressed, the checked one for checked.
    bool SetImageFiles(const QString& unchecked, const QString& checked);

    QPixmap skin;
    QVector<QRect> stateRects;
    QColor backgroundColor{Qt::white};
    int imageWidth = -1;
    int imageHeight = -1;
    int imageOffsetX = 0;
    int imageOffsetY = 0;
    bool showText = false;
    int pointSize = 0; // 0 keeps the font's size
    bool boldUnchecked = false;
    bool boldChecked = false;
    QColor checkedTextColor{Qt::white};
    QColor uncheckedTextColor{100, 110, 122};
    int textAlignment = 0; // 0: the text follows the picture, left-aligned

protected:
    void enterEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

    // The picture's rectangle: image size centred, moved by the image offset.
    QRect PictureRect() const;
    // Where the picture is drawn: PictureRect moved left when the text beside it needs the room.
    QRect DrawnPictureRect() const;
    QFont TextFont() const;

private:
    bool SetSlots(const QVector<QPixmap>& pictures, bool scaleToSlot);
    int CurrentFrame() const;
};
