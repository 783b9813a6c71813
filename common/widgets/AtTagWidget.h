#pragma once

#include "TagPopupWidget.h"

#include "api/Norvaneapi.h"

#include <QModelIndex>
#include <QPair>
#include <QPersistentModelIndex>
#include <QQueue>

class AtTagListWidget;

// The mention picker: members of the editor's feed group whose names match the text typed after "@".
class AtTagWidget : public TagPopupWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 49;
    static constexpr int PhotoSize = 150;

    explicit AtTagWidget(ContentsEdit* editor);

    // Asks the service unless the text is empty, too long or the one shown; without a team shows the hint row.
    void SearchTagUsers(quint64 team, quint64 feedGroup, const QString& text, quint64 anchor, int count,
                        const QRect& caretRect);
    void ClearLastSearch() { lastSearch_.clear(); }
    const QString& GetLastSearch() const { return lastSearch_; }
    Norvaneapi* GetApi() { return &api_; }

public slots:
    void OnItemDoubleClicked(QListWidgetItem* item) override;
    void OnTagListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);

private:
    static void _get_tag_users_finished_callback(void* context, get_tag_users_Ret* ret);

    AtTagListWidget* tagList_;
    Norvaneapi api_;
    QString lastSearch_;
    QString requested_; // the text of the latest request: replies to older ones are stale
    QQueue<QPair<QPersistentModelIndex, QPersistentModelIndex>> scrollStops_;
    bool drainingScrollStops_ = false;
};
