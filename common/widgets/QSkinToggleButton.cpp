/*
 * Shows one of two pictures, chosen by the checked state. The setters cut a strip or join two
 * pictures, and each success leaves the skin, both rectangles and the image size matching, which
 * paintEvent relies on.
 */
#include "QSkinToggleButton.h"

#include "PixmapHelpers.h"
#include "SkinPainting.h"
#include "SkinStrip.h"

#include <QPainter>

QSkinToggleButton::QSkinToggleButton(QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(true);
}

// The skin must be stored before this call, since the rectangles and the height are read from it.
// A strip 41 wide with lost and gap of 1 gives frames of (41 - 1) / 2 = 20.
void QSkinToggleButton::SetStrip(int lost, int gap)
{
    stateRects = StripFrameRects(skin.size(), 2, lost, gap);
    imageWidth = stateRects[0].width();
    imageHeight = skin.height();
    update();
}

bool QSkinToggleButton::SetImage(const QPixmap& newSkin)
{
    skin = newSkin;
    SetStrip(1, 1);
    return true;
}

bool QSkinToggleButton::SetImageFiles(const QString& unchecked, const QString& checked)
{
    QVector<QPixmap> pictures;
    // Returning before anything is assigned keeps the previous pictures when a file does not load.
    if (!LoadPictures({unchecked, checked}, &pictures))
        return false;
    skin = ComposeStrip(pictures, &stateRects);
    imageWidth = pictures[0].width();
    imageHeight = pictures[0].height();
    update();
    return true;
}

bool QSkinToggleButton::SetImageFile(const QString& path)
{
    skin = LoadPixmap(path);
    if (skin.isNull())
        return false;
    SetStrip(0, 0);
    return true;
}

void QSkinToggleButton::enterEvent(QEvent* e)
{
    if (IsCursorOverWidget(this))
        setCursor(Qt::PointingHandCursor);
    QPushButton::enterEvent(e);
}

void QSkinToggleButton::paintEvent(QPaintEvent* e)
{
    if (stateRects.size() != 2) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter painter(this);
    PaintStyledBackground(&painter, this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target(width() / 2 - imageWidth / 2, height() / 2 - imageHeight / 2, imageWidth, imageHeight);
    painter.drawPixmap(target, skin, stateRects[isChecked() ? 1 : 0]);

    // The label only shows while checked.
    if (!isChecked() || text().isEmpty())
        return;
    QFont font = painter.font();
    // The label is one point smaller than the widget's font. A font sized in pixels reports -1
    // here and keeps its size.
    if (font.pointSizeF() > 1)
        font.setPointSizeF(font.pointSizeF() - 1);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    // This places the label's own rectangle at the bottom centre, so centring the text inside it
    // below does not move it up.
    const QRect textRect = painter.fontMetrics().boundingRect(rect(), Qt::AlignHCenter | Qt::AlignBottom, text());
    painter.setPen(Qt::white);
    painter.drawText(textRect, Qt::AlignCenter, text());
}
