/*
 * Paints a push button from a strip holding one picture for each of four states. The setters fill
 * skin and stateRects together, and paintEvent picks the rectangle by the current frame. It then
 * paints in layers: styled background, fill colour, picture, text, badges and focus frame. Until
 * there are four rectangles, the ordinary QPushButton painting is used.
 */
#include "QSkinButton.h"

#include "CountBadge.h"
#include "DpiScale.h"
#include "DrawingHelpers.h"
#include "PixmapHelpers.h"
#include "SkinPainting.h"
#include "SkinStrip.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int CentredText = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int BadgePointSize = 7;
constexpr int BadgeCapWidth = 9;

} // namespace

QSkinButton::QSkinButton(QWidget* parent)
    : QPushButton(parent)
{
    // Repaint on entering and leaving whatever the style asks for: the frame follows the cursor.
    setAttribute(Qt::WA_Hover);
}

bool QSkinButton::SetImage(const QPixmap& newSkin, bool single)
{
    skin = newSkin;
    stateRects = ButtonFrameRects(skin.size(), single);
    update();
    return true;
}

bool QSkinButton::SetSlicedImage(const QString& path, int capWidth)
{
    // These widths stay set, so a picture given later through SetImage is drawn sliced as well. A
    // capWidth of 0 turns slicing off, since paintEvent wants all three widths non-zero.
    leftWidth = capWidth;
    middleWidth = 1;
    rightWidth = capWidth;
    return SetImage(LoadPixmapRect(path, 0, 0, 0, 0), false);
}

bool QSkinButton::SetImages(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                            const QPixmap& disabled)
{
    // paintEvent indexes the rectangles by frame number, so the order of the pictures here
    // matters.
    skin = ComposeStrip({normal, hover, pressed, disabled}, &stateRects);
    update();
    return true;
}

bool QSkinButton::SetImageFiles(const QString& normal, const QString& hover, const QString& pressed,
                                const QString& disabled)
{
    QVector<QPixmap> pictures;
    // On failure the former skin and its rectangles stay in use. An empty disabled path takes the
    // normal picture.
    if (!LoadPictures({normal, hover, pressed, disabled.isEmpty() ? normal : disabled}, &pictures))
        return false;
    return SetImages(pictures[0], pictures[1], pictures[2], pictures[3]);
}

bool QSkinButton::event(QEvent* e)
{
    if (e->type() == QEvent::Enter)
        ShowHoverCursorAndTip(this, hoverCursor, toolTipText);
    return QPushButton::event(e);
}

QRect QSkinButton::PictureRect(int frame) const
{
    QRect target = rect();
    // A negative width or height means no size was given, and the picture covers the whole button.
    if (imageWidth >= 0 && imageHeight >= 0) {
        target = QRect(0, 0, imageWidth, imageHeight);
        // Pressed and disabled pictures sit half a pixel lower and to the right of the others.
        if (frame == SkinFrameNormal || frame == SkinFrameHover)
            target.moveCenter(rect().center());
        else
            target.moveTopLeft(QPoint(width() / 2 - imageWidth / 2, height() / 2 - imageHeight / 2));
    }
    // An explicit position overrides the centring but keeps the size. (0, 0) counts as not set.
    if (imageX != 0 || imageY != 0)
        target.moveTopLeft(QPoint(imageX, imageY));
    return target;
}

void QSkinButton::paintEvent(QPaintEvent* e)
{
    if (stateRects.size() != 4) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter painter(this);
    PaintStyledBackground(&painter, this);
    const SkinButtonFrame frame = CurrentButtonFrame(this);
    // Neither colour stands in for the other: with only normalBackground set, the fill disappears
    // under the cursor.
    const QColor& background =
        (frame == SkinFrameHover || frame == SkinFramePressed) ? hoverBackground : normalBackground;
    if (frame != SkinFrameDisabled && background.isValid())
        painter.fillRect(rect(), background);

    const QRect target = PictureRect(frame);
    const QPixmap picture = skin.copy(stateRects[frame]);
    if (leftWidth != 0 && middleWidth != 0 && rightWidth != 0) {
        DrawSlicedPixmap(&painter, target, picture, leftWidth, middleWidth, rightWidth);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, picture);
    }
    PaintText(&painter, frame);
    PaintBadges(&painter);
    if (frame == SkinFrameNormal || frame == SkinFrameHover)
        PaintFocusFrame(&painter, this);
}

