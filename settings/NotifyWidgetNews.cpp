#include "NotifyWidget.h"

#include "common/foundation/Log.h"

void NotifyWidget::Refresh()
{
    WriteLog(2, QStringLiteral("NotifyWidget::Refresh"), "start");
    newsApi_.get_news(get_news_Arg(), this, reinterpret_cast<void*>(&NotifyWidget::_get_news_finished_callback));
}

void NotifyWidget::_get_news_finished_callback(void* context, get_news_Ret* ret)
{
    // A failed request leaves the counts as they were.
    if (ret->code != 0)
        return;
    auto* self = static_cast<NotifyWidget*>(context);
    const int feed = int(ret->informfeed);
    const int watch = int(ret->informwatch);
    if (feed == self->informFeed_ && watch == self->informWatch_)
        return;
    self->informFeed_ = feed;
    self->informWatch_ = watch;
    emit self->sig_updateNews();
}
