#include "TransferProgressBar.h"

#include "common/widgets/DrawingHelpers.h"

#include <QPainter>
#include <QProgressBar>

#include <algorithm>

void PaintTransferProgressBar(QProgressBar* progressBar)
{
    QPainter painter(progressBar);
    const QRect bar = progressBar->rect();
    painter.fillRect(bar, QColor(209, 209, 209));
    const int maximum = progressBar->maximum();
    const int value = progressBar->value();
    if (maximum > 0 && value > 0)
        painter.fillRect(QRect(bar.left(), bar.top(), int(value * (float(bar.width()) / maximum)), bar.height()),
                         QColor(0, 168, 255));
    DrawTextInRect(&painter, bar, Qt::AlignCenter, QStringLiteral("%0%").arg(std::max(value, 0)), 9, false, Qt::black,
                   false, false, 0);
}
