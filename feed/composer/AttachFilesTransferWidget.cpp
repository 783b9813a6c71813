/*
 * Shows upload progress by painting the bar itself. SetProgress keeps the byte counts and asks for
 * a repaint; the event filter then turns them into a width through FillWidth and draws in place of
 * the progress bar, whose own value stays 0. SetMode moves the bar by resizing the spacers around
 * it.
 */
#include "AttachFilesTransferWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QSpacerItem>

namespace {

const QColor Dim(128, 128, 128, 128);
const QColor Track(209, 209, 209);
const QColor Fill(0, 168, 255);
constexpr int ShortBarWidth = 45;
constexpr int RightGap = 30;

} // namespace

AttachFilesTransferWidget::AttachFilesTransferWidget(QWidget* parent)
    : QWidget(parent)
    , layout_(new QHBoxLayout(this))
    , leftSpacer_(new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum))
    , transferProgress_(new QProgressBar(this))
    , rightSpacer_(new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum))
{
    setObjectName(QStringLiteral("AttachFilesTransferWidget"));
    resize(97, 55);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout_->setObjectName(QStringLiteral("horizontalLayout"));
    layout_->setSpacing(0);
    layout_->setContentsMargins(5, 0, 5, 0);
    transferProgress_->setObjectName(QStringLiteral("transferProgress_"));
    transferProgress_->setFixedHeight(3);
    transferProgress_->setMaximum(100);
    transferProgress_->setValue(0);
    transferProgress_->setTextVisible(false);
    // The layout takes ownership of the spacers; the pointers are kept so that SetMode can resize
    // them.
    layout_->addItem(leftSpacer_);
    layout_->addWidget(transferProgress_);
    layout_->addItem(rightSpacer_);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    transferProgress_->installEventFilter(this);
}

void AttachFilesTransferWidget::SetMode(int mode)
{
    mode_ = mode;
    if (mode == 1) {
        leftSpacer_->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
        transferProgress_->setMaximumWidth(QWIDGETSIZE_MAX);
        rightSpacer_->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else if (mode == 2 || mode == 3) {
        // The left spacer takes what is left over and pushes the bar right. In a tile 200 wide,
        // the margins leave 190; less 45 for the bar and 30 for the gap, the spacer gets 115.
        leftSpacer_->changeSize(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
        transferProgress_->setMaximumWidth(ShortBarWidth);
        rightSpacer_->changeSize(RightGap, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        return;
    }
    // A spacer doesn't tell its layout about changeSize, so without this the old places would
    // stay.
    layout_->invalidate();
}

void AttachFilesTransferWidget::SetProgress(qint64 done, qint64 total)
{
    done_ = done;
    total_ = total;
    // Also true for 0 of 0, so an empty total hides the bar.
    if (done >= total) {
        transferProgress_->hide();
        return;
    }
    transferProgress_->update();
}

int AttachFilesTransferWidget::FillWidth() const
{
    const int width = transferProgress_->width();
    if (total_ <= 0 || done_ <= 0)
        return 0;
    // Worked out in double, so large byte counts can't overflow an int. A bar 45 wide at 1 of 4
    // bytes gives 11.25, cut to 11; qMin holds the fill within the bar.
    return int(double(width) * double(qMin(done_, total_)) / double(total_));
}

bool AttachFilesTransferWidget::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != transferProgress_ || e->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, e);
    QPainter painter(transferProgress_);
    const QRect r = transferProgress_->rect();
    painter.fillRect(r, Track);
    const int fill = FillWidth();
    if (fill > 0)
        painter.fillRect(QRect(r.left(), r.top(), fill, r.height()), Fill);
    // Keeps the progress bar from painting its own style over this.
    return true;
}

void AttachFilesTransferWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Dim);
}
