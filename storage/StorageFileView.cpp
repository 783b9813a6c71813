/*
 * Builds the shared-files window and runs its start and end. The constructor makes the widgets and
 * menus, skins them, connects signals to slots and scales the tree, and each step uses what the
 * one before it made. Loading waits for the first show, when InitOnFirstShow sets the default tab,
 * filter and sort order and then asks for files. The left pane picks a place, and the right pane
 * shows that place's files through one model shared by the header and the list. The destructor
 * saves the chosen team, closes the image viewer and deletes the two service objects, which have
 * no Qt parent.
 */
#include "StorageFileView.h"

#include "StorageChatRoomListWidget.h"
#include "StorageFeedGroupListWidget.h"
#include "StorageFileListHeaderView.h"
#include "StorageFileListItemDelegate.h"
#include "StorageFileListView.h"
#include "StorageFileModel.h"
#include "StorageImageViewer.h"

#include "common/foundation/UserConfig.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinTabButton.h"
#include "common/widgets/StyleSheets.h"
#include "directory/TeamComboBox.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The parent owns the widget, so callers never delete it. The object name is what a style sheet or
// findChild can select it by.
QWidget* PlainWidget(const QString& name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

// Makes a 24 by 24 icon button and appends it to the row, so the call order is the order on
// screen. Without focus a click leaves the keyboard with the file list.
QSkinButton* SmallButton(const QString& name, QWidget* parent, QHBoxLayout* layout)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    return button;
}

// Passing the widget to the constructor installs the layout on it. A widget takes only one layout,
// so call this or Column once for each widget.
QHBoxLayout* Row(QWidget* widget, const QString& name, int spacing, const QMargins& margins)
{
    auto* layout = new QHBoxLayout(widget);
    layout->setObjectName(name);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

// Spacing is fixed at 0 here, so gaps between stacked parts come from margins and from the parts'
// own heights.
QVBoxLayout* Column(QWidget* widget, const QString& name, const QMargins& margins)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setObjectName(name);
    layout->setSpacing(0);
    layout->setContentsMargins(margins);
    return layout;
}

// With a group the action becomes one of an exclusive set, because QActionGroup is exclusive by
// default. With nullptr it toggles on its own, as the own-files filter does.
QAction* CheckableAction(QMenu* menu, const QString& text, QActionGroup* group)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    if (group)
        group->addAction(action);
    return action;
}

} // namespace

// The order of the calls matters. Connect needs the buttons, actions and selection model made
// before it. Scaling comes last, when the child widgets exist, because BuildForm gives plain sizes
// such as 24 or 50 pixels. Sizes that are not widget sizes, such as header sections and tab
// images, go through ScaleByDpi by hand.
StorageFileView::StorageFileView(QWidget* parent)
    : QDialog(parent)
    , listApi_(new Norvaneapi(nullptr))
    , cloudApi_(new Norvaneapi(nullptr))
    , model_(new StorageFileModel(this))
{
    setObjectName(QStringLiteral("StorageFileView"));
    BuildForm();
    BuildMenus();
    ApplySkins();
    Connect();
    ScaleWidgetTreeByDpi(this);
}

StorageFileView::~StorageFileView()
{
    // Both cursors are given back first, whether or not a request is running, so a closed window
    // does not leave the wait cursor behind.
    listCursor_.Restore();
    cloudCursor_.Restore();
    // Read while the combo still exists: child widgets are destroyed after this body, in the base
    // class. Without an account nothing is stored.
    if (UserConfig* account = GetUserConfig())
        account->SetFileViewSelectedTeam(CurrentTeam());
    // The viewer has no parent, so it would outlive this window. The disconnect comes first
    // because the viewer is deleted on close, and its destroyed signal must not call a slot of a
    // window that is going away.
    if (viewer_) {
        disconnect(viewer_, &QObject::destroyed, this, nullptr);
        viewer_->close();
        viewer_ = nullptr;
    }
    // The list requests are dropped before the model is emptied, so that no page is added to it
    // afterwards.
    listApi_->Clear();
    listCursor_.Restore();
    model_->Clear();
    model_->ClearThumbnails();
    // Destroying the objects aborts what is still pending, so no completion reaches this window.
    delete listApi_;
    delete cloudApi_;
}

