#include "FeedListView.h"

#include "FeedListItemDelegate.h"

#include "common/foundation/LinkText.h"
#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>

int FeedListView::ScrollStopMs = 500;

namespace {

constexpr int kScrollEndPixels = 100;

bool Contains(const QRect& rect, const QPoint& pos, int grow = 0)
{
    return rect.isValid() && rect.adjusted(-grow, -grow, grow, grow).contains(pos);
}

} // namespace

FeedListView::FeedListView(QWidget* parent)
    : QListView(parent)
    , emptyImage_(LoadPixmap(QStringLiteral(":/Norvane/image/icon_empty_feed.png")))
{
    model_ = new FeedListModel(this);
    delegate_ = new FeedListItemDelegate(this);
    setModel(model_);
    setItemDelegate(delegate_);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows in view are laid out first, the rest in batches behind them.
    setLayoutMode(QListView::Batched);
    setBatchSize(50);
    connect(this, &QListView::clicked, this, &FeedListView::OnItemClicked);
    connect(this, &QListView::doubleClicked, this, &FeedListView::OnItemDoubleClicked);
    connect(model_, &FeedListModel::sig_PictureArrived, viewport(), QOverload<>::of(&QWidget::update));
    ApplyScrollBarStyle(this);
}

FeedListView::~FeedListView() = default;

void FeedListView::SetNewsFlag(bool on)
{
    delegate_->SetNewsFlag(on);
}

bool FeedListView::GetNewsFlag() const
{
    return delegate_->GetNewsFlag();
}

void FeedListView::doItemsLayout()
{
    QListView::doItemsLayout();
}

void FeedListView::RestartScrollTimer()
{
    if (scrollTimer_ != 0)
        killTimer(scrollTimer_);
    scrollTimer_ = startTimer(ScrollStopMs, Qt::CoarseTimer);
}

void FeedListView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != scrollTimer_) {
        QListView::timerEvent(event);
        return;
    }
    killTimer(scrollTimer_);
    scrollTimer_ = 0;
    ReportVisibleRows();
}

void FeedListView::ReportVisibleRows()
{
    const QModelIndex first = indexAt(QPoint(1, 1));
    const QModelIndex last = indexAt(QPoint(1, viewport()->height() - 1));
    if (first.isValid())
        model_->FetchPictures(first.row(), last.isValid() ? last.row() : model_->rowCount() - 1, viewport());
    emit sig_ScrollVisibleIndex(first, last);
    if (verticalScrollBar()->maximum() - verticalOffset() <= kScrollEndPixels)
        emit sig_VerticalScrollEnd();
}

void FeedListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    if (dx != 0 || dy != 0)
        RestartScrollTimer();
}

void FeedListView::resizeEvent(QResizeEvent* event)
{
    // The rows in view take their new heights first.
    const int centre = viewport()->width() / 2;
    const QModelIndex top = indexAt(QPoint(centre, 5));
    const QModelIndex bottom = indexAt(QPoint(centre, viewport()->height() - 5));
    if (top.isValid())
        emit model_->dataChanged(top, bottom.isValid() ? bottom : top);
    QListView::resizeEvent(event);
    RestartScrollTimer();
}

void FeedListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
}

void FeedListView::mouseReleaseEvent(QMouseEvent* event)
{
    clickPos_ = event->pos();
    QListView::mouseReleaseEvent(event);
}

void FeedListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    QListView::mouseDoubleClickEvent(event);
}

void FeedListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid())
        emit doubleClicked(currentIndex());
    QListView::keyPressEvent(event);
}

// A page move that lands on the wrong side of the current row moves one row instead.
QModelIndex FeedListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const QModelIndex moved = QListView::moveCursor(cursorAction, modifiers);
    if (!current.isValid() || !moved.isValid())
        return moved;
    int step = 0;
    if (cursorAction == MovePageDown && moved.row() < current.row())
        step = 1;
    else if (cursorAction == MovePageUp && moved.row() > current.row())
        step = -1;
    if (step == 0)
        return moved;
    const QModelIndex next = model_->index(current.row() + step, 0);
    return next.isValid() ? next : current;
}

FeedListView::Hit FeedListView::HitTest(const QModelIndex& index, const QPoint& pos) const
{
    Hit hit;
    const FeedListModel::Row* row = model_->GetRow(index);
    if (!row)
        return hit;
    const QRect r = visualRect(index);
    switch (row->feed.kind) {
    case FeedRowKind::GroupHeader:
        if (Contains(delegate_->GroupMembersButtonRect(r, index), pos))
            hit.part = Part::GroupMembers;
        else if (Contains(delegate_->GroupFilesButtonRect(r, index), pos))
            hit.part = Part::GroupFiles;
        else if (Contains(delegate_->GroupSettingsButtonRect(r, index), pos))
            hit.part = Part::GroupSettings;
        else if (Contains(delegate_->GroupFavoriteButtonRect(r, index), pos))
            hit.part = Part::GroupFavorite;
        return hit;
    case FeedRowKind::TeamHeader:
        if (Contains(delegate_->TeamInviteButtonRect(r, index), pos))
            hit.part = Part::TeamInvite;
        return hit;
    default:
        return row->feed.IsPost() ? HitPost(index, pos) : hit;
    }
}

