#include "FeedGroupOrderingList.h"

#include "FeedGroupOrderingListItem.h"
#include "FeedGroupOrderingListItemDelegate.h"
#include "TestStyle.h"
#include "common/widgets/StyleSheets.h"

FeedGroupOrderingList::FeedGroupOrderingList(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new FeedGroupOrderingListItemDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    viewport()->setAcceptDrops(true);
    setDefaultDropAction(Qt::TargetMoveAction);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setAlternatingRowColors(true);
    // In a rule of its own, so that the scroll-bar rules appended below still parse.
    setStyleSheet(QStringLiteral("QListView { alternate-background-color: #F8F8F8; background-color: #F8F8F8; }"));
    dropStyle_ = std::make_unique<TestStyle>();
    setStyle(dropStyle_.get());
    ApplyScrollBarStyle(this);
}

// The style goes back to the application's before the proxy dies, so the list never paints with it.
FeedGroupOrderingList::~FeedGroupOrderingList()
{
    setStyle(nullptr);
}

void FeedGroupOrderingList::AddFeedGroup(const feedgroups_info& info)
{
    insertItem(count(), new FeedGroupOrderingListItem(info));
}

QVector<quint64> FeedGroupOrderingList::FeedGroupOrder() const
{
    QVector<quint64> order;
    order.reserve(count());
    for (int row = 0; row < count(); ++row) {
        if (const auto* entry = dynamic_cast<const FeedGroupOrderingListItem*>(item(row)))
            order.append(entry->Info().feedgroup);
    }
    return order;
}
