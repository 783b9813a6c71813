/*
 * Builds the notification panel: two hand-painted tab buttons above two lists that share one
 * place, with one list shown at a time. Tab clicks and show events end in ChangeView, which swaps
 * the lists and runs whatever load that tab still has pending. Loads and repaints first ask
 * VisibleList, so a hidden panel only remembers what is due. The tabs paint from the two unread
 * counts, which the news reply fills in. Escape, a plain close and a click elsewhere hide the
 * panel, and just ForceClose lets a close go through.
 */
#include "NotifyWidget.h"

#include "FeedInformList.h"
#include "FeedInformListItem.h"

#include "common/widgets/CountBadge.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kSelected(0, 168, 255);

FeedInformList* MakeList(QWidget* parent, const QString& name)
{
    auto* list = new FeedInformList(parent);
    list->setObjectName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setResizeMode(QListView::Adjust);
    list->setMouseTracking(true);
    return list;
}

QPushButton* MakeTabButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return button;
}

} // namespace

// BuildForm must come first, since everything after it uses the buttons and lists it creates. Both
// lists share the same slots, so a handler finds out which list is meant from VisibleList or
// IsWatchList. The news request at the end fetches the unread counts before the panel is first
// shown.
NotifyWidget::NotifyWidget(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    BuildForm();
    setWindowTitle(tr("NotifyCaption"));
    tabButtonFeed_->installEventFilter(this);
    tabButtonWatch_->installEventFilter(this);
    connect(tabButtonFeed_, &QPushButton::clicked, this, &NotifyWidget::OnTabButtonFeed);
    connect(tabButtonWatch_, &QPushButton::clicked, this, &NotifyWidget::OnTabButtonWatch);
    watchList_->SetWatchList(true);
    for (FeedInformList* list : {feedList_, watchList_}) {
        connect(list, &QListWidget::itemClicked, this, &NotifyWidget::OnInformListItemClicked);
        connect(list, &FeedInformList::sig_MenuChangeUnread, this, &NotifyWidget::OnInformListMenuChangeUnread);
        connect(list, &FeedInformList::sig_MenuDeleteRead, this, &NotifyWidget::OnInformListMenuDeleteRead);
        connect(list, &FeedInformList::sig_MenuDeleteAll, this, &NotifyWidget::OnInformListMenuDeleteAll);
        connect(list, &FeedInformList::sig_ScrollVisibleUser, this, &NotifyWidget::OnInformListScrollVisibleUser);
        connect(list, &FeedInformList::sig_VerticalScrollEnd, this, &NotifyWidget::OnInformListScrollEnd);
    }
    // The window is a QWidget with the dialog flag, not a QDialog, so it has no Escape handling of
    // its own.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::hide);
    addAction(escape);
    RequestNews();
    ScaleWidgetTreeByDpi(this);
}

void NotifyWidget::BuildForm()
{
    setObjectName(QStringLiteral("NotifyWidget"));
    resize(300, 450);
    setMinimumWidth(300);
    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);

    buttonGroupWidget_ = new QWidget(this);
    buttonGroupWidget_->setObjectName(QStringLiteral("buttonGroupWidget_"));
    buttonGroupWidget_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    buttonGroupWidget_->setFixedHeight(50);
    auto* tabs = new QHBoxLayout(buttonGroupWidget_);
    tabs->setObjectName(QStringLiteral("horizontalLayout_2"));
    tabs->setSpacing(0);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabButtonFeed_ = MakeTabButton(buttonGroupWidget_, QStringLiteral("tabButtonFeed_"), tr("General"));
    tabButtonWatch_ = MakeTabButton(buttonGroupWidget_, QStringLiteral("tabButtonWatch_"), tr("Watch feed"));
    tabs->addWidget(tabButtonFeed_);
    tabs->addWidget(tabButtonWatch_);
    vertical->addWidget(buttonGroupWidget_);

    auto* lists = new QHBoxLayout;
    lists->setObjectName(QStringLiteral("horizontalLayout"));
    lists->setSpacing(0);
    feedList_ = MakeList(this, QStringLiteral("feedInformList_"));
    watchList_ = MakeList(this, QStringLiteral("watchInformList_"));
    lists->addWidget(feedList_);
    lists->addWidget(watchList_);
    vertical->addLayout(lists);
}

