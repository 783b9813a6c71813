/*
 * Draws a checkable tab from four pictures joined into one skin, with an optional label. All the
 * image setters end in SetSlots, which sets the skin, the state rectangles and the image size
 * together. When painting, CurrentFrame chooses the rectangle and DrawnPictureRect the place,
 * measuring the label with the same TextFont it is later drawn in.
 */
#include "QSkinTabButton.h"

#include "SkinPainting.h"
#include "SkinStrip.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>

namespace {

// The values index stateRects, so they must keep the order in which the setters pass their
// pictures to SetSlots.
enum TabFrame
{
    TabNormal = 0,
    TabHover = 1,
    TabPressed = 2,
    TabChecked = 3
};
constexpr int TextGap = 10;

} // namespace

QSkinTabButton::QSkinTabButton(QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
}

// The list must not be empty: its first picture gives the size at which every frame is drawn.
bool QSkinTabButton::SetSlots(const QVector<QPixmap>& pictures, bool scaleToSlot)
{
    skin = ComposeSlots(pictures, scaleToSlot, &stateRects);
    imageWidth = pictures[0].width();
    imageHeight = pictures[0].height();
    update();
    return true;
}

bool QSkinTabButton::SetImages(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                               const QPixmap& checked)
{
    return SetSlots({normal, hover, pressed, checked}, true);
}

bool QSkinTabButton::SetImages(const QPixmap& unchecked, const QPixmap& checked)
{
    // Pressing shows the checked picture at once here, while the two-file overload keeps the
    // unchecked one until the state changes.
    return SetImages(unchecked, unchecked, checked, checked);
}

bool QSkinTabButton::SetImageFiles(const QString& normal, const QString& hover, const QString& pressed,
                                   const QString& checked)
{
    QVector<QPixmap> pictures;
    // SetSlots runs only if loading succeeded, so a failure leaves the current skin and sizes in
    // place.
    return LoadPictures({normal, hover, pressed, checked}, &pictures) && SetSlots(pictures, false);
}

bool QSkinTabButton::SetImageFiles(const QString& unchecked, const QString& checked)
{
    return SetImageFiles(unchecked, unchecked, unchecked, checked);
}

void QSkinTabButton::enterEvent(QEvent* e)
{
    if (IsCursorOverWidget(this))
        setCursor(Qt::PointingHandCursor);
    QPushButton::enterEvent(e);
}

QRect QSkinTabButton::PictureRect() const
{
    QRect picture(0, 0, imageWidth, imageHeight);
    picture.moveCenter(rect().center());
    return picture.translated(imageOffsetX, imageOffsetY);
}

int QSkinTabButton::CurrentFrame() const
{
    // The order of the tests sets the priority: a disabled tab looks normal even when checked, and
    // a checked one ignores hover and press.
    if (!isEnabled())
        return TabNormal;
    if (isChecked())
        return TabChecked;
    QStyleOption option;
    option.initFrom(this);
    if (option.state & QStyle::State_MouseOver)
        return IsLeftButtonHeld() ? TabPressed : TabHover;
    return TabNormal;
}

QFont QSkinTabButton::TextFont() const
{
    QFont textFont = font();
    if (pointSize != 0)
        textFont.setPointSize(pointSize);
    // The weight depends on the checked state, so the label's width, and with it the picture's
    // place, can change on a toggle.
    textFont.setWeight((isChecked() ? boldChecked : boldUnchecked) ? QFont::Bold : QFont::Normal);
    return textFont;
}

QRect QSkinTabButton::DrawnPictureRect() const
{
    QRect picture = PictureRect();
    // With an alignment set, the label is laid over the whole button and needs no room beside the
    // picture.
    if (!showText || text().isEmpty() || textAlignment != 0)
        return picture;
    // A text longer than the room right of the picture moves both to the left, as far as the
    // button's edge allows; what still does not fit is elided.
    const int overflow =
        picture.right() + TextGap + QFontMetrics(TextFont()).horizontalAdvance(text()) - rect().right();
    // With the picture from 30 to 69, a label 40 wide and the button's right edge at 99, the
    // overflow is 69 + 10 + 40 - 99 = 20, so the picture moves left by 20. A label 70 wide gives
    // 50, but the move stops at 30, the picture's left edge.
    if (overflow > 0)
        picture.translate(-qBound(0, overflow, picture.left()), 0);
    return picture;
}

void QSkinTabButton::paintEvent(QPaintEvent* e)
{
    if (stateRects.size() != 4) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter painter(this);
    PaintStyledBackground(&painter, this);
    painter.fillRect(rect(), backgroundColor);
    const QFont font = TextFont();
    const bool withText = showText && !text().isEmpty();
    const QRect picture = DrawnPictureRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(picture, skin, stateRects[CurrentFrame()]);

    if (!withText)
        return;
    QRect textRect = rect();
    int flags = textAlignment;
    if (flags == 0) {
        // The label gets the picture's height, so centring it vertically lines it up with the
        // picture.
        textRect = QRect(QPoint(picture.right() + TextGap, picture.top()), QPoint(rect().right(), picture.bottom()));
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    }
    painter.setFont(font);
    painter.setPen(isChecked() ? checkedTextColor : uncheckedTextColor);
    painter.drawText(textRect, flags, QFontMetrics(font).elidedText(text(), Qt::ElideRight, textRect.width()));
}