FeedListView::Hit FeedListView::HitPost(const QModelIndex& index, const QPoint& pos) const
{
    Hit hit;
    const QRect card = delegate_->CardRect(visualRect(index), index);
    const FeedCardLayout l = delegate_->LayoutCard(card, index);
    if (Contains(l.profile, pos) || Contains(l.name, pos)) {
        hit.part = Part::Profile;
    } else if (Contains(l.groupName, pos)) {
        hit.part = Part::GroupName;
    } else if (Contains(l.like, pos)) {
        hit.part = Part::Like;
    } else if (Contains(l.postNumber, pos)) {
        hit.part = Part::PostNumber;
    } else {
        for (const TagRange& run : delegate_->TagRunRects(card, index)) {
            if (std::any_of(run.rects.cbegin(), run.rects.cend(), [&](const QRect& r) { return r.contains(pos); })) {
                hit.part = Part::Tag;
                hit.tag = run;
                return hit;
            }
        }
        QString link;
        if (Contains(l.body, pos) && CopyFragmentHtml(model_->GetDocument(index), pos - l.body.topLeft(), &link)) {
            hit.part = Part::Link;
            hit.link = link;
        } else if (Contains(l.moreLink, pos) || Contains(l.fileLine, pos)) {
            hit.part = Part::MoreOrFiles;
        } else if (Contains(l.reply, pos)) {
            hit.part = Part::Reply;
        } else if (Contains(l.watchIcon, pos)) {
            hit.part = Part::Watch;
        }
    }
    return hit;
}

bool FeedListView::IsClickable(const QModelIndex& index, const QPoint& pos) const
{
    const FeedListModel::Row* row = model_->GetRow(index);
    if (!row || !row->feed.IsPost())
        return HitTest(index, pos).part != Part::None;
    // The author's name and the group's name answer a little outside their text too.
    const FeedCardLayout l = delegate_->LayoutCard(delegate_->CardRect(visualRect(index), index), index);
    return Contains(l.name, pos, 2) || Contains(l.groupName, pos, 2) || HitPost(index, pos).part != Part::None;
}

void FeedListView::OnItemClicked(const QModelIndex& index)
{
    const FeedListModel::Row* row = model_->GetRow(index);
    if (!row)
        return;
    const Hit hit = HitTest(index, clickPos_);
    switch (hit.part) {
    case Part::GroupMembers:
        emit sig_GroupMemberClicked();
        break;
    case Part::GroupFiles:
        emit sig_GroupFilesClicked();
        break;
    case Part::GroupSettings:
        emit sig_GroupConfigClicked();
        break;
    case Part::GroupFavorite:
        emit sig_GroupFavoriteClicked();
        break;
    case Part::TeamInvite:
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowTeamInviteView(row->feed.team);
        break;
    case Part::Profile:
        emit sig_UserProfileClicked(index);
        break;
    case Part::GroupName:
        emit sig_FeedGroupClicked(index);
        break;
    case Part::Like:
        emit sig_LikeIconClicked(index);
        break;
    case Part::PostNumber:
        emit sig_FeedNumberClicked(index);
        break;
    case Part::Tag:
        emit sig_TagClicked(row->feed.team, hit.tag);
        break;
    case Part::Link:
        if (!hit.link.isEmpty())
            emit sig_WebLinkURLClicked(hit.link);
        break;
    case Part::MoreOrFiles:
        emit sig_feed_clicked(index, false);
        break;
    case Part::Reply:
        emit sig_feed_clicked(index, true);
        break;
    case Part::Watch:
        emit sig_WatchIconClicked(index);
        break;
    case Part::None:
        break;
    }
}

void FeedListView::OnItemDoubleClicked(const QModelIndex& index)
{
    if (index.isValid())
        emit sig_feed_clicked(index, false);
}

void FeedListView::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), QColor(240, 240, 240));
        if (emptyFlag && model_->FirstRowKind() == int(FeedRowKind::MemberHeader))
            PaintEmptyPage(painter);
    }
    QListView::paintEvent(event);
}

void FeedListView::PaintEmptyPage(QPainter& painter)
{
    QRect area = rect();
    if (model_->HasHeaderRow())
        area.setTop(area.top() + ScaleByDpi(230));
    const QPoint imageAt(area.center().x() - emptyImage_.width() / 2,
                         area.center().y() - 2 * emptyImage_.height() - ScaleByDpi(30));
    painter.drawPixmap(imageAt, emptyImage_);
    const QRect text(QPoint(area.left() + ScaleByDpi(20), imageAt.y() + emptyImage_.height() + ScaleByDpi(20)),
                     QPoint(area.right() - ScaleByDpi(20), area.bottom()));
    DrawTextInRect(&painter, text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tr("There is no articles."), 9,
                   false, QColor(75, 75, 75), false, false, 0);
}
