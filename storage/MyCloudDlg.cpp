/*
 * Lists one team's stored files and passes the selected records on through sig_cloudAttach. Every
 * listing takes the same way: a slot settles path_ and the sort, RequestFiles asks for a page of
 * the last folder in path_, a static callback unpacks the reply, and Completed passes it to
 * FillTree. FillTree restarts the tree's scroll timer, whose signals then fetch thumbnails for the
 * visible rows and, at the bottom, the next page. waitCursor_ doubles as the busy flag: while it
 * is set, RequestFiles refuses, so only one listing runs at a time.
 */
#include "MyCloudDlg.h"

#include "MyCloudTreeWidget.h"
#include "MyCloudTreeWidgetItem.h"
#include "common/session/SessionStore.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinHeaderView.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WindowPlacement.h"

#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

// Least time in milliseconds between two accepted F5 presses. It is writable, and OnRefresh reads
// it on each press.
int MyCloudDlg::RefreshGapMs = 1000;

namespace {

// One time stamp for every dialog: a refresh counts for all of them.
QElapsedTimer& LastRefresh()
{
    // Invalid until the first start(), which OnRefresh checks so that the very first refresh is
    // not held back.
    static QElapsedTimer clock;
    return clock;
}

QSkinButton* RoundButton(const QString& name, const QString& skin, const QString& text, const QColor& colour,
                         QWidget* parent)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(name);
    button->setFixedSize(80, 30);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would click one;
    // the list uses Enter itself to open the current item.
    button->setAutoDefault(false);
    button->SetImage(LoadPixmapRect(skin, 0, 0, 0, 0), false);
    button->leftWidth = 15;
    button->middleWidth = 1;
    button->rightWidth = 15;
    button->pointSize = 9;
    button->bold = true;
    button->textColor = colour;
    button->setText(text);
    return button;
}

} // namespace

// Builds and wires the widgets but sends nothing; the first listing waits for showEvent.
MyCloudDlg::MyCloudDlg(QWidget* parent, qint64 team)
    : CloudAttachDlg(parent)
    , team_(quint64(team))
    , api_(new Norvaneapi(nullptr))
{
    // Has to come first: the widget pointers have no initial value, and the code below
    // dereferences them.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("%0 - %1").arg(TeamPool::GetInstance()->GetTeamName(team_), tr("attach from cloud")));

    cloudTreeWidget_->setDragEnabled(true);
    cloudTreeWidget_->setDragDropMode(QAbstractItemView::DragOnly);
    cloudTreeWidget_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cloudTreeWidget_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cloudTreeWidget_->setRootIsDecorated(false);

    auto* header = new QSkinHeaderView(Qt::Horizontal, cloudTreeWidget_);
    header->headerHeight = ScaleByDpi(35);
    header->backgroundColor = Qt::white;
    header->bold = true;
    header->pointSize = 10;
    header->textColor = Qt::gray;
    header->setSectionsClickable(true);
    connect(header, &QSkinHeaderView::sig_headerClicked, this, &MyCloudDlg::OnHeaderSectionClicked);
    header->sortOrders.insert(0, SkinSortNone);
    header->sortOrders.insert(1, SkinSortNone);
    // Must agree with the initial values of sortColumn_ and sortOrder_, because the first request
    // is sent with those.
    header->SetSortOrder(0, SkinSortUp);
    cloudTreeWidget_->setHeader(header);
    // Setting three labels also creates the three columns; the resize modes and widths below
    // address sections that do not exist before this.
    cloudTreeWidget_->setHeaderLabels({tr("name"), tr("date"), tr("size")});
    // The name column alone takes up spare width, so the date and size columns keep the widths
    // measured for them.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->setStretchLastSection(false);
    // As wide as their texts in this language: a long weekday name must not run into the size.
    header->resizeSection(1, cloudTreeWidget_->DateColumnWidth(ScaleByDpi(180)));
    header->resizeSection(2, cloudTreeWidget_->SizeColumnWidth(ScaleByDpi(100)));

    connect(cloudTreeWidget_, &QTreeWidget::itemDoubleClicked, this, &MyCloudDlg::OnTreeItemDoubleClicked);
    connect(cloudTreeWidget_, &QTreeWidget::itemSelectionChanged, this, &MyCloudDlg::OnTreeItemSelectionChanged);
    connect(cloudTreeWidget_, &MyCloudTreeWidget::sig_scrollStop, this, &MyCloudDlg::OnTreeScrollStop);
    connect(cloudTreeWidget_, &MyCloudTreeWidget::sig_scrollEnd, this, &MyCloudDlg::OnTreeScrollEnd);
    connect(cloudTreeWidget_, &MyCloudTreeWidget::sig_backSpaceKey, this, &MyCloudDlg::OnTreeBackSpaceKey);

    navigateButton_->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_directory.png"), 0, 0, 0, 0), false);
    connect(navigateButton_, &QPushButton::clicked, this, &MyCloudDlg::OnNavigateButton);
    connect(attachButton_, &QPushButton::clicked, this, &MyCloudDlg::OnAttachButtonClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &MyCloudDlg::OnCancelButtonClicked);

    // Without tracking, move events arrive only while a button is held, and the path bar could not
    // show the hand cursor on hover.
    topWidget_->setMouseTracking(true);
    topWidget_->installEventFilter(this);
    bottomWidget_->installEventFilter(this);
    auto* refresh = new QAction(this);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(refresh, &QAction::triggered, this, &MyCloudDlg::OnRefresh);
    addAction(refresh);
    ScaleWidgetTreeByDpi(this);
}

