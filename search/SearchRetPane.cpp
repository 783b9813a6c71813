/*
 * Provides the common frame of the result panes: it builds the form, paints its bars and empty
 * areas, and turns list and combo signals into searches and previews. A team change runs Search
 * with the window's text; a change of row starts a timer, and the row that is current when it
 * fires goes to the derived pane's ShowPreview. Painting is done in an event filter on the child
 * widgets and reads shared state: HasPreview for the bar, the request count and noResult_ for the
 * area under the preview. Code that changes this state must therefore also trigger a repaint.
 */
#include "SearchRetPane.h"

#include "SearchRetListBase.h"
#include "SearchWidget.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"
#include "directory/TeamComboBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {

constexpr int kPhotoSize = 150;
const QColor kLine(219, 219, 219);

// Loaded on first use and kept for the program's lifetime.
const QPixmap& Image(const char* name)
{
    // The reference returned points into this hash; the painters here finish with one image before
    // they ask for another.
    static QHash<QString, QPixmap> images;
    const QString path = QStringLiteral(":/Norvane/image/%1").arg(QLatin1String(name));
    auto it = images.find(path);
    if (it == images.end())
        it = images.insert(path, LoadPixmapRect(path, 0, 0, 0, 0));
    return it.value();
}

void DrawBottomLine(QPainter& painter, const QRect& rect)
{
    // bottomLeft and bottomRight lie inside the rectangle, so the line takes its last pixel row.
    painter.setPen(kLine);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

} // namespace

int SearchRetPane::previewDelayMs_ = SearchRetPane::DefaultPreviewDelayMs;

// Shared by all panes and read when a timer starts: a wait already running keeps its old length.
void SearchRetPane::SetPreviewDelay(int ms)
{
    previewDelayMs_ = ms;
}

