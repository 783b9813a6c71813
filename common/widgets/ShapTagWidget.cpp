#include "ShapTagWidget.h"

#include "ShapTagListItem.h"
#include "ShapTagListWidget.h"

ShapTagWidget::ShapTagWidget(ContentsEdit* editor)
    : TagPopupWidget(editor, new ShapTagListWidget, QStringLiteral("ShapTagWidget"), RowHeight, false)
    , tagList_(static_cast<ShapTagListWidget*>(GetList()))
{
    setWindowTitle(tr("ShapTagWidget"));
}

void ShapTagWidget::SearchTagFeeds(quint64 team, const QString& text, quint64 anchor, int count, const QRect& caretRect)
{
    tagList_->teamIndex = team;
    if (text.isEmpty() || text.length() > MaxSearchLength)
        return;
    const quint64 number = text.toULongLong();
    if (number == lastNumber_)
        return;
    if (team == 0) {
        tagList_->clear();
        tagList_->addItem(new ShapTagListItem(tag_feed_info()));
        ShowNearGlobalCaret(caretRect);
        return;
    }
    get_tag_feeds_Arg arg;
    arg.team = team;
    arg.count = count;
    arg.anchor = anchor;
    arg.tag = number;
    arg.rect = caretRect;
    requested_ = number;
    api_.get_tag_feeds(arg, this, reinterpret_cast<void*>(&ShapTagWidget::_get_tag_feeds_finished_callback));
}

void ShapTagWidget::_get_tag_feeds_finished_callback(void* context, get_tag_feeds_Ret* ret)
{
    auto* self = static_cast<ShapTagWidget*>(context);
    if (ret->arg.tag != self->requested_)
        return;
    if (ret->code != 0) {
        self->lastNumber_ = 0;
        return;
    }
    if (ret->feeds.isEmpty()) {
        self->lastNumber_ = 0;
        emit self->sig_FocusOut();
        return;
    }
    self->tagList_->clear();
    for (const tag_feed_info& feed : qAsConst(ret->feeds))
        self->tagList_->addItem(new ShapTagListItem(feed));
    self->lastNumber_ = ret->arg.tag;
    self->ShowNearGlobalCaret(ret->arg.rect);
}

void ShapTagWidget::OnItemDoubleClicked(QListWidgetItem* item)
{
    const auto* row = dynamic_cast<ShapTagListItem*>(item);
    if (!row)
        return;
    if (row->feed != 0)
        emit sig_SelectTagItem(item);
    else
        hide();
}