void NotifyWidget::ForceClose()
{
    // close() delivers the close event before it returns, so the flag has to be set first or
    // closeEvent would merely hide the panel.
    forceClose_ = true;
    close();
}

bool NotifyWidget::event(QEvent* event)
{
    // The panel is a glance: clicking elsewhere puts it away, unless it asks a question.
    if (event->type() == QEvent::WindowDeactivate && !questionOpen_)
        hide();
    return QWidget::event(event);
}

// Buttons other than the two tabs, and watched objects that are no button at all (the cast gives
// null), go to the base class.
bool NotifyWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button != tabButtonFeed_ && button != tabButtonWatch_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        setCursor(Qt::PointingHandCursor);
        break;
    case QEvent::Leave:
        setCursor(Qt::ArrowCursor);
        break;
    case QEvent::Paint:
        PaintTabButton(button);
        // Returning true keeps QPushButton from painting its own face over the tab.
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void NotifyWidget::PaintTabButton(QPushButton* button)
{
    const bool watch = button == tabButtonWatch_;
    const int count = watch ? watchNewsCount_ : feedNewsCount_;
    const bool selected = IsListVisible(watch);
    QPainter painter(button);
    const QRect area = button->rect();
    painter.fillRect(area, Qt::white);
    // A count above zero takes 30 pixels from the right so that the badge fits beside the centred
    // text: in a tab 150 wide the text is centred in 120.
    const QRect textRect = count > 0 ? area.adjusted(0, 0, -30, 0) : area;
    const QRect drawn = DrawTextInRect(&painter, textRect, Qt::AlignCenter, button->text(), 10, true,
                                       selected ? kSelected : QColor(17, 0, 0), false, true, 0);
    DrawCountBadge(&painter, 7, QPoint(drawn.right() + 3, drawn.top() + 1), count, 9);
    if (selected) {
        painter.setPen(QPen(kSelected, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    } else {
        painter.setPen(QColor(219, 219, 219));
    }
    painter.drawLine(area.bottomLeft(), area.bottomRight());
}

void NotifyWidget::closeEvent(QCloseEvent* event)
{
    if (forceClose_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    hide();
}

// Qt marks the widget visible before it delivers this event, so VisibleList already answers and
// ChangeView can load. The first show always opens the general tab; later ones keep the tab that
// was last chosen.
void NotifyWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (firstShow_) {
        firstShow_ = false;
        ChangeView(false);
        return;
    }
    // Loads deferred while the panel was away run now.
    ChangeView(watchList_->isVisibleTo(this));
}

// isVisibleTo tells which list is chosen within the panel, but it stays true while the panel
// itself is hidden, hence the isVisible test first. With null returned, IsListVisible is false for
// both lists.
FeedInformList* NotifyWidget::VisibleList() const
{
    if (!isVisible())
        return nullptr;
    if (feedList_->isVisibleTo(this))
        return feedList_;
    return watchList_->isVisibleTo(this) ? watchList_ : nullptr;
}

bool NotifyWidget::IsListVisible(bool watch) const
{
    return VisibleList() == GetList(watch);
}

// The lists are swapped before the load because UpdateNoti works only for the list on show. The
// pending mark is cleared only when UpdateNoti returns true; with the main window minimized it
// stays, and a later ChangeView tries again. When nothing is due, the rows are just laid out and
// painted again after TabRepaintMs.
void NotifyWidget::ChangeView(bool watch)
{
    GetList(!watch)->hide();
    GetList(watch)->show();
    ListState& state = StateOf(watch);
    if (state.firstLoad || state.pending != 0) {
        if (UpdateNoti(watch, true)) {
            state.pending = 0;
            state.firstLoad = false;
        }
    } else {
        QTimer::singleShot(TabRepaintMs, this, &NotifyWidget::OnRepaintViewPort);
    }
    // Both tabs change look on a switch: one loses the selected colour and underline, the other
    // gains them.
    tabButtonFeed_->update();
    tabButtonWatch_->update();
}

void NotifyWidget::OnTabButtonFeed()
{
    ChangeView(false);
}

void NotifyWidget::OnTabButtonWatch()
{
    ChangeView(true);
}
