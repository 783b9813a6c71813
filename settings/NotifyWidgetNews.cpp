#include "NotifyWidget.h"

#include <QPushButton>

namespace {

// The service decides what the number selects; the client always asks for it.
constexpr quint32 NewsSelector = 12;

} // namespace

void NotifyWidget::RequestNews()
{
    get_news_Arg arg;
    arg.selector = NewsSelector;
    api_.get_news(arg, this, reinterpret_cast<void*>(&NotifyWidget::_get_news_finished_callback));
}

void NotifyWidget::_get_news_finished_callback(void* context, get_news_Ret* ret)
{
    // A failed request leaves the counts as they were.
    if (ret->code != 0)
        return;
    auto* self = static_cast<NotifyWidget*>(context);
    self->feedNewsCount_ = int(ret->informfeed);
    self->watchNewsCount_ = int(ret->informwatch);
    self->tabButtonFeed_->update();
    self->tabButtonWatch_->update();
    emit self->sig_updateNews();
}
