#include "ChangeViewWidget.h"

#include <QCloseEvent>

ChangeViewWidget::ChangeViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChangeViewWidget"));
}

void ChangeViewWidget::ForceClose()
{
    forceClose_ = true;
    close();
}

void ChangeViewWidget::closeEvent(QCloseEvent* event)
{
    if (forceClose_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    hide();
}