MyCloudDlg::~MyCloudDlg()
{
    // The dialog can go while a listing is still pending, so its wait cursor is taken back here.
    waitCursor_.Restore();
    // Created without a parent, so no QObject parent deletes it.
    delete api_;
}

// Stacks the path bar, the list and the button bar without gaps. The two bars are plain widgets
// that hold only buttons and stretch; their path and selection count are painted from eventFilter,
// which is why there are no labels here.
void MyCloudDlg::BuildForm()
{
    setObjectName(QStringLiteral("MyCloudDlg"));
    resize(700, 520);
    setMinimumSize(700, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    topWidget_ = new QWidget(this);
    topWidget_->setObjectName(QStringLiteral("topWidget_"));
    topWidget_->setMinimumHeight(50);
    auto* top = new QHBoxLayout(topWidget_);
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(10);
    top->setContentsMargins(10, 10, 10, 10);
    navigateButton_ = new QSkinButton(topWidget_);
    navigateButton_->setObjectName(QStringLiteral("navigateButton_"));
    navigateButton_->setFixedSize(40, 30);
    top->addWidget(navigateButton_);
    top->addStretch();
    layout->addWidget(topWidget_);

    cloudTreeWidget_ = new MyCloudTreeWidget(this);
    cloudTreeWidget_->setObjectName(QStringLiteral("cloudTreeWidget_"));
    cloudTreeWidget_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(cloudTreeWidget_);

    bottomWidget_ = new QWidget(this);
    bottomWidget_->setObjectName(QStringLiteral("bottomWidget_"));
    bottomWidget_->setMinimumHeight(60);
    auto* bottom = new QHBoxLayout(bottomWidget_);
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottom->setSpacing(10);
    // Only the right margin is replaced; the other three stay as the style gives them.
    QMargins margins = bottom->contentsMargins();
    margins.setRight(20);
    bottom->setContentsMargins(margins);
    bottom->addStretch();
    attachButton_ = RoundButton(QStringLiteral("attachButton_"), QStringLiteral(":/Norvane/image/btn_round_blue_s.png"),
                                tr("attach"), Qt::white, bottomWidget_);
    attachButton_->setDefault(false);
    cancelButton_ =
        RoundButton(QStringLiteral("cancelButton_"), QStringLiteral(":/Norvane/image/btn_round_white_s.png"),
                    tr("cancel"), Qt::black, bottomWidget_);
    bottom->addWidget(attachButton_);
    bottom->addWidget(cancelButton_);
    layout->addWidget(bottomWidget_);
}

void MyCloudDlg::showEvent(QShowEvent* event)
{
    // A dialog can be shown more than once. The flag keeps a later show from building a second
    // menu and from throwing the member back to the root folder.
    if (firstShow_) {
        firstShow_ = false;
        MoveWidgetIntoScreen(this);
        auto* views = new QActionGroup(this);
        views->setExclusive(true);
        QAction* cloud = views->addAction(tr("my cloud"));
        cloud->setCheckable(true);
        cloud->setChecked(true);
        connect(cloud, &QAction::triggered, this, &MyCloudDlg::OnMyCloudView);
        QAction* stash = views->addAction(tr("stash"));
        stash->setCheckable(true);
        connect(stash, &QAction::triggered, this, &MyCloudDlg::OnStashView);
        viewMenu_ = new QMenu(this);
        viewMenu_->setObjectName(QStringLiteral("viewMenu_"));
        viewMenu_->addActions({cloud, stash});
        ApplyMenuStyle(viewMenu_);
        // With team 0 no listing starts here and path_ stays empty, so F5 sends nothing either
        // until a view is picked from the menu.
        if (team_ != 0)
            OnMyCloudView();
    }
    QDialog::showEvent(event);
}

// Makes up a folder record for the top of the current view. Type 4 marks a folder and is what
// OpenFolder insists on; the id keeps its initial value and goes out as the parent in the "my
// cloud" view.
file_info MyCloudDlg::RootEntry() const
{
    file_info root;
    root.type = 4;
    root.name = viewMode_ == 0 ? tr("my cloud") : tr("stash");
    return root;
}

void MyCloudDlg::OnMyCloudView()
{
    ShowView(0);
}

void MyCloudDlg::OnStashView()
{
    ShowView(1);
}

void MyCloudDlg::ShowView(int mode)
{
    // Set before RootEntry is called, which picks the root's name by it.
    viewMode_ = mode;
    path_.clear();
    OpenFolder(RootEntry());
}

// Goes one level down by appending the folder to path_ and listing it from the start. Records of
// another type are ignored, so callers may pass whatever row was activated.
void MyCloudDlg::OpenFolder(const file_info& folder)
{
    if (folder.type != 4)
        return;
    // The rectangle is a placeholder until PaintPathBar draws the name and stores its real place.
    // The entry holds its own copy of the record, which outlives the tree row it came from.
    path_.append(PathEntry{folder, QRect(0, 0, -1, -1)});
    RequestFiles(sortColumn_, sortOrder_, true);
}

// Asks for one page of the current folder; reset starts over at the first record, otherwise the
// page is added to the list. Returns true only if the request went out, and false at once with an
// empty path or while another listing is pending.
bool MyCloudDlg::RequestFiles(int column, SkinSortOrder order, bool reset)
{
    if (path_.isEmpty() || waitCursor_.IsSet())
        return false;
    const file_info& folder = path_.last().folder;
    waitCursor_.Set();
    if (reset) {
        skipped_ = 0;
        cloudTreeWidget_->SetDisplayState(MyCloudTreeWidget::LoadingState);
    }
    // Skipped records count too, since the service counts them in its own order: 97 rows listed
    // and 3 skipped give offset 100. On a reset the old rows are still in the tree until the reply
    // comes, so the row count cannot be used and 0 is set outright.
    const quint32 offset = reset ? 0 : quint32(cloudTreeWidget_->topLevelItemCount() + skipped_);
    // Every column other than the first sorts by creation time.
    const QString orderText = column == 0 ? QStringLiteral("name") : QStringLiteral("created");
    const int reverse = order == SkinSortDown ? 1 : 0;
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    bool sent;
    if (viewMode_ == 0) {
        get_storage_files_Arg arg;
        arg.team = team_;
        arg.count = PageCount;
        arg.offset = offset;
        arg.parent = folder.id;
        arg.order = orderText;
        arg.reverse = reverse;
        arg.spare1 = me;
        // Travels with the request and comes back in ret->arg, where the callback reads it to tell
        // a fresh listing from a further page.
        arg.spare2 = reset;
        // The cast to void* drops the function's type, so the compiler will not notice if the
        // callback's signature stops matching this call.
        sent = api_->get_storage_files(arg, this,
                                       reinterpret_cast<void*>(&MyCloudDlg::_get_storage_files_finished_callback));
    } else {
        // This request names an owner instead of a parent folder, and carries the reset flag in
        // spare rather than spare2.
        get_storage_stash_Arg arg;
        arg.team = team_;
        arg.count = PageCount;
        arg.offset = offset;
        arg.order = orderText;
        arg.reverse = reverse;
        arg.owner = me;
        arg.spare = reset;
        sent = api_->get_storage_stash(arg, this,
                                       reinterpret_cast<void*>(&MyCloudDlg::_get_storage_stash_finished_callback));
    }
    if (!sent) {
        // No reply will come to clear the busy flag, and left set it would block every later
        // listing.
        waitCursor_.Restore();
        return false;
    }
    // path_ may have changed since the bar was last painted.
    topWidget_->update();
    return true;
}

// The context is the this pointer handed over in RequestFiles. The page size is taken from the
// echoed argument, so FillTree compares the reply with what was really asked for.
void MyCloudDlg::_get_storage_files_finished_callback(void* context, get_storage_files_Ret* ret)
{
    static_cast<MyCloudDlg*>(context)->Completed(ret->code, int(ret->arg.count), ret->files, ret->arg.spare2);
}

void MyCloudDlg::_get_storage_stash_finished_callback(void* context, get_storage_stash_Ret* ret)
{
    static_cast<MyCloudDlg*>(context)->Completed(ret->code, int(ret->arg.count), ret->files, ret->arg.spare);
}

void MyCloudDlg::Completed(int code, int requested, const QVector<file_info>& files, bool reset)
{
    // Done before the rest, so that the message box does not open under a wait cursor and FillTree
    // runs with the dialog free for the next request. Code 6 ends the request without a message.
    waitCursor_.Restore();
    if (code == 0)
        FillTree(requested, files, reset);
    else if (code != 6)
        MsgBox::Information(this, tr("error"), tr("unknown error."), QMessageBox::Ok, QMessageBox::NoButton);
}

// Puts one page into the tree and decides whether more may follow. With 100 requested, 40 records
// end the listing; 100 records with at least one new one do not, and if nothing is left the next
// page comes back empty and ends it, as 0 is less than 100.
void MyCloudDlg::FillTree(int requested, const QVector<file_info>& files, bool reset)
{
    if (reset) {
        cloudTreeWidget_->scrollToTop();
        cloudTreeWidget_->ClearItems();
        cloudTreeWidget_->SetDisplayState(files.isEmpty() ? MyCloudTreeWidget::EmptyState
                                                          : MyCloudTreeWidget::ListState);
        cloudTreeWidget_->viewport()->update();
    }
    int skipped = 0;
    // AddFileItem registers the id at once, so a record repeated within the same page is skipped
    // as well, not only one from an earlier page.
    for (const file_info& file : files) {
        if (cloudTreeWidget_->ContainsFile(file))
            ++skipped;
        else
            cloudTreeWidget_->AddFileItem(file);
    }
    skipped_ += skipped;
    // A page of entries already listed ends the listing: asking on would repeat it for good when
    // the service answers every offset with the same page.
    endReached_ = files.size() < requested || skipped == files.size();
    // New rows need not cause a scroll, so the timer is started by hand; otherwise thumbnails for
    // rows already in view would wait until the member scrolls.
    cloudTreeWidget_->RestartScrollTimer();
}

void MyCloudDlg::OnTreeScrollEnd()
{
    if (!endReached_)
        RequestFiles(sortColumn_, sortOrder_, false);
}

// Sorting is left to the service, so a click lists the folder again from the start. With the list
// sorted by name, a click on the date column sends "created" with reverse 1; another click there
// takes the order the header passes in.
void MyCloudDlg::OnHeaderSectionClicked(int logicalIndex, SkinSortOrder orderType)
{
    // A newly chosen column starts in its natural order: names A to Z, dates newest first.
    const SkinSortOrder order =
        logicalIndex != sortColumn_ ? (logicalIndex == 0 ? SkinSortUp : SkinSortDown) : orderType;
    // Column and order are stored only once the request is out, so a refused click leaves the
    // header in step with the rows on display.
    if (!RequestFiles(logicalIndex, order, true))
        return;
    sortColumn_ = logicalIndex;
    sortOrder_ = order;
    auto* header = static_cast<QSkinHeaderView*>(cloudTreeWidget_->header());
    header->SetSortOrder(sortColumn_, sortOrder_);
    header->viewport()->update();
}

// Accepts F5 at most once per RefreshGapMs. With 1000, a press 400 ms after an accepted one is
// dropped and does not lengthen the wait, because the clock restarts only for accepted presses.
void MyCloudDlg::OnRefresh()
{
    QElapsedTimer& last = LastRefresh();
    if (last.isValid() && last.elapsed() < RefreshGapMs)
        return;
    last.start();
    RequestFiles(sortColumn_, sortOrder_, true);
}

// Also reached by Enter, for which the tree emits the same signal. The cast holds because
// AddFileItem is what fills the tree.
void MyCloudDlg::OnTreeItemDoubleClicked(QTreeWidgetItem* item, int)
{
    if (item)
        OpenFolder(static_cast<MyCloudTreeWidgetItem*>(item)->GetFileInfo());
}

void MyCloudDlg::OnTreeBackSpaceKey()
{
    // The root stays as the last entry, since RequestFiles needs a folder to list.
    if (path_.size() > 1)
        GoUp();
}

void MyCloudDlg::GoUp()
{
    path_.removeLast();
    RequestFiles(sortColumn_, sortOrder_, true);
}

// Cuts path_ just before the folder, then lets OpenFolder append it again. From root > A > B,
// going to A finds index 1, leaves the root, and ends as root > A. The last entry can be given
// too, which lists it anew; a folder not in the path is simply added at the end.
void MyCloudDlg::NavigateTo(file_info folder)
{
    for (int i = 0; i < path_.size(); ++i) {
        if (path_.at(i).folder.id == folder.id) {
            path_.resize(i);
            break;
        }
    }
    OpenFolder(folder);
}

// Requests missing thumbnails for the rows between the two indexes. An invalid last index means
// the rows end above the bottom edge, so the final row is used; an invalid first index means no
// row is there and the loop does not run. These requests leave waitCursor_ alone and can run
// beside a listing.
void MyCloudDlg::OnTreeScrollStop(QModelIndex first, QModelIndex last)
{
    const int lastRow = last.isValid() ? last.row() : cloudTreeWidget_->topLevelItemCount() - 1;
    PixPool* pool = PixPool::GetInstance();
    for (int row = std::max(0, first.row()); first.isValid() && row <= lastRow; ++row) {
        const auto* item = static_cast<MyCloudTreeWidgetItem*>(cloudTreeWidget_->topLevelItem(row));
        if (!item || (item->GetFileInfo().type != 2 && item->GetFileInfo().type != 3))
            continue;
        const thumbnail_info& thumbnail = item->GetFileInfo().thumbnail;
        const QString key = PixPool::MakeThumbUrl(thumbnail.host, thumbnail.path, thumbnail.width, thumbnail.height,
                                                  MyCloudTreeWidget::ThumbnailSize);
        if (key.isEmpty() || pool->IsCached(key))
            continue;
        get_thumb_file_Arg arg;
        // The URL is also the cache key: the callback stores the picture under ret->arg.url, where
        // the IsCached test above looks for it.
        arg.url = key;
        api_->get_thumb_file(arg, this, reinterpret_cast<void*>(&MyCloudDlg::_get_thumb_file_finished_callback));
    }
}

void MyCloudDlg::_get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret)
{
    // A failure stays silent. Nothing is cached, so the next scroll stop over that row asks again.
    if (ret->code != 0)
        return;
    auto* dialog = static_cast<MyCloudDlg*>(context);
    QPixmap picture;
    picture.loadFromData(ret->image);
    PixPool::GetInstance()->AddPixmap(ret->arg.url, picture, true, false);
    dialog->cloudTreeWidget_->viewport()->update();
}

