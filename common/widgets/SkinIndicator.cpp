#include "SkinIndicator.h"

#include "PixmapHelpers.h"
#include "SkinStrip.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int TextGap = 6;

// The frame fills the indicator rectangle; one drawn for a smaller size is centred at its own size
// instead, since enlarging a small picture by a pixel or two only blurs it.
QRect FrameTarget(const QRect& indicator, const QSize& frame)
{
    if (frame.width() > indicator.width() || frame.height() > indicator.height())
        return indicator;
    QRect target(QPoint(0, 0), frame);
    target.moveCenter(indicator.center());
    return target;
}

} // namespace

void SkinIndicator::SetImage(const QPixmap& strip)
{
    *skin = strip;
    *stateRects = StripFrameRects(strip.size(), 4, 1, 1);
}

bool SkinIndicator::SetImageFiles(const QStringList& paths, bool fallBackToChecked)
{
    QVector<QPixmap> pictures;
    for (const QString& path : paths) {
        QPixmap picture = LoadPixmap(path);
        if (picture.isNull() && fallBackToChecked && pictures.size() >= 2)
            picture = pictures[1];
        if (picture.isNull())
            return false;
        pictures.append(picture);
    }
    *skin = ComposeStrip(pictures, stateRects);
    return true;
}

SkinIndicator::Frame SkinIndicator::FrameOf(const QAbstractButton* button)
{
    if (button->isEnabled())
        return button->isChecked() ? Checked : Unchecked;
    return button->isChecked() ? CheckedDisabled : UncheckedDisabled;
}

void SkinIndicator::Paint(QAbstractButton* button, QStyle::SubElement element, const QColor& textColor,
                          qreal opacity) const
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(element, &option, button);
    const QRect frame = stateRects->at(FrameOf(button));

    QPainter painter(button);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(opacity);
    painter.drawPixmap(FrameTarget(indicator, frame.size()), *skin, frame);

    const QString text = button->text();
    if (text.isEmpty())
        return;
    const int left = indicator.right() + TextGap;
    QRect textRect(
        left, 0, button->width() - left,
        painter.fontMetrics()
            .boundingRect(QRect(left, 0, button->width() - left, button->height()), Qt::AlignLeft | Qt::AlignTop, text)
            .height());
    textRect.moveTop((button->height() - textRect.height()) / 2);
    if (textColor.isValid())
        painter.setPen(textColor);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}
