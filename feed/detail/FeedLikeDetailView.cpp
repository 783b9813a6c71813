/*
 * Shows the likes of a post in a small fixed-size dialog and fetches the pictures of the rows in
 * view. The list is filled on the first show; when it comes to rest it reports a range of rows,
 * and the pictures for that range are requested through PixPool, from whose cache the row delegate
 * paints. Reported ranges pass through a queue that one call at a time empties.
 */
#include "FeedLikeDetailView.h"

#include "FeedLikeList.h"
#include "FeedLikeListItem.h"
#include "feed/Feed.h"
#include "feed/FeedNavigator.h"

#include "common/foundation/ReentryGuard.h"
#include "common/widgets/PixPool.h"

#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Same value as in the row delegate, whose cache key includes the size; the two must change
// together.
constexpr int ProfileThumbSize = 150;

} // namespace

FeedLikeDetailView::FeedLikeDetailView(Feed* post, QWidget* parent)
    : QDialog(parent)
    , likeList_(new FeedLikeList(this))
    , post_(post)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FeedLikeDetailView"));
    setFixedSize(300, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 1, 0, 0);
    likeList_->setObjectName(QStringLiteral("likeList_"));
    likeList_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(likeList_);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Like peoples (%0)").arg(post_->likecount));
    connect(likeList_, &FeedLikeList::sig_UserIconClicked, this, &FeedLikeDetailView::OnUserIconClicked,
            Qt::DirectConnection);
    connect(likeList_, &ScrollListWidget::sig_scrollStop, this, &FeedLikeDetailView::OnListScrollStop,
            Qt::DirectConnection);
}

// Only the first show fills the list, so hiding and showing the dialog again does not double the
// rows.
void FeedLikeDetailView::showEvent(QShowEvent* e)
{
    if (firstShow_) {
        firstShow_ = false;
        FillLikes();
    }
    QDialog::showEvent(e);
}

void FeedLikeDetailView::FillLikes()
{
    // Inserting each at the top reverses the order: likes stored as A, B, C are listed as C, B, A.
    for (const like_info& like : qAsConst(post_->likes))
        likeList_->insertItem(0, new FeedLikeListItem(post_->team, like));
    // A list too short to scroll would never report its rows, and its pictures would never come.
    likeList_->RestartScrollTimer();
}

void FeedLikeDetailView::OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    // A picture request may run a nested event loop that reports another range, which the running
    // drain then takes, or closes the dialog.
    scrollStops_.append({firstIndex, lastIndex});
    if (!TryEnter(drainingScrollStops_))
        return;
    QPointer<FeedLikeDetailView> self(this);
    ReentryGuard guard(this, &drainingScrollStops_);
    // The range is taken out before any request runs, so ranges appended meanwhile do not disturb
    // it.
    while (self && !scrollStops_.isEmpty()) {
        const auto range = scrollStops_.takeFirst();
        // The queued indexes are persistent and turn invalid if their row is removed while they
        // wait.
        if (!range.first.isValid())
            continue;
        // An invalid end means up to the last row: with 12 rows, row 11.
        const int last = range.second.isValid() ? range.second.row() : likeList_->model()->rowCount() - 1;
        // The dialog is checked again before each row, because the previous request may have
        // destroyed it together with the list.
        for (int row = range.first.row(); self && row <= last; ++row) {
            if (const auto* item = dynamic_cast<const FeedLikeListItem*>(likeList_->item(row)))
                PixPool::GetInstance()->RequestProfileThumb(&api_, post_->team, item->userIndex, ProfileThumbSize,
                                                            likeList_->viewport());
        }
    }
}

void FeedLikeDetailView::OnUserIconClicked(QModelIndex index)
{
    const auto* item = index.isValid() ? dynamic_cast<const FeedLikeListItem*>(likeList_->item(index.row())) : nullptr;
    if (!item)
        return;
    // Without a navigator no profile opens, but the dialog still closes.
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        navigator->ShowProfileDlg(item->teamIndex, item->userIndex, nullptr);
    close();
}

void FeedLikeDetailView::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(219, 219, 219), 1));
    // One pixel less each way keeps the outline inside the widget; the layout's top margin of 1
    // leaves the upper line uncovered by the list.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
