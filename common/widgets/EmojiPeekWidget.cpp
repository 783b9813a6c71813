/*
 * Builds a frameless emoji picker and runs its category switching, dragging and painting. The
 * constructor creates a hidden list and a tab button for each category, in the same order. The
 * first show places the window and opens category 1 through ShowCategory, which fills a list when
 * it is first needed, shows it alone and recolours the tabs. No separate field records the current
 * category: CurrentCategory reads it from which list is not hidden. A clicked tile's hexadecimal
 * code is parsed and sent out through sig_InsertEmoji.
 */
#include "EmojiPeekWidget.h"

#include "DpiScale.h"
#include "DrawingHelpers.h"
#include "EmojiIconListItem.h"
#include "PixPool.h"
#include "QSkinButton.h"
#include "StyleSheets.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

struct Category
{
    quint32 tabIcon;
    const char* title;
};

// Category n sits at index n - 1 here, in lists_, in buttons_ and in the constructor's handlers,
// and n is also the key into the pool's category map, so the order must change in all of them
// together. The titles are only marked for translation here; ShowCategory looks them up with tr.
const Category Categories[EmojiPeekWidget::CategoryCount] = {
    {0x1f600, QT_TRANSLATE_NOOP("EmojiPeekWidget", "people")},
    {0x1f332, QT_TRANSLATE_NOOP("EmojiPeekWidget", "nature")},
    {0x1f354, QT_TRANSLATE_NOOP("EmojiPeekWidget", "food")},
    {0x1f389, QT_TRANSLATE_NOOP("EmojiPeekWidget", "celebration")},
    {0x1f3c0, QT_TRANSLATE_NOOP("EmojiPeekWidget", "activity")},
    {0x1f3e2, QT_TRANSLATE_NOOP("EmojiPeekWidget", "travel")},
    {0x1f1f9, QT_TRANSLATE_NOOP("EmojiPeekWidget", "Objects")}};

const QColor TabNormal(Qt::white);
const QColor TabHover(218, 240, 255);
const QColor TabCurrent(123, 209, 255);
const QColor Border(165, 165, 165);
const QColor Divider(219, 219, 219);
// Pixels at factor 1. The bounds, margins and bar height are set unscaled and enlarged together at
// the end of the constructor. Grid and TileSide go through ScaleByDpi where they are used for the
// lists, because that final pass does not touch grid or icon sizes.
constexpr int Width = 282;
constexpr int MinHeight = 282;
constexpr int MaxHeight = 586;
constexpr int TitleBand = 38;
constexpr int TabBarHeight = 40;
constexpr int Grid = 30;
constexpr int TileSide = 18;

} // namespace

