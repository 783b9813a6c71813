#include "RoomListDlg.h"

#include "ChattingDlg.h"
#include "RoomListModel.h"
#include "RoomListView.h"
#include "RoomMaxUserCount.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"
#include "settings/AlertSettingCache.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

int RoomNameUserCount = 10;

RoomListDlg::RoomListDlg(QWidget* parent)
    : QWidget(parent)
{
    SetUpForm();
    SetUpMenu();
    connect(SessionStore::GetInstance(), &SessionStore::sig_ProfileChanged, this, &RoomListDlg::OnProfileChanged);
}

RoomListDlg::~RoomListDlg()
{
    // The windows have no parent; they must not report back to a list that is gone.
    for (ChattingDlg* window : qAsConst(chattingDlgs_))
        disconnect(window, &QObject::destroyed, this, nullptr);
}

void RoomListDlg::SetUpForm()
{
    setObjectName(QStringLiteral("RoomListDlg"));
    resize(300, 338);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    searchWidget_ = new QWidget(this);
    searchWidget_->setObjectName(QStringLiteral("searchWidget_"));
    searchWidget_->setFixedHeight(50);
    searchWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* bar = new QHBoxLayout(searchWidget_);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(6);
    bar->setContentsMargins(10, 10, 10, 10);
    searchEdit_ = new QLineEdit(searchWidget_);
    searchEdit_->setObjectName(QStringLiteral("searchEdit_"));
    searchEdit_->setFrame(false);
    searchEdit_->setFocusPolicy(Qt::StrongFocus);
    bar->addWidget(searchEdit_);
    layout->addWidget(searchWidget_);

    roomList_ = new RoomListView(this);
    roomList_->setObjectName(QStringLiteral("roomList_"));
    roomList_->setFocusPolicy(Qt::WheelFocus);
    roomList_->setFrameShape(QFrame::NoFrame);
    roomList_->setFrameShadow(QFrame::Plain);
    roomList_->setSelectionMode(QAbstractItemView::SingleSelection);
    roomList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    roomList_->setIconSize(QSize(32, 32));
    roomList_->setAcceptDrops(true);
    roomList_->setDropIndicatorShown(true);
    roomList_->setDragDropMode(QAbstractItemView::DropOnly);
    layout->addWidget(roomList_);
    connect(roomList_, &QAbstractItemView::doubleClicked, this, &RoomListDlg::OnRoomListDoubleClick);
    connect(roomList_, &RoomListView::sig_RButtonClicked, this, &RoomListDlg::OnRButtonClicked);
    connect(roomList_, &RoomListView::sig_ScrollVisibleUser, this, &RoomListDlg::OnScrollVisibleUser);
    connect(roomList_, &RoomListView::sig_DropFile, this, &RoomListDlg::OnDropFile);

    clearPicture_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close_circle.png"), 0, 0, 0, 0);
    searchIcon_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_search.png"), 0, 0, 0, 0);

    searchList_ = new RoomListView(this);
    searchList_->setObjectName(QStringLiteral("searchList_"));
    searchList_->installEventFilter(this);
    searchList_->hide();
    searchList_->SetSearchList(true);
    searchList_->setIconSize(QSize(32, 32));
    searchList_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(searchList_, &QAbstractItemView::doubleClicked, this, &RoomListDlg::OnSearchItemSelected);
    connect(searchList_, &RoomListView::sig_ScrollVisibleUser, this, &RoomListDlg::OnSearchScrollVisibleUser);

    searchWidget_->installEventFilter(this);
    searchEdit_->installEventFilter(this);
    SetWidgetFont(searchEdit_, 9, false, true);
    SetLineEditStyle(searchEdit_, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    connect(searchEdit_, &QLineEdit::textChanged, this, &RoomListDlg::OnTextChanged);
}

RoomListModel* RoomListDlg::GetRoomListModel() const
{
    return roomList_->GetModel();
}

void RoomListDlg::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        firstShow_ = false;
        const UserConfig* account = GetUserConfig();
        SetShowExitRoom(account && account->GetShowExitRoom());
        if (!api_.get_config_edge(get_config_edge_Arg(), this,
                                  reinterpret_cast<void*>(&RoomListDlg::_get_config_edge_finished_callback)))
            RequestRoomList();
    }
    QWidget::showEvent(event);
}