// Lays out the title bar above a splitter: place selection on the left, files on the right. It
// also attaches the model, because Connect later needs the list's selection model.
void StorageFileView::BuildForm()
{
    resize(1005, 580);
    setWindowTitle(tr("StorageFileView"));
    QVBoxLayout* outer = Column(this, QStringLiteral("verticalLayout_4"), QMargins());

    titleWidget_ = PlainWidget(QStringLiteral("titleWidget_"), this);
    titleWidget_->setFixedHeight(50);
    outer->addWidget(titleWidget_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    splitter_->setOpaqueResize(true);
    // Neither pane can be dragged down to nothing, so the place lists and the files both stay
    // reachable.
    splitter_->setChildrenCollapsible(false);
    outer->addWidget(splitter_);

    QWidget* left = PlainWidget(QStringLiteral("layoutWidget"), splitter_);
    QVBoxLayout* leftLayout = Column(left, QStringLiteral("rightLayout_"), QMargins());
    comboWidget_ = PlainWidget(QStringLiteral("comboWidget_"), left);
    QHBoxLayout* comboRow = Row(comboWidget_, QStringLiteral("horizontalLayout_3"), 6, QMargins(10, 9, 10, 9));
    teamCombo_ = new TeamComboBox(comboWidget_);
    teamCombo_->setObjectName(QStringLiteral("teamCombo_"));
    teamCombo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    teamCombo_->setMinimumHeight(30);
    comboRow->addWidget(teamCombo_);
    leftLayout->addWidget(comboWidget_);

    tabWidget_ = PlainWidget(QStringLiteral("tabWidget_"), left);
    QHBoxLayout* tabRow = Row(tabWidget_, QStringLiteral("horizontalLayout_4"), 0, QMargins(10, 9, 10, 9));
    // This stretch and the one after the loop share the spare width equally, which keeps the two
    // tabs centred.
    tabRow->addStretch();
    tabGroupBtn_ = new QSkinTabButton(tabWidget_);
    tabGroupBtn_->setObjectName(QStringLiteral("tabGroupBtn_"));
    tabGroupBtn_->setText(tr("GroupFeed"));
    tabChatBtn_ = new QSkinTabButton(tabWidget_);
    tabChatBtn_->setObjectName(QStringLiteral("tabChatBtn_"));
    tabChatBtn_->setText(tr("Chatting"));
    for (QSkinTabButton* tab : {tabGroupBtn_, tabChatBtn_}) {
        tab->setFixedSize(90, 30);
        tab->setCheckable(true);
        tabRow->addWidget(tab);
    }
    tabRow->addStretch();
    leftLayout->addWidget(tabWidget_);
    viewButtonGroup_ = new QButtonGroup(this);
    viewButtonGroup_->setObjectName(QStringLiteral("viewButtonGroup_"));
    // Checking one tab unchecks the other. The ids 0 and 1 given below are what OnSelectView
    // receives as buttonId.
    viewButtonGroup_->setExclusive(true);
    viewButtonGroup_->addButton(tabGroupBtn_, 0);
    viewButtonGroup_->addButton(tabChatBtn_, 1);

    feedGroupList_ = new StorageFeedGroupListWidget(left);
    feedGroupList_->setObjectName(QStringLiteral("feedGroupList_"));
    feedGroupList_->setFrameShape(QFrame::NoFrame);
    leftLayout->addWidget(feedGroupList_);
    chatRoomList_ = new StorageChatRoomListWidget(left);
    chatRoomList_->setObjectName(QStringLiteral("chatRoomList_"));
    chatRoomList_->setFrameShape(QFrame::NoFrame);
    // Both lists sit in the same column and one shows at a time. The feed groups start visible, to
    // match the tab that InitOnFirstShow checks.
    chatRoomList_->hide();
    leftLayout->addWidget(chatRoomList_);
    cloudButton_ = new QPushButton(tr("Cloud Link"), left);
    cloudButton_->setObjectName(QStringLiteral("cloudButton_"));
    cloudButton_->setFixedHeight(40);
    leftLayout->addWidget(cloudButton_);

    QWidget* right = PlainWidget(QStringLiteral("layoutWidget1"), splitter_);
    QVBoxLayout* rightLayout = Column(right, QStringLiteral("leftLayout_"), QMargins());
    navigationBarWidget_ = PlainWidget(QStringLiteral("navigationBarWidget_"), right);
    navigationBarWidget_->setMinimumHeight(48);
    QHBoxLayout* navRow = Row(navigationBarWidget_, QStringLiteral("horizontalLayout_2"), 0, QMargins());
    // The leading stretch pushes both button groups to the right edge. When the cloud buttons are
    // hidden, the filter buttons stay where they are.
    navRow->addStretch();
    cloudBtns_ = PlainWidget(QStringLiteral("cloudBtns_"), navigationBarWidget_);
    cloudBtns_->setMinimumWidth(152);
    QHBoxLayout* cloudRow = Row(cloudBtns_, QStringLiteral("hboxLayout"), 20, QMargins(20, 0, 20, 0));
    openBtn_ = SmallButton(QStringLiteral("openBtn_"), cloudBtns_, cloudRow);
    saveBtn_ = SmallButton(QStringLiteral("saveBtn_"), cloudBtns_, cloudRow);
    saveCloudBtn_ = SmallButton(QStringLiteral("saveCloudBtn_"), cloudBtns_, cloudRow);
    // Hidden until OnFileSelectionChanged finds a selected file that has an owner.
    cloudBtns_->hide();
    navRow->addWidget(cloudBtns_);
    filterBtns_ = PlainWidget(QStringLiteral("filterBtns_"), navigationBarWidget_);
    filterBtns_->setMinimumWidth(108);
    QHBoxLayout* filterRow = Row(filterBtns_, QStringLiteral("horizontalLayout_5"), 20, QMargins(20, 0, 20, 0));
    filterBtn_ = SmallButton(QStringLiteral("filterBtn_"), filterBtns_, filterRow);
    viewModeBtn_ = SmallButton(QStringLiteral("viewModeBtn_"), filterBtns_, filterRow);
    navRow->addWidget(filterBtns_);
    rightLayout->addWidget(navigationBarWidget_);

    fileViewWidget_ = PlainWidget(QStringLiteral("fileViewWidget_"), right);
    QVBoxLayout* fileColumn = Column(fileViewWidget_, QStringLiteral("verticalLayout_3"), QMargins(0, 1, 0, 0));
    fileListHeader_ = new StorageFileListHeaderView(fileViewWidget_);
    fileListHeader_->setObjectName(QStringLiteral("fileListHeader_"));
    fileListHeader_->setFixedHeight(40);
    fileListHeader_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fileColumn->addWidget(fileListHeader_);
    fileList_ = new StorageFileListView(fileViewWidget_);
    fileList_->setObjectName(QStringLiteral("fileList_"));
    fileList_->setFrameShape(QFrame::NoFrame);
    fileColumn->addWidget(fileList_);
    rightLayout->addWidget(fileViewWidget_);

    // The factors 1 and 100 give nearly all extra width to the file pane when the window grows, so
    // the place list keeps about its own width.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 100);

    // The list and the header share one model, so their columns agree. setModel also gives the
    // list a new selection model, so a later call would lose the connection made in Connect.
    fileList_->setModel(model_);
    fileListHeader_->setModel(model_);
    fileListHeader_->setSectionResizeMode(QHeaderView::Fixed);
    // The name column takes the width the fixed columns leave, so the header fills the pane at any
    // window size.
    fileListHeader_->setSectionResizeMode(StorageFileModel::NameColumn, QHeaderView::Stretch);
    fileListHeader_->setMinimumSectionSize(ScaleByDpi(100));
    // Indexed by column number, so the loop stays inside the array only while SizeColumn is at
    // most 4. A new column needs its own entry here.
    const int widths[] = {0, 100, 150, 200, 100};
    for (int column = StorageFileModel::FeedColumn; column <= StorageFileModel::SizeColumn; ++column)
        fileListHeader_->resizeSection(column, ScaleByDpi(widths[column]));
    // Room for the widest size, so that no size is cut.
    fileListHeader_->resizeSection(StorageFileModel::SizeColumn,
                                   std::max(ScaleByDpi(widths[StorageFileModel::SizeColumn]),
                                            StorageFileListItemDelegate::SizeColumnWidth(fileList_->font())));
    // Name and date are the two columns the filter menu can sort by. Both start without an arrow,
    // and InitOnFirstShow then marks date as descending.
    fileListHeader_->sortOrders.insert(StorageFileModel::NameColumn, SkinSortNone);
    fileListHeader_->sortOrders.insert(StorageFileModel::DateColumn, SkinSortNone);
    fileList_->SetHeader(fileListHeader_);
}

// Builds the filter menu, the context menu of the file list and the window's shortcuts. The filter
// menu holds one free toggle and three exclusive groups: file type, sort column and direction. One
// choice from each can therefore be active together, for example own files, only media, by name,
// ascending.
void StorageFileView::BuildMenus()
{
    filterMenu_ = new QMenu(this);
    filterMenu_->setObjectName(QStringLiteral("filterMenu_"));
    onlyMyFilesAction_ = CheckableAction(filterMenu_, tr("My File Only"), nullptr);
    filterMenu_->addSeparator();
    auto* filters = new QActionGroup(this);
    allFilesAction_ = CheckableAction(filterMenu_, tr("All Files"), filters);
    onlyMediaAction_ = CheckableAction(filterMenu_, tr("Only Media"), filters);
    onlyNormalAction_ = CheckableAction(filterMenu_, tr("Only Normal Files"), filters);
    filterMenu_->addSeparator();
    auto* sorts = new QActionGroup(this);
    sortNameAction_ = CheckableAction(filterMenu_, tr("Sort by Name"), sorts);
    sortDateAction_ = CheckableAction(filterMenu_, tr("Sort by Date"), sorts);
    filterMenu_->addSeparator();
    auto* orders = new QActionGroup(this);
    ascendingAction_ = CheckableAction(filterMenu_, tr("Ascending Order"), orders);
    descendingAction_ = CheckableAction(filterMenu_, tr("Descending Order"), orders);

    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("contextMenu_"));
    openAction_ = contextMenu_->addAction(tr("Open"));
    downloadAction_ = contextMenu_->addAction(tr("Download"));
    saveCloudAction_ = contextMenu_->addAction(tr("Save to cloud"));

    // These two actions are in no menu. Adding them to the window below is what makes their
    // shortcuts work. Taking Escape as a shortcut sends it to OnEscapeKeyPressed in place of
    // QDialog's own handling, which would reject the dialog.
    auto* refresh = new QAction(this);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(refresh, &QAction::triggered, this, &StorageFileView::OnRefresh);
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &StorageFileView::OnEscapeKeyPressed);
    addActions({refresh, escape});
    ApplyMenuStyle(filterMenu_);
    ApplyMenuStyle(contextMenu_);
    ApplyScrollBarStyle(this);
}

