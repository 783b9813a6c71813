#include "MainFeedWidget.h"

#include <QCloseEvent>

MainFeedWidget::MainFeedWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainFeedWidget"));
}

void MainFeedWidget::closeEvent(QCloseEvent* event)
{
    emit sig_close();
    QWidget::closeEvent(event);
}
