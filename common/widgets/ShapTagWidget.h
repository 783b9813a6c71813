#pragma once

#include "TagPopupWidget.h"

#include "api/Norvaneapi.h"

class ShapTagListWidget;

// The post-tag picker: posts of the editor's team whose numbers match the digits typed after "#".
class ShapTagWidget : public TagPopupWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 55;

    explicit ShapTagWidget(ContentsEdit* editor);

    // Asks the service unless the text is empty, too long or reads as the number shown; without a
    // team shows the hint row.
    void SearchTagFeeds(quint64 team, const QString& text, quint64 anchor, int count, const QRect& caretRect);
    void ClearLastSearch() { lastNumber_ = 0; }
    quint64 GetLastNumber() const { return lastNumber_; }

public slots:
    void OnItemDoubleClicked(QListWidgetItem* item) override;

private:
    static void _get_tag_feeds_finished_callback(void* context, get_tag_feeds_Ret* ret);

    ShapTagListWidget* tagList_;
    Norvaneapi api_;
    quint64 lastNumber_ = 0;
    quint64 requested_ = 0; // the number of the latest request: replies to older ones are stale
};
