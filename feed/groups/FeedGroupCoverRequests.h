#pragma once

#include "api/Norvaneapi.h"

#include <QObject>
#include <QSet>

class QAbstractItemModel;
struct get_thumb_file_Ret;

// Fetches the covers of the feed-group list's rows on screen into the picture pool, where the
// list's painter finds them under the rows' cover keys. Each cover is asked for once: a cover on its
// way or one the service refused is not asked for again.
class FeedGroupCoverRequests : public QObject
{
    Q_OBJECT
public:
    explicit FeedGroupCoverRequests(QObject* parent = nullptr);

    // Asks for the covers of rows first .. last of model (the rows' FeedGroupListItem::CoverKeyRole)
    // that the pool does not hold yet.
    void Fetch(const QAbstractItemModel& model, int first, int last);
    bool IsAsked(const QString& key) const { return asked_.contains(key); }

signals:
    void sig_CoverArrived();

private:
    static void _get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret);

    Norvaneapi api_;
    QSet<QString> asked_;
};