EmojiPeekWidget::EmojiPeekWidget(QWidget* parent)
    : QWidget(parent)
    , listWidget_(new QWidget(this))
    , tabWidget_(new QWidget(this))
    , buttonGroup_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("EmojiPeekWidget"));
    resize(Width, MinHeight);
    setMinimumSize(Width, MinHeight);
    setMaximumSize(Width, MaxHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    // The top margin keeps the lists off the title and divider that paintEvent draws; the single
    // pixels on the other sides leave the border visible.
    layout->setContentsMargins(1, TitleBand, 1, 1);
    listWidget_->setObjectName(QStringLiteral("listWidget_"));
    auto* listLayout = new QVBoxLayout(listWidget_);
    listLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    listLayout->setSpacing(4);
    listLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget_->setObjectName(QStringLiteral("tabWidget_"));
    tabWidget_->setFixedHeight(TabBarHeight);
    auto* tabLayout = new QHBoxLayout(tabWidget_);
    tabLayout->setObjectName(QStringLiteral("horizontalLayout"));
    tabLayout->setSpacing(0);
    // The free pixel at the top is the row where eventFilter draws the divider; buttons placed
    // there would cover it.
    tabLayout->setContentsMargins(0, 1, 0, 0);
    layout->addWidget(listWidget_);
    layout->addWidget(tabWidget_);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(tr("EmojiPeekWidget"));
    tabWidget_->installEventFilter(this);

    using Slot = void (EmojiPeekWidget::*)();
    const Slot handlers[CategoryCount] = {&EmojiPeekWidget::OnButton1, &EmojiPeekWidget::OnButton2,
                                          &EmojiPeekWidget::OnButton3, &EmojiPeekWidget::OnButton4,
                                          &EmojiPeekWidget::OnButton5, &EmojiPeekWidget::OnButton6,
                                          &EmojiPeekWidget::OnButton7};
    for (int n = 0; n < CategoryCount; ++n) {
        auto* list = new QListWidget(listWidget_);
        list->setObjectName(QStringLiteral("iconList%1_").arg(n + 1));
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        list->setFrameShape(QFrame::NoFrame);
        list->setViewMode(QListView::IconMode);
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setDragEnabled(false);
        list->setDropIndicatorShown(false);
        list->setGridSize(QSize(ScaleByDpi(Grid), ScaleByDpi(Grid)));
        list->setIconSize(QSize(ScaleByDpi(TileSide), ScaleByDpi(TileSide)));
        ApplyScrollBarStyle(list);
        connect(list, &QListWidget::itemClicked, this, &EmojiPeekWidget::OnListItemClicked);
        list->hide();
        listLayout->addWidget(list);
        lists_.append(list);

        auto* button = new QSkinButton(tabWidget_);
        button->setObjectName(QStringLiteral("emojiButton%1_").arg(n + 1));
        // With the width hint ignored, the buttons share the bar evenly: (282 - 2) / 7 = 40 pixels
        // each at factor 1.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumHeight(TabBarHeight);
        button->SetImage(PixPool::GetInstance()->GetEmoji(Categories[n].tabIcon, TileSide, TileSide), true);
        button->imageWidth = ScaleByDpi(TileSide);
        button->imageHeight = ScaleByDpi(TileSide);
        button->normalBackground = TabNormal;
        button->hoverBackground = TabHover;
        button->showText = false;
        buttonGroup_->addButton(button);
        connect(button, &QAbstractButton::clicked, this, handlers[n]);
        tabLayout->addWidget(button);
        buttons_.append(button);
    }
    // Actions use window-wide shortcuts by default, so Esc and Tab work whichever child has the
    // focus, and Tab changes category instead of moving the focus.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
    auto* tab = new QAction(this);
    tab->setShortcut(QKeySequence(Qt::Key_Tab));
    connect(tab, &QAction::triggered, this, &EmojiPeekWidget::OnTabKey);
    addAction(tab);
    // Must come last: it reaches only the widgets that exist by now.
    ScaleWidgetTreeByDpi(this);
}

int EmojiPeekWidget::CurrentCategory() const
{
    for (int n = 0; n < CategoryCount; ++n) {
        // isHidden rather than isVisible, because a list chosen while the picker itself is not on
        // screen is not yet visible but is no longer hidden.
        if (!lists_[n]->isHidden())
            return n + 1;
    }
    return 0;
}

void EmojiPeekWidget::FillCategory(int category)
{
    PixPool* pool = PixPool::GetInstance();
    const QList<QString> names = pool->EmojiCategoryMap().values(category);
    const QSize side(ScaleByDpi(TileSide), ScaleByDpi(TileSide));
    QListWidget* list = lists_[category - 1];
    // The map returns the most recently read name first; tiles follow the set's own order.
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        bool ok = false;
        const uint code = it->toUInt(&ok, 16);
        // Names that are not one plain hexadecimal number are skipped, as are codes without a
        // picture: "1f600" parses, while a name with a hyphen does not.
        if (!ok)
            continue;
        QPixmap picture = pool->EmojiMap().value(code);
        if (picture.isNull())
            continue;
        if (picture.size() != side)
            picture = picture.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The list takes ownership of the item. The tile keeps the name as text, and
        // OnListItemClicked parses it again.
        list->addItem(new EmojiIconListItem(QIcon(picture), *it));
    }
}

