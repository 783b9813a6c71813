#include "QuickChatWidget.h"

QuickChatWidget* QuickChatWidget::instance_ = nullptr;

QuickChatWidget* QuickChatWidget::GetInstance()
{
    if (!instance_)
        instance_ = new QuickChatWidget;
    return instance_;
}

void QuickChatWidget::DestroyInstance()
{
    delete instance_;
    instance_ = nullptr;
}

QuickChatWidget::QuickChatWidget()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QuickChatWidget"));
}

QuickChatWidget::~QuickChatWidget() = default;

void QuickChatWidget::ResetAndShow()
{
    show();
    raise();
    activateWindow();
}