void StorageFileView::ApplySkins()
{
    // Removes the question mark button and adds the minimise and maximise buttons, which a dialog
    // may lack by default. setWindowFlags hides a window that is already visible, so this belongs
    // in construction, before the first show.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    // Both tabs are cut from one image. Their rows are 31 pixels apart, 30 of picture and one
    // between, so the second tab starts at y = 31. The source rectangles are in image pixels and
    // stay unscaled, while imageWidth and imageHeight are the scaled drawing size.
    const QString tabs = QStringLiteral(":/Norvane/image/btn_tab_file_chat.png");
    const struct
    {
        QSkinTabButton* button;
        int y;
    } tabSkins[] = {{tabGroupBtn_, 0}, {tabChatBtn_, 31}};
    for (const auto& tab : tabSkins) {
        tab.button->showText = true;
        tab.button->pointSize = 9;
        tab.button->checkedTextColor = QColor(38, 38, 38);
        tab.button->uncheckedTextColor = QColor(38, 38, 38);
        tab.button->boldChecked = true;
        tab.button->textAlignment = Qt::AlignCenter;
        tab.button->setFocusPolicy(Qt::NoFocus);
        tab.button->imageWidth = ScaleByDpi(90);
        tab.button->imageHeight = ScaleByDpi(30);
        tab.button->SetImages(LoadPixmapRect(tabs, 273, tab.y, 90, 30), LoadPixmapRect(tabs, 0, tab.y, 90, 30));
    }
    // Each button gets a whole strip 99 wide and 24 high, although the button itself is 24 wide.
    // The strips start 25 pixels apart, at 0, 25 and 50.
    const QString menu = QStringLiteral(":/Norvane/image/btn_file_menu.png");
    openBtn_->SetImage(LoadPixmapRect(menu, 0, 0, 99, 24), false);
    saveBtn_->SetImage(LoadPixmapRect(menu, 0, 25, 99, 24), false);
    saveCloudBtn_->SetImage(LoadPixmapRect(menu, 0, 50, 99, 24), false);
    openBtn_->setToolTip(tr("Open"));
    saveBtn_->setToolTip(tr("Download"));
    saveCloudBtn_->setToolTip(tr("Save to cloud"));
    const QString filter = QStringLiteral(":/Norvane/image/btn_filter_view.png");
    filterBtn_->SetImage(LoadPixmapRect(filter, 0, 0, 99, 24), false);
    filterBtn_->setToolTip(tr("Filter"));
    viewModeBtn_->SetImage(LoadPixmapRect(filter, 0, 25, 99, 24), false);
    // Checkable, so that the button can show which of the two view modes is on.
    viewModeBtn_->setCheckable(true);
    viewModeBtn_->setChecked(false);
    viewModeBtn_->setToolTip(tr("Change view mode"));
    // Keeps mouse clicks and Tab from taking the keyboard away from the lists, which handle keys
    // such as Enter.
    for (QWidget* widget :
         {static_cast<QWidget*>(cloudButton_), navigationBarWidget_, fileViewWidget_, cloudBtns_, filterBtns_})
        widget->setFocusPolicy(Qt::NoFocus);
    cloudLinkIcon_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_cloud_link.png"), 0, 0, 20, 20);
}

