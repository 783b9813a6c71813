#include "ProfileThumbQueue.h"

#include "common/foundation/ReentryGuard.h"
#include "common/widgets/PixPool.h"

#include <QListWidget>

namespace {

constexpr int kThumbSize = 150;

} // namespace

ProfileThumbQueue::ProfileThumbQueue(QListWidget* list, Norvaneapi* api, RowMember rowMember)
    : list_(list)
    , api_(api)
    , rowMember_(std::move(rowMember))
{}

void ProfileThumbQueue::Request(const QModelIndex& first, const QModelIndex& last)
{
    pending_.enqueue({first, last});
    if (!TryEnter(busy_))
        return;
    ReentryGuard guard(&busy_);
    while (!pending_.isEmpty()) {
        const auto pair = pending_.dequeue();
        if (!pair.first.isValid())
            break;
        const int end = pair.second.isValid() ? pair.second.row() : list_->count() - 1;
        for (int row = pair.first.row(); row <= end; ++row) {
            quint64 team = 0;
            quint64 user = 0;
            if (const QListWidgetItem* item = list_->item(row); item && rowMember_(item, team, user))
                PixPool::GetInstance()->RequestProfileThumb(api_, team, user, kThumbSize, list_->viewport());
        }
    }
}