// The derived object does not exist yet while this runs, so nothing here may call a pure virtual
// such as Search or ShowPreview. The connections to the virtual slots are fine: they are resolved
// when the signal arrives and then reach the override.
SearchRetPane::SearchRetPane(QWidget* parent, const QString& name, const QString& barName, const QString& viewName,
                             SearchRetListBase* list)
    : QWidget(parent)
    , list_(list)
{
    setObjectName(name);
    // Must come first: the lines below use the widgets it creates.
    BuildForm(barName, viewName);

    for (QWidget* w : {infoWidget_, static_cast<QWidget*>(linkButton_), viewWidget_, comboWidget_})
        w->installEventFilter(this);
    infoWidget_->hide();
    connect(linkButton_, &QPushButton::clicked, this, &SearchRetPane::OnLinkButtonClicked);

    // The two halves go into a splitter that neither side can collapse.
    splitter_ = new QSplitter(this);
    // The order of these two calls fixes the order of the sizes given in showEvent: hits first,
    // detail second.
    splitter_->addWidget(searchRetWidget_);
    splitter_->addWidget(searchDetailWidget_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(ScaleByDpi(3));
    ApplySplitterStyle(splitter_);
    layout()->addWidget(splitter_);

    connect(list_, &QListWidget::currentItemChanged, this, &SearchRetPane::OnCurrentItemChanged);
    connect(list_, &ScrollListWidget::sig_scrollEnd, this, &SearchRetPane::OnListScrollEnd);
    connect(teamCombo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SearchRetPane::OnTeamComboChanged);
}

SearchRetPane::~SearchRetPane() = default;

// Creates the widgets of both halves. Only the splitter enters the pane's own layout, and that
// happens later in the constructor, so the halves are merely children of the pane when this
// returns.
void SearchRetPane::BuildForm(const QString& barName, const QString& viewName)
{
    resize(780, 536);
    auto* paneLayout = new QHBoxLayout(this);
    paneLayout->setObjectName(QStringLiteral("horizontalLayout"));
    paneLayout->setSpacing(0);
    paneLayout->setContentsMargins(11, 11, 11, 11);

    searchRetWidget_ = new QWidget(this);
    searchRetWidget_->setObjectName(QStringLiteral("searchRetWidget_"));
    searchRetWidget_->setMinimumWidth(250);
    auto* left = new QVBoxLayout(searchRetWidget_);
    left->setObjectName(QStringLiteral("verticalLayout"));
    left->setSpacing(0);
    left->setContentsMargins(11, 11, 11, 11);

    comboWidget_ = new QWidget(searchRetWidget_);
    comboWidget_->setObjectName(QStringLiteral("comboWidget_"));
    auto* comboLayout = new QVBoxLayout(comboWidget_);
    comboLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    comboLayout->setSpacing(6);
    comboLayout->setContentsMargins(10, 10, 10, 10);
    teamCombo_ = new TeamComboBox(comboWidget_);
    teamCombo_->setObjectName(QStringLiteral("teamCombo_"));
    teamCombo_->setFixedHeight(30);
    teamCombo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    comboLayout->addWidget(teamCombo_);
    left->addWidget(comboWidget_);

    // The list was made by the derived pane without a parent; from here the left half owns it.
    list_->setParent(searchRetWidget_);
    list_->setObjectName(QStringLiteral("retList_"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setFrameShadow(QFrame::Plain);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    left->addWidget(list_);

    searchDetailWidget_ = new QWidget(this);
    searchDetailWidget_->setObjectName(QStringLiteral("searchDetailWidget_"));
    searchDetailWidget_->setMinimumWidth(530);
    // The selector matches the object name set above, so the two have to change together; the #
    // form keeps the white background from spreading to the child widgets.
    searchDetailWidget_->setStyleSheet(
        QStringLiteral("QWidget#searchDetailWidget_{ background-color: rgb(255, 255, 255); }"));
    auto* right = new QVBoxLayout(searchDetailWidget_);
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    right->setSpacing(0);
    right->setContentsMargins(11, 11, 11, 11);

    infoWidget_ = new QWidget(searchDetailWidget_);
    infoWidget_->setObjectName(barName);
    infoWidget_->setFixedHeight(43);
    auto* bar = new QHBoxLayout(infoWidget_);
    bar->setObjectName(QStringLiteral("horizontalLayout_2"));
    bar->setSpacing(0);
    bar->setContentsMargins(0, 5, style()->pixelMetric(QStyle::PM_LayoutRightMargin), 5);
    // The stretch pushes the button to the right edge and leaves the space where PaintInfoBar
    // draws the title.
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    linkButton_ = new QSkinButton(infoWidget_);
    linkButton_->setObjectName(QStringLiteral("linkButton_"));
    linkButton_->setFixedSize(105, 30);
    bar->addWidget(linkButton_);
    right->addWidget(infoWidget_);

    viewWidget_ = new QWidget(searchDetailWidget_);
    viewWidget_->setObjectName(viewName);
    // Starts empty: the derived pane adds its preview here, and until then the widget's own
    // painted message shows.
    viewLayout_ = new QVBoxLayout(viewWidget_);
    viewLayout_->setObjectName(QStringLiteral("verticalLayout_3"));
    viewLayout_->setSpacing(0);
    viewLayout_->setContentsMargins(0, 0, 0, 0);
    right->addWidget(viewWidget_);
}

void SearchRetPane::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        firstShow_ = false;
        // Waits for the first show because the pane has its laid-out width only then. At a scale
        // of 1 and a width of 1000 it asks for 200 and 800. Later shows skip it, so a handle the
        // member has moved stays put.
        splitter_->setSizes({ScaleByDpi(200), width() - ScaleByDpi(200)});
    }
    QWidget::showEvent(event);
}

// Repeats the search for the newly chosen team. Index -1 means that the combo was emptied, so
// there is no team to search.
void SearchRetPane::OnTeamComboChanged(int index)
{
    if (index == -1)
        return;
    const SearchWidget* window = nullptr;
    // Climbs through the parents until a SearchWidget turns up. Without one the word is empty.
    for (QWidget* w = parentWidget(); w && !window; w = w->parentWidget())
        window = qobject_cast<SearchWidget*>(w);
    Search(window ? window->GetSearchText() : QString());
}

feedgroups_info SearchRetPane::CurrentEntry() const
{
    return TeamComboBox::ItemRecord(teamCombo_->currentData(Qt::UserRole));
}

// An empty word clears the old hits; a single character leaves them in place. The length counts
// UTF-16 units, so "ab" passes, and so does one character outside the basic plane, which takes two
// units.
bool SearchRetPane::AcceptWord(const QString& word)
{
    if (word.isEmpty()) {
        ClearResults(false);
        return false;
    }
    if (word.length() == 1) {
        // The translation context is the class name of the derived pane, whereas tr() would use
        // this base class. Translations of these texts have to exist for each derived pane.
        MsgBox::Information(
            this, QCoreApplication::translate(metaObject()->className(), "Noti"),
            QCoreApplication::translate(metaObject()->className(), "One character searches are not supported."),
            QMessageBox::Ok);
        return false;
    }
    return true;
}

void SearchRetPane::ShowUnknownError()
{
    MsgBox::Information(this, QCoreApplication::translate(metaObject()->className(), "Error"),
                        QCoreApplication::translate(metaObject()->className(), "unknown error."), QMessageBox::Ok);
}

void SearchRetPane::ClearResults(bool noResult)
{
    // Chooses the text PaintViewWidget shows once nothing is in flight: true for a search without
    // hits, false for a pane that waits for a word.
    noResult_ = noResult;
    infoWidget_->hide();
    list_->clear();
    ClosePreview();
    update();
}

void SearchRetPane::HidePreview()
{
    infoWidget_->hide();
    infoWidget_->update();
    ClosePreview();
}

void SearchRetPane::OnCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (current == previous)
        return;
    // Only the row the member settles on is previewed.
    if (previewTimerId_)
        killTimer(previewTimerId_);
    // Each change starts the wait again. With 500 ms and changes at 0, 200 and 400 ms, a single
    // preview opens at about 900 ms.
    previewTimerId_ = startTimer(previewDelayMs_, Qt::CoarseTimer);
}