// A button and the menu action for the same task share one slot, so both ways behave alike. The
// menu actions use triggered, which setChecked does not emit: code can set a check mark without
// starting a reload, but must then set the matching field itself.
void StorageFileView::Connect()
{
    connect(teamCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this, &StorageFileView::OnSelChangeTeam);
    // idToggled fires for the tab switched off as well as for the one switched on, which is why
    // the slot also takes the checked state.
    connect(viewButtonGroup_, &QButtonGroup::idToggled, this, &StorageFileView::OnSelectView);
    connect(cloudButton_, &QPushButton::clicked, this, &StorageFileView::OnCloudButtonClicked);
    connect(feedGroupList_, &QListWidget::itemSelectionChanged, this, &StorageFileView::OnSelChangeGroupFeed);
    connect(chatRoomList_, &QListWidget::itemSelectionChanged, this, &StorageFileView::OnSelChangeChatRoom);
    connect(openBtn_, &QPushButton::clicked, this, &StorageFileView::OnFileOpen);
    connect(openAction_, &QAction::triggered, this, &StorageFileView::OnFileOpen);
    connect(saveBtn_, &QPushButton::clicked, this, &StorageFileView::OnFileSave);
    connect(downloadAction_, &QAction::triggered, this, &StorageFileView::OnFileSave);
    connect(saveCloudBtn_, &QPushButton::clicked, this, &StorageFileView::OnFileSaveToCloud);
    connect(saveCloudAction_, &QAction::triggered, this, &StorageFileView::OnFileSaveToCloud);
    connect(onlyMyFilesAction_, &QAction::triggered, this, &StorageFileView::OnFilterOnlyMyFiles);
    connect(allFilesAction_, &QAction::triggered, this, &StorageFileView::OnFilterAllFiles);
    connect(onlyMediaAction_, &QAction::triggered, this, &StorageFileView::OnFilterOnlyMedia);
    connect(onlyNormalAction_, &QAction::triggered, this, &StorageFileView::OnFilterOnlyNormalFiles);
    connect(sortNameAction_, &QAction::triggered, this, &StorageFileView::OnSortName);
    connect(sortDateAction_, &QAction::triggered, this, &StorageFileView::OnSortDate);
    connect(ascendingAction_, &QAction::triggered, this, &StorageFileView::OnAscendingOrder);
    connect(descendingAction_, &QAction::triggered, this, &StorageFileView::OnDescendingOrder);
    connect(filterMenu_, &QMenu::aboutToHide, this, &StorageFileView::OnFilterMenuHide);
    connect(filterBtn_, &QPushButton::clicked, this, &StorageFileView::OnFilterBtnClicked);
    connect(viewModeBtn_, &QPushButton::clicked, this, &StorageFileView::OnClickViewModeBtn);
    // Double click and Enter both arrive here with the index, so opening the viewer has one path.
    connect(fileList_, &QAbstractItemView::doubleClicked, this, &StorageFileView::OnRunFile);
    connect(fileList_, &StorageFileListView::sig_OnKeyPressEnter, this, &StorageFileView::OnRunFile);
    connect(fileList_, &StorageFileListView::sig_OnItemContextMenuEvent, this, &StorageFileView::OnFileViewContextMenu);
    connect(fileList_, &StorageFileListView::sig_scrollStop, this, &StorageFileView::OnFileViewScrollStop);
    connect(fileList_, &StorageFileListView::sig_scrollTop, this, &StorageFileView::OnFileViewScrollTop);
    connect(fileList_, &StorageFileListView::sig_scrollEnd, this, &StorageFileView::OnFileViewScrollEnd);
    connect(fileList_, &StorageFileListView::sig_OnViewModeChanged, this, &StorageFileView::OnViewModeChanged);
    // Connected to the selection model that exists after setModel in BuildForm.
    connect(fileList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StorageFileView::OnFileSelectionChanged);
    connect(fileListHeader_, &QSkinHeaderView::sig_headerClicked, this, &StorageFileView::OnHeaderSectionClicked);
    // These widgets have no subclass of their own, so their events pass through eventFilter of
    // this window before they handle them.
    for (QWidget* widget : {titleWidget_, comboWidget_, tabWidget_, static_cast<QWidget*>(cloudButton_),
                            navigationBarWidget_, fileViewWidget_, cloudBtns_, filterBtns_})
        widget->installEventFilter(this);
}