// One folder among the selected rows is enough to turn the button to "open", matching
// OnAttachButtonClicked, which opens a folder rather than attaching.
void MyCloudDlg::OnTreeItemSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = cloudTreeWidget_->selectedItems();
    attachButton_->setEnabled(!selected.isEmpty());
    bool folder = false;
    for (const QTreeWidgetItem* item : selected)
        folder = folder || static_cast<const MyCloudTreeWidgetItem*>(item)->GetFileInfo().type == 4;
    attachButton_->setText(folder ? tr("open") : tr("attach"));
    bottomWidget_->update();
}

QWidget* MyCloudDlg::GetDragSource() const
{
    return cloudTreeWidget_;
}

// Adds to files and only ever raises folderSelected, so the caller must pass an empty list and
// false to learn about this selection alone.
void MyCloudDlg::GetSelectedFiles(QVector<file_info>& files, bool& folderSelected) const
{
    for (const QTreeWidgetItem* item : cloudTreeWidget_->selectedItems()) {
        const file_info& file = static_cast<const MyCloudTreeWidgetItem*>(item)->GetFileInfo();
        if (file.type == 4)
            folderSelected = true;
        else
            files.append(file);
    }
}

// The first folder met in the selection wins: it is opened, the files gathered so far are dropped,
// and the dialog stays up. Only a selection without folders is emitted and closes the dialog.
void MyCloudDlg::OnAttachButtonClicked()
{
    QVector<file_info> files;
    for (const QTreeWidgetItem* item : cloudTreeWidget_->selectedItems()) {
        const file_info& file = static_cast<const MyCloudTreeWidgetItem*>(item)->GetFileInfo();
        if (file.type == 4) {
            OpenFolder(file);
            return;
        }
        files.append(file);
    }
    emit sig_cloudAttach(files);
    close();
}

void MyCloudDlg::OnCancelButtonClicked()
{
    close();
}

void MyCloudDlg::OnNavigateButton()
{
    const QRect r = navigateButton_->rect();
    // Puts the menu a quarter of the way along the button plus 7, and 5 below it. For a 40 by 30
    // button at unscaled DPI, x is 39 / 2 / 2 + 7 = 16 and y is 29 + 5 = 34.
    const QPoint point(((r.left() + r.right()) / 2) / 2 + ScaleByDpi(7), r.bottom() + ScaleByDpi(5));
    PopupMenuAt(viewMenu_, navigateButton_->mapToGlobal(point));
}
