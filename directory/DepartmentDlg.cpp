/*
 * Builds the directory window, a search field above the department tree, and ties its parts
 * together. Tree signals and menu actions lead to the same slots, while the search box works on
 * the field, the tree and the hit list it is given. ReloadTeams fills the tree from the team pool
 * and then loads the favorites. The hit list depends on the tree's rows, so it is hidden before
 * they are rebuilt or cleared.
 */
#include "DepartmentDlg.h"

#include "DepartmentTree.h"
#include "DirectorySearch.h"
#include "DirectorySearchBox.h"
#include "api/Norvaneapi.h"
#include "chat/QuickChatListWidget.h"
#include "chat/RoomListDlg.h"
#include "common/session/TeamPool.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

DepartmentDlg::DepartmentDlg(QWidget* parent)
    : QWidget(parent)
    , api_(std::make_unique<Norvaneapi>(nullptr))
{
    // Comes first, because the connections and the search box below need the tree and the field it
    // creates.
    BuildForm();
    menu_ = new QMenu(this);
    CreateActions();
    hitList_ = new QuickChatListWidget(this);
    hitList_->hide();
    // The hit list asks for department names through this callback, and the tree answers.
    hitList_->SetDepartmentNamesSource(
        [this](quint64 team, quint64 department) { return GetDepartmentNames(team, department); });

    connect(depTree_, &DepartmentTree::sig_RButtonClicked, this, &DepartmentDlg::OnDepartmentRButtonClick);
    connect(depTree_, &QTreeWidget::itemDoubleClicked, this, &DepartmentDlg::OnItemDoubleClicked);
    connect(depTree_, &DepartmentTree::sig_KeyEnter, this, &DepartmentDlg::OnChattingSelectedUser);
    connect(depTree_, &DepartmentTree::sig_DropFile, this, &DepartmentDlg::OnDropFile);
    connect(depTree_, &DepartmentTree::sig_FavoritesEditEnded, this, &DepartmentDlg::OnFavoritesChanged);
    // The search box gets plain pointers to the widgets and to the API object, which stay owned by
    // this window.
    searchBox_ = std::make_unique<DirectorySearchBox>(searchEdit_, searchWidget_, depTree_, hitList_, api_.get());
    connect(searchBox_.get(), &DirectorySearchBox::sig_Revealed, this, [this] {
        emit sig_AnalyticsEvent(QStringLiteral("05_Search"), QStringLiteral("0501_Search"),
                                QStringLiteral("050101_Colleagues"));
    });
    // The schedule only says when a save is due; the saving itself is done here.
    connect(&saveSchedule_, &FavoritesSaveSchedule::sig_SaveDue, this, [this] { SaveFavorites(false); });
    searchWidget_->installEventFilter(this);
}

// The API object goes first, so no answer reaches a half-destroyed window.
DepartmentDlg::~DepartmentDlg()
{
    api_.reset();
}

void DepartmentDlg::BuildForm()
{
    setObjectName(QStringLiteral("DepartmentDlg"));
    resize(279, 338);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    searchWidget_ = new QWidget(this);
    searchWidget_->setObjectName(QStringLiteral("searchWidget_"));
    searchWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // With margins of 10 above and 15 below, the fixed 55 pixels leave 30 for the field.
    searchWidget_->setFixedHeight(55);
    horizontalLayout = new QHBoxLayout(searchWidget_);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(10, 10, 10, 15);
    searchEdit_ = new QLineEdit(searchWidget_);
    searchEdit_->setObjectName(QStringLiteral("searchEdit_"));
    searchEdit_->setMinimumSize(0, 0);
    searchEdit_->setFocusPolicy(Qt::StrongFocus);
    searchEdit_->setFrame(false);
    SetWidgetFont(searchEdit_, 9, false, true);
    SetLineEditStyle(searchEdit_, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    horizontalLayout->addWidget(searchEdit_);
    verticalLayout->addWidget(searchWidget_);

    depTree_ = new DepartmentTree(this);
    depTree_->setObjectName(QStringLiteral("depTree_"));
    depTree_->headerItem()->setText(0, QStringLiteral("1"));
    depTree_->setHeaderHidden(true);
    depTree_->setFrameShape(QFrame::NoFrame);
    depTree_->setFrameShadow(QFrame::Plain);
    // No click or key opens an editor by itself; a row's text is edited only when code starts it.
    depTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    depTree_->setProperty("showDropIndicator", false);
    // Holds until the first ReloadTeams, which switches to extended selection.
    depTree_->setSelectionMode(QAbstractItemView::MultiSelection);
    depTree_->setIconSize(QSize(18, 18));
    depTree_->EnableDragDrop();
    verticalLayout->addWidget(depTree_);
}

void DepartmentDlg::CreateActions()
{
    // A shortcut works only once its action belongs to a widget. onWindow adds the action to this
    // window, so F2, Delete and the two call keys work without a menu being opened; the other
    // actions have no key.
    const auto make = [this](const char* text, void (DepartmentDlg::*slot)(), const QKeySequence& key, bool onWindow) {
        auto* action = new QAction(tr(text), this);
        if (!key.isEmpty())
            action->setShortcut(key);
        if (onWindow)
            addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    profileAction_ = make("UserProfile", &DepartmentDlg::OnProfileAction, {}, false);
    chattingAction_ = make("Chatting", &DepartmentDlg::OnChattingSelectedUser, {}, false);
    personalFeedAction_ = make("PersonalFeedPage", &DepartmentDlg::OnPersonalFeedPageAction, {}, false);
    teamPageAction_ = make("TeamPage", &DepartmentDlg::OnTeamPageAction, {}, false);
    addFavoritesAction_ = make("Add favorites", &DepartmentDlg::OnAddFavoritesAction, {}, false);
    addGroupAction_ = make("Add group", &DepartmentDlg::OnAddFavoritesGroupAction, {}, false);
    renameGroupAction_ = make("Rename group", &DepartmentDlg::OnRenameFavoritesAction, QKeySequence(Qt::Key_F2), true);
    deleteAction_ = make("Delete", &DepartmentDlg::OnDelFavoritesAction, QKeySequence(Qt::Key_Delete), true);
    callHotlineAction_ =
        make("Call Hotline", &DepartmentDlg::OnCallHotlineAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), true);
    callMobileAction_ =
        make("Call Mobile", &DepartmentDlg::OnCallMobileAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), true);
    callMenu_ = new QMenu(tr("Call Phone"), this);
}