void EmojiPeekWidget::ShowCategory(int category)
{
    if (category < 1 || category > CategoryCount)
        return;
    // A filled list is kept for later visits; a category that yielded no tiles is tried again each
    // time it is opened.
    if (lists_[category - 1]->count() == 0)
        FillCategory(category);
    for (int n = 0; n < CategoryCount; ++n)
        lists_[n]->setVisible(n == category - 1);
    categoryTitle_ = tr(Categories[category - 1].title);
    for (QSkinButton* button : qAsConst(buttons_)) {
        button->normalBackground = TabNormal;
        button->hoverBackground = TabHover;
    }
    if (const int current = CurrentCategory()) {
        buttons_[current - 1]->normalBackground = TabCurrent;
        buttons_[current - 1]->hoverBackground = TabCurrent;
    }
    // The colours are plain fields, so assigning them repaints nothing by itself. The update of
    // the picker below redraws the title.
    for (QSkinButton* button : qAsConst(buttons_))
        button->update();
    update();
}

void EmojiPeekWidget::OnTabKey()
{
    // Steps from 3 to 4 and wraps from 7 to 1, as 7 % 7 + 1 = 1. Nothing happens while no list is
    // shown.
    if (const int current = CurrentCategory())
        ShowCategory(current % CategoryCount + 1);
}

void EmojiPeekWidget::OnListItemClicked(QListWidgetItem* item)
{
    // Items are not QObjects, so qobject_cast is not available; an item of another type is
    // ignored.
    const auto* tile = dynamic_cast<EmojiIconListItem*>(item);
    if (!tile)
        return;
    bool ok = false;
    const uint code = tile->code_.toUInt(&ok, 16);
    if (ok)
        emit sig_InsertEmoji(code);
}

bool EmojiPeekWidget::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate)
        close();
    return QWidget::event(e);
}

bool EmojiPeekWidget::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tabWidget_ && e->type() == QEvent::Paint) {
        QPainter painter(tabWidget_);
        painter.fillRect(tabWidget_->rect(), Qt::white);
        painter.setPen(Divider);
        painter.drawLine(0, 0, tabWidget_->width() - 1, 0);
        // Returning true replaces the bar's own painting. The buttons are separate widgets and
        // still paint themselves.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void EmojiPeekWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->buttons() != Qt::NoButton)
        dragStart_ = e->pos();
    QWidget::mousePressEvent(e);
}

void EmojiPeekWidget::mouseMoveEvent(QMouseEvent* e)
{
    // Both positions are relative to the widget, so the window moves until the pressed point is
    // under the pointer again. Pressed at x 50 and dragged to 60, it moves 10 to the right, after
    // which the pointer is back at 50.
    if (e->buttons() != Qt::NoButton)
        move(pos() + e->pos() - dragStart_);
    QWidget::mouseMoveEvent(e);
}

void EmojiPeekWidget::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QPen pen(Border, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    // A one-pixel outline covers one column and row more than its rectangle's size, so without the
    // - 1 the right and bottom edges would fall outside the widget.
    painter.drawRect(QRect(rect().topLeft(), QSize(width() - 1, height() - 1)));
    DrawTextInRect(&painter, rect().adjusted(10, 8, 0, 0), Qt::AlignLeft | Qt::AlignTop, categoryTitle_, 9, false,
                   Qt::black, false, false, 0);
    // Row 29 at factor 1, which lies inside the 38 pixels that the layout keeps free at the top.
    const int y = rect().top() + ScaleByDpi(Grid) - 1;
    painter.setPen(Divider);
    painter.drawLine(0, y, width() - 1, y);
    QWidget::paintEvent(e);
}

void EmojiPeekWidget::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Later shows keep the position and category the user left. Waiting for the first show also
    // means that no tiles are made for a picker that is never opened.
    if (!firstShowPending_)
        return;
    firstShowPending_ = false;
    MoveWidgetIntoScreen(this);
    OnButton1();
}