void StorageFileView::showEvent(QShowEvent* event)
{
    // The flag is set before the work, so a second show event during the set-up cannot start it
    // again. Hiding and showing the window later keeps the place, filter and sort order.
    if (!firstShow_) {
        firstShow_ = true;
        InitOnFirstShow();
    }
    QDialog::showEvent(event);
}

void StorageFileView::closeEvent(QCloseEvent* event)
{
    // A box of this window runs on the stack as its child: the window goes once the box has.
    if (boxes_.Defer(WindowBoxes::End::Close)) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Puts the window in its starting state: feed groups, all files, newest first. Each check mark is
// paired with its field, because setChecked alone does not run the slots that handle a user's
// choice. A default changed in one place must be changed in the other, or the menu and the
// requests disagree.
void StorageFileView::InitOnFirstShow()
{
    splitter_->setHandleWidth(ScaleByDpi(3));
    ApplySplitterStyle(splitter_);
    // Signals are already connected, so this line runs OnSelectView with id 0 and true before the
    // steps below.
    tabGroupBtn_->setChecked(true);
    const UserConfig* account = GetUserConfig();
    // The test before the question mark is the whole "or". No account gives the list, a stored
    // list mode gives the list, and a stored false gives the icon grid.
    fileList_->SetViewMode(!account || account->GetFileViewListMode() ? QListView::ListMode : QListView::IconMode);
    fileList_->setFocus();
    allFilesAction_->setChecked(true);
    sortColumn_ = SortByDate;
    sortDateAction_->setChecked(true);
    sortOrder_ = SkinSortDown;
    descendingAction_->setChecked(true);
    // Emptied before the header and the load, so the first page goes into an empty list.
    ClearFileList();
    fileListHeader_->SetSortOrder(StorageFileModel::DateColumn, SkinSortDown);
    // A header view paints on its viewport, so the viewport has to be updated for the new arrow to
    // appear.
    fileListHeader_->viewport()->update();
    LoadFiles();
    InitTeamCombo();
}