void DepartmentDlg::SetRoomList(RoomListDlg* roomList)
{
    roomList_ = roomList;
}

void DepartmentDlg::ReloadTeams()
{
    // The hits are rows of the tree about to be rebuilt.
    HideHitList();
    depTree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QVector<team_info> teams;
    TeamPool::GetInstance()->GetTeamList(teams);
    // Comes before LoadFavorites, so the favorites are loaded into the new tree and not into the
    // one being replaced.
    depTree_->SetTeams(teams);
    LoadFavorites();
}

void DepartmentDlg::ClearTree()
{
    HideHitList();
    depTree_->ClearTree();
}

void DepartmentDlg::FocusSearch(bool clear)
{
    // Without clear the old text stays but is selected, so the next typed character replaces it.
    if (clear)
        searchEdit_->clear();
    searchEdit_->setFocus(Qt::OtherFocusReason);
    searchEdit_->selectAll();
}

bool DepartmentDlg::IsSearchEmpty() const
{
    return searchEdit_->text().isEmpty();
}

void DepartmentDlg::RepaintTree()
{
    // The rows are painted on the viewport, so that is what has to be updated; the repaint follows
    // from the event loop, not at once.
    depTree_->viewport()->update();
}

void DepartmentDlg::GetFavoritesList(QVector<TreeItemData>& records) const
{
    depTree_->CollectLeafItemData(depTree_->GetFavoritesRoot(), records);
}

QString DepartmentDlg::GetDepartmentPath(quint64 team, quint64 department) const
{
    return depTree_->GetDepartmentPath(team, department, QStringLiteral(" > "));
}

QStringList DepartmentDlg::GetDepartmentNames(quint64 team, quint64 department) const
{
    return depTree_->GetDepartmentNames(team, department);
}

void DepartmentDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the hits and empties the field for a new search. There is no return, so the
    // event still reaches the base class below.
    if (event->key() == Qt::Key_Escape && hitList_->isVisible()) {
        HideHitList();
        searchEdit_->clear();
        searchEdit_->setFocus(Qt::OtherFocusReason);
        searchEdit_->selectAll();
    }
    // The menu key does what a right click does, but only with a single row selected. Otherwise
    // nothing opens, though the key is still consumed.
    if (event->key() == Qt::Key_Menu) {
        if (QTreeWidgetItem* row = SingleSelectedRow()) {
            const QRect rect = depTree_->visualItemRect(row);
            // A point 25 pixels into the row at half its height: a row with top 40 and height 20
            // gives y = 50. It is in viewport coordinates, hence the mapping to the screen below.
            const QPoint at(rect.left() + 25, rect.top() + rect.height() / 2);
            OnDepartmentRButtonClick(depTree_->viewport()->mapToGlobal(at), row);
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void DepartmentDlg::resizeEvent(QResizeEvent* event)
{
    // The hit list is not part of the window's layout and would not follow the new size, so it is
    // closed.
    if (hitList_->isVisible())
        hitList_->hide();
    QWidget::resizeEvent(event);
}

void DepartmentDlg::closeEvent(QCloseEvent* event)
{
    depTree_->close();
    QWidget::closeEvent(event);
}

void DepartmentDlg::hideEvent(QHideEvent* event)
{
    // A child hidden only along with its parent would reappear with it; hidden explicitly, the
    // list stays closed when the window is shown again.
    hitList_->hide();
    QWidget::hideEvent(event);
}