void SearchRetPane::timerEvent(QTimerEvent* event)
{
    // Timers that are not the preview's belong to QWidget; 0 means that no preview is pending.
    if (event->timerId() != previewTimerId_ || previewTimerId_ == 0) {
        QWidget::timerEvent(event);
        return;
    }
    // A timer started with startTimer repeats until it is killed, and one preview is wanted.
    killTimer(previewTimerId_);
    previewTimerId_ = 0;
    // The item is looked up now and not remembered from the signal, since the list may have been
    // cleared during the wait.
    if (QListWidgetItem* item = list_->currentItem())
        ShowPreview(item);
}

// Works through ranges of rows and asks for the photo of each row's member. A call that arrives
// while another is busy only adds its range, which the outer loop then takes up. Persistent
// indexes follow their rows if the list changes in the meantime.
void SearchRetPane::RequestPhotos(PhotoQueue& queue, const QModelIndex& first, const QModelIndex& last)
{
    queue.pairs.append(qMakePair(QPersistentModelIndex(first), QPersistentModelIndex(last)));
    if (queue.busy)
        return;
    // Any way out of the loop must reach the reset at the end; a queue left busy would swallow all
    // later requests.
    queue.busy = true;
    while (!queue.pairs.isEmpty()) {
        const auto pair = queue.pairs.takeFirst();
        if (!pair.first.isValid())
            break;
        // With 10 rows, a first row of 3 and an invalid last, rows 3 to 9 are asked for.
        const int end = pair.second.isValid() ? pair.second.row() : list_->count() - 1;
        for (int row = pair.first.row(); row <= end; ++row) {
            QListWidgetItem* item = list_->item(row);
            if (!item)
                continue;
            quint64 team = 0;
            quint64 user = 0;
            RowMember(item, team, user);
            PixPool::GetInstance()->RequestProfileThumb(&api_, team, user, kPhotoSize, list_->viewport());
        }
    }
    queue.pairs.clear();
    queue.busy = false;
}

