#include "HeadWidget.h"

HeadWidget* HeadWidget::GetInstance()
{
    static HeadWidget* instance = new HeadWidget;
    return instance;
}

HeadWidget::HeadWidget(QWidget* parent)
    : QWidget(parent)
{}
