#include "NotifyWidget.h"

#include <QCloseEvent>

NotifyWidget::NotifyWidget(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("NotifyWidget"));
}

void NotifyWidget::ForceClose()
{
    forceClose_ = true;
    close();
}

void NotifyWidget::closeEvent(QCloseEvent* event)
{
    if (forceClose_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    hide();
}