void QSkinButton::PaintText(QPainter* painter, int frame)
{
    const QString trimmed = text().trimmed();
    if (!showText || trimmed.isEmpty())
        return;
    // From the text origin to the button's edges, so that a long text is elided inside the button.
    QRect textRect = rect();
    // Moves only the top left corner: in a button 100 wide, textX 30 leaves 70 pixels for the
    // text.
    if (textX != 0 || textY != 0)
        textRect.setTopLeft(QPoint(textX, textY));
    QFont font = painter->font();
    if (pointSize != 0)
        font.setPointSize(pointSize);
    // The weight comes from bold alone; a bold font set on the widget does not carry over.
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    painter->setFont(font);
    const int flags = alignment != 0 ? alignment : CentredText;
    // Highlighted text takes a separate path, which neither elides nor uses activeTextColor.
    if (!highlightText.isEmpty()) {
        PaintHighlightedText(painter, textRect, flags, trimmed, font);
        return;
    }
    // Without an active colour of its own, hover and pressed keep the text colour.
    const bool active = (frame == SkinFrameHover || frame == SkinFramePressed) && activeTextColor.isValid();
    const QColor& colour = active ? activeTextColor : textColor;
    if (colour.isValid())
        painter->setPen(colour);
    // Set after the other pens so that the disabled colour wins.
    if (!isEnabled() && disabledTextColor.isValid())
        painter->setPen(disabledTextColor);
    painter->drawText(textRect, flags, painter->fontMetrics().elidedText(trimmed, Qt::ElideRight, textRect.width()));
}

void QSkinButton::PaintHighlightedText(QPainter* painter, const QRect& rect, int flags, const QString& text,
                                       const QFont& font)
{
    QColor plain = textColor.isValid() ? textColor : painter->pen().color();
    if (!isEnabled() && disabledTextColor.isValid())
        plain = disabledTextColor;
    QFont strong = font;
    strong.setWeight(QFont::Bold);
    // The whole line is placed once; the pieces then follow one another from its left edge. Bold pieces
    // make the line wider than placed, so the room runs on to the text rectangle's right edge.
    QRect rest = painter->boundingRect(rect, flags, text);
    rest.setRight(qMax(rest.right(), rect.right()));
    int from = 0;
    // Needs a non-empty highlightText, which PaintText checks; an empty one would match at every
    // position and never advance. The search is case-sensitive. With "anna" and "nn", the hit at 1
    // first gives the plain piece "a", then "nn" is bold, and with no further hit the rest, "a",
    // is plain.
    while (from < text.size()) {
        const int hit = text.indexOf(highlightText, from);
        const bool highlighted = hit == from;
        const QString piece = highlighted ? highlightText : text.mid(from, hit < 0 ? -1 : hit - from);
        painter->setFont(highlighted ? strong : font);
        if (!highlighted)
            painter->setPen(plain);
        else if (highlightColor.isValid())
            painter->setPen(highlightColor);
        QRect drawn;
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, piece, &drawn);
        // Left plus width is the first column after the piece: drawn from 10 and 20 wide, it ends
        // at column 29 and the next piece starts at 30.
        rest.setLeft(drawn.left() + drawn.width());
        from += piece.size();
    }
}

void QSkinButton::PaintBadges(QPainter* painter)
{
    // The count and the text badge are independent, and both are drawn when both are set. A count
    // of 0 means no badge.
    if (badgeCount != 0) {
        DrawCountBadge(painter, BadgePointSize, QPoint(ScaleByDpi(CountBadgeIndent(badgeCount)), 0), badgeCount,
                       BadgeCapWidth);
    }
    if (!badgeText.isEmpty())
        DrawCountBadgeInRect(painter, BadgePointSize, QPoint(ScaleByDpi(10), 0), badgeText, BadgeCapWidth);
}