void RoomListDlg::_get_config_edge_finished_callback(void* context, get_config_edge_Ret* ret)
{
    auto* self = static_cast<RoomListDlg*>(context);
    if (ret->code == 0) {
        RoomMaxUserCount = ret->room_max_usercount;
        RoomNameUserCount = ret->room_name_usercount;
        self->GetRoomListModel()->ForgetTitles();
    }
    self->RequestRoomList();
}

void RoomListDlg::RequestRoomList()
{
    WriteLog(2, QStringLiteral("RoomListDlg::RequestRoomList"), "start");
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SetHeadUnreadMessageCount(0);
    // Rooms that events list from now on are kept when this request's answer replaces the list.
    listedSinceRequest_.clear();
    roomList_->setUpdatesEnabled(false);
    get_rooms_Arg arg;
    arg.team = 0;
    arg.type = 2;
    if (!api_.get_rooms(arg, this, reinterpret_cast<void*>(&RoomListDlg::_get_rooms_finished_callback)))
        roomList_->setUpdatesEnabled(true);
}

void RoomListDlg::_get_rooms_finished_callback(void* context, get_rooms_Ret* ret)
{
    auto* self = static_cast<RoomListDlg*>(context);
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("RoomListDlg::_get_rooms_finished_callback"), "result[%d]", ret->code);
        self->roomList_->setUpdatesEnabled(true);
        return;
    }
    self->ApplyRoomList(ret->rooms);
}

void RoomListDlg::ApplyRoomList(const QVector<room_info>& rooms)
{
    RoomListModel* model = GetRoomListModel();
    // An answer may have left the service before an event listed a room: that room stays.
    QVector<RoomInfo> listedMeanwhile;
    for (quint64 index : qAsConst(listedSinceRequest_)) {
        const bool inReply =
            std::any_of(rooms.cbegin(), rooms.cend(), [index](const room_info& reply) { return reply.room == index; });
        if (const RoomInfo* listed = GetRoomInfo(index); listed && !inReply)
            listedMeanwhile.append(*listed);
    }
    listedSinceRequest_.clear();
    model->Clear();
    for (const room_info& reply : rooms) {
        RoomInfo room(reply);
        model->AddRoom(room);
        AlertSettingCache::GetInstance()->SetRoomAlert(room.room, room.alert);
        UpdateOpenChatWindow(room, false);
    }
    for (const RoomInfo& room : qAsConst(listedMeanwhile))
        model->AddRoom(room);
    roomList_->setUpdatesEnabled(true);
    if (model->rowCount() == 0)
        return;
    model->SortRooms();
    PublishUnreadTotal();
    // The open windows catch up on what they missed; a window of a team that is gone closes.
    const QList<ChattingDlg*> windows = chattingDlgs_.values();
    for (ChattingDlg* window : windows) {
        if (TeamPool::GetInstance()->FindTeam(window->GetTeamIndex()))
            window->RequestNewerMessages();
        else
            window->close();
    }
}

void RoomListDlg::PublishUnreadTotal()
{
    int total = 0;
    for (const RoomInfo& room : GetRoomListModel()->GetRooms())
        total += room.newcount;
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SetUnreadMessageCount(total);
}

void RoomListDlg::UpdateUnreadCount(quint64 room)
{
    GetRoomListModel()->SortRooms();
    PublishUnreadTotal();
    if (room != 0)
        RedrawRoom(room);
}

void RoomListDlg::hideEvent(QHideEvent* event)
{
    searchList_->hide();
    QWidget::hideEvent(event);
}

void RoomListDlg::closeEvent(QCloseEvent* event)
{
    // The list closes with the session: every window of it goes, hidden ones waiting for sends too.
    const QList<ChattingDlg*> windows = chattingDlgs_.values();
    for (ChattingDlg* window : windows)
        window->CloseForSessionEnd();
    QWidget::closeEvent(event);
}

void RoomListDlg::resizeEvent(QResizeEvent* event)
{
    if (searchList_->isVisible())
        searchList_->hide();
    QWidget::resizeEvent(event);
    emit GetRoomListModel()->layoutChanged();
}