// Paints the children while Qt delivers their paint events, the time when a QPainter may be opened
// on them. Returning true replaces the widget's own painting, which the button needs, as its
// normal face would cover the drawing. The view and combo areas are painted first and then still
// get their own event.
bool SearchRetPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    if (watched == infoWidget_ && HasPreview()) {
        PaintInfoBar();
        return true;
    }
    if (watched == linkButton_) {
        PaintLinkButton();
        return true;
    }
    if (watched == viewWidget_)
        PaintViewWidget();
    else if (watched == comboWidget_)
        PaintComboWidget();
    return QWidget::eventFilter(watched, event);
}

void SearchRetPane::PaintInfoBar()
{
    QPainter painter(infoWidget_);
    const QRect r = infoWidget_->rect();
    painter.fillRect(r, Qt::white);
    // The 110 pixels on the right keep the title clear of the link button, which is 105 wide.
    const QRect title = r.adjusted(10, 0, -110, 0);
    const QRect bounds = DrawTextInRect(&painter, title, Qt::AlignLeft | Qt::AlignVCenter, PreviewTitle(), 10, true,
                                        Qt::black, true, true, 0);
    const QString team = PreviewTeamName();
    if (!team.isEmpty()) {
        // The label follows the title as drawn, not the title's area: if the text ends at 100, the
        // label's area begins at 117.
        const QRect area(QPoint(bounds.right() + 17, title.top()), QPoint(title.right(), title.bottom() + 2));
        const QRect label = TextRect(8, false, area, Qt::AlignLeft | Qt::AlignVCenter, team);
        DrawSlicedPixmap(&painter, ExpandRectForWindowFrame(label), Image("team_label_gray.png"), 10, 1, 10);
        DrawTextInRect(&painter, label, Qt::AlignLeft | Qt::AlignVCenter, team, 8, false, QColor(165, 165, 165), false,
                       false, 0);
    }
    DrawBottomLine(painter, r);
}

void SearchRetPane::PaintLinkButton()
{
    QPainter painter(linkButton_);
    const QRect r = linkButton_->rect();
    painter.fillRect(r, Qt::white);
    DrawRoundedBox(&painter, QColor(165, 165, 165), 1, 2, r, QColor());
    const QPixmap& arrow = Image("img_arrow.png");
    // Centres the arrow: in a button 30 high, 29 / 2 is 14, and an arrow 10 high gets 14 - 5 + 1 =
    // 10, which leaves 10 pixels above and 10 below.
    const QRect arrowRect(QPoint(r.left() + 10, (r.top() + r.bottom()) / 2 - arrow.height() / 2 + 1), arrow.size());
    painter.drawPixmap(arrowRect.topLeft(), arrow);
    DrawTextInRect(&painter, QRect(QPoint(arrowRect.right() + 7, arrowRect.top() - 2), r.bottomRight()),
                   Qt::AlignLeft | Qt::AlignTop, QCoreApplication::translate(metaObject()->className(), "Goto"), 9,
                   false, Qt::black, false, false, 0);
}

// Shows what lies behind the preview: the loading picture while a request is in flight, otherwise
// a text. The request is tested first, so that a running search is not described as having found
// nothing or as waiting for a word.
void SearchRetPane::PaintViewWidget()
{
    QPainter painter(viewWidget_);
    const QRect r = viewWidget_->rect();
    painter.fillRect(r, QColor(240, 240, 240));
    if (!IsIdle()) {
        const QPixmap& loading = Image("loading.png");
        QRect at(QPoint(), loading.size());
        at.moveCenter(r.center());
        painter.drawPixmap(at.topLeft(), loading);
        return;
    }
    const QString text =
        noResult_ ? NoResultText() : QCoreApplication::translate(metaObject()->className(), "Search the word.");
    DrawTextInRect(&painter, r, Qt::AlignCenter, text, 10, false, QColor(75, 75, 75), false, false, 0);
}

void SearchRetPane::PaintComboWidget()
{
    QPainter painter(comboWidget_);
    painter.fillRect(comboWidget_->rect(), Qt::white);
    DrawBottomLine(painter, comboWidget_->rect());
}
