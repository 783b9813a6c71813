/*
 * Builds the chat window, routes its events and keeps the title and input area in step with its
 * copy of the room record. The constructor makes all the widgets before any room is known. The
 * first show event then reads roomInfo_ to choose buttons, title and enabled state, so the record
 * must be set before the window is shown. Later changes arrive through UpdateRoomInfo, which
 * merges them and passes a state change to SetEnable by signal. In a one-to-one room two chained
 * callbacks, each taking the window as context, fetch the partner's profile and then the presence.
 */
#include "ChattingDlg.h"

#include "MsgListItemDelegate.h"
#include "MsgListView.h"
#include "RoomListDlg.h"
#include "RoomListModel.h"
#include "RoomMenuWidget.h"
#include "common/foundation/Log.h"
#include "common/foundation/NotifySound.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/PreViewDlg.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Cuts the button's picture out of one shared image, with y as the top of its 30-pixel strip. The
// callers pass 0, 31 and 62, so the strips start 31 pixels apart, one more than their height. A
// new button needs its own strip at the next such offset.
QSkinButton* TitleButton(QWidget* parent, const char* name, int y)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(30, 30);
    button->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_chat_room.png"), 0, y, 123, 30), false);
    return button;
}

} // namespace

// The order of the calls matters. SetUpForm reads team_ for the editor and creates the widgets
// that SetUpSplitter then moves, and the DPI scaling comes last so that it walks the finished
// tree. The room record is still empty here, so nothing in this constructor may depend on it.
ChattingDlg::ChattingDlg(qulonglong team, QWidget* parent)
    : QDialog(parent)
    , team_(team)
    , waitCursor_(true)
    , defaultPicture_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
    , groupPicture_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile_gruop.png"), 0, 0, 0, 0))
    , teamLabel_(LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_white.png"), 0, 0, 0, 0))
{
    SetUpForm();
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAcceptDrops(true);
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
    SetUpSplitter();
    ScaleWidgetTreeByDpi(this);
}

// QObject deletes the children in its own destructor, when the members of this class are already
// gone. A signal sent by a dying dialog would then run a slot on a half destroyed window, hence
// the disconnects. Both pointers are QPointers, so a dialog deleted earlier reads as null and is
// skipped.
ChattingDlg::~ChattingDlg()
{
    waitCursor_.Restore();
    // The preview and the cloud picker are children and die after this object's members.
    if (preview_)
        disconnect(preview_, nullptr, this, nullptr);
    if (cloudDlg_)
        disconnect(cloudDlg_, nullptr, this, nullptr);
}

// Creates the title bar, message list and input area from top to bottom and connects their
// signals. Each member must be assigned before a later step uses it, as the splitter, the filters
// and SetEnable use these pointers without a null check.
void ChattingDlg::SetUpForm()
{
    setObjectName(QStringLiteral("ChattingDlg"));
    resize(400, 400);
    setMinimumSize(400, 400);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    titleWidget_ = new QWidget(this);
    titleWidget_->setObjectName(QStringLiteral("titleWidget_"));
    titleWidget_->setFixedHeight(60);
    titleWidget_->setMouseTracking(true);
    // Sends the title bar's events through eventFilter, which hands them to FilterTitleBar, so a
    // plain QWidget can be painted and handled here without a subclass.
    titleWidget_->installEventFilter(this);
    auto* titleLayout = new QHBoxLayout(titleWidget_);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleLayout->setSpacing(5);
    titleLayout->setContentsMargins(-1, -1, 10, -1);
    titleLayout->addItem(new QSpacerItem(228, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    searchButton_ = TitleButton(titleWidget_, "searchButton_", 0);
    optionButton_ = TitleButton(titleWidget_, "optionButton_", 31);
    fileViewButton_ = TitleButton(titleWidget_, "fileViewButton_", 62);
    for (QSkinButton* button : {searchButton_, optionButton_, fileViewButton_})
        titleLayout->addWidget(button);
    searchButton_->setToolTip(tr("Search this conversation (F3)"));
    optionButton_->setToolTip(tr("Conversation menu"));
    fileViewButton_->setToolTip(tr("Files of this conversation"));
    searchButton_->setShortcut(Qt::Key_F3);
    connect(searchButton_, &QAbstractButton::clicked, this, &ChattingDlg::OnRoomSearchAction);
    connect(optionButton_, &QAbstractButton::clicked, this, &ChattingDlg::OnMenuButtonClicked);
    connect(fileViewButton_, &QAbstractButton::clicked, this, &ChattingDlg::OnFileViewButtonClicked);
    layout->addWidget(titleWidget_);

    msgListView_ = new MsgListView(this);
    msgListView_->setObjectName(QStringLiteral("msgListView_"));
    msgListView_->setMinimumSize(250, 200);
    msgListView_->setMouseTracking(true);
    msgListView_->setFrameShape(QFrame::NoFrame);
    msgListView_->setFrameShadow(QFrame::Plain);
    msgListView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgListView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgListView_->setSelectionMode(QAbstractItemView::MultiSelection);
    msgListView_->setIconSize(QSize(32, 32));
    msgListView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    msgListView_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(msgListView_, &MsgListView::sig_ScrollEnd, this, &ChattingDlg::OnMsgListViewScrollEnd);
    connect(msgListView_, &MsgListView::sig_VerticalScrollTop, this, &ChattingDlg::OnPrevMsgListClicked);
    connect(msgListView_, &MsgListView::sig_SendFailMsgClicked, this, &ChattingDlg::OnSendFailMsgClicked);
    connect(msgListView_, &MsgListView::sig_FileUploadCancel, this, &ChattingDlg::OnFileUploadCancel);
    // The delegate is given the address of the window's own state, not a copy, so the counts and
    // the cancel flag it draws from are the ones the running upload changes.
    msgListView_->GetDelegate()->SetUploadState(&uploadState_);
    layout->addWidget(msgListView_);

    inputWidget_ = new QWidget(this);
    inputWidget_->setObjectName(QStringLiteral("inputWidget_"));
    inputWidget_->installEventFilter(this);
    auto* inputLayout = new QVBoxLayout(inputWidget_);
    inputLayout->setObjectName(QStringLiteral("verticalLayout"));
    inputLayout->setSpacing(0);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    editWidget_ = new QWidget(inputWidget_);
    editWidget_->setObjectName(QStringLiteral("editWidget_"));
    auto* editLayout = new QHBoxLayout(editWidget_);
    editLayout->setObjectName(QStringLiteral("horizontalLayout"));
    editLayout->setSpacing(0);
    editLayout->setContentsMargins(0, 0, 0, 0);
    inputText_ = new ContentsEdit(editWidget_);
    inputText_->setObjectName(QStringLiteral("inputText_"));
    inputText_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    inputText_->setFrameShape(QFrame::NoFrame);
    inputText_->setFrameShadow(QFrame::Plain);
    inputText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputText_->document()->setDocumentMargin(10);
    QFont editorFont = inputText_->font();
    editorFont.setPointSize(10);
    inputText_->setFont(editorFont);
    // Pasted or dropped formatted text is taken as plain text, and the next call turns off
    // automatic lists.
    inputText_->setAcceptRichText(false);
    inputText_->setAutoFormatting(QTextEdit::AutoNone);
    // Post references of the room's team only; a pasted picture comes back as an attachment, and
    // the pickers may reach beyond the editor.
    inputText_->teamIndex_ = team_;
    inputText_->tagKinds_ = ContentsEdit::PostTagBit;
    inputText_->richMode_ = false;
    inputText_->SetPopupParent(this);
    // The editor needs two filters. Key presses arrive at the QTextEdit itself, while its paint
    // events go to the viewport, and eventFilter tests for each of them separately.
    inputText_->installEventFilter(this);
    inputText_->viewport()->installEventFilter(this);
    ApplyScrollBarStyle(inputText_);
    connect(inputText_, &ContentsEdit::sig_EscapeKey, this, &ChattingDlg::reject);
    connect(inputText_, &ContentsEdit::sig_AttachImage, this, &ChattingDlg::OnAttachImage);
    editLayout->addWidget(inputText_);

    sendWidget_ = new QWidget(editWidget_);
    sendWidget_->setObjectName(QStringLiteral("sendWidget_"));
    auto* sendLayout = new QVBoxLayout(sendWidget_);
    sendLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    sendLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    sendButton_ = new QSkinButton(sendWidget_);
    sendButton_->setObjectName(QStringLiteral("sendButton_"));
    sendButton_->setFixedSize(80, 60);
    sendButton_->setText(tr("Send"));
    // With the editor as focus proxy, a click on Send leaves the keyboard in the editor and the
    // member can go on typing.
    sendButton_->setFocusProxy(inputText_);
    sendButton_->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_okay.png"), 0, 0, 0, 0), false);
    QFont sendFont = sendButton_->font();
    sendFont.setPointSize(10);
    sendFont.setWeight(75);
    sendButton_->setFont(sendFont);
    sendLayout->addWidget(sendButton_);
    editLayout->addWidget(sendWidget_);
    inputLayout->addWidget(editWidget_);
    connect(sendButton_, &QAbstractButton::clicked, this, &ChattingDlg::OnSendButtonClicked);
    // The Return key, the button and Alt+S all end in the same slot, so a change to how text is
    // sent belongs there and not in the key handling.
    connect(this, &ChattingDlg::sig_ReturnKeyPressed, this, &ChattingDlg::OnSendButtonClicked);
    auto* altS = new QAction(this);
    altS->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    // Limits Alt+S to the time when this window or one of its child widgets has the focus.
    altS->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(altS, &QAction::triggered, this, &ChattingDlg::OnSendButtonClicked);
    addAction(altS);

    attachButtonWidget_ = new QWidget(inputWidget_);
    attachButtonWidget_->setObjectName(QStringLiteral("attachButtonWidget_"));
    attachButtonWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    attachButtonWidget_->setFixedHeight(50);
    attachButtonWidget_->installEventFilter(this);
    auto* attachLayout = new QHBoxLayout(attachButtonWidget_);
    attachLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    attachLayout->setSpacing(6);
    attachLayout->setContentsMargins(8, 0, 15, 0);
    // Adds the button to the row through attachButtonWidget_->layout(), so the layout has to be
    // installed on the widget before the first call. The y offsets 0, 35 and 70 step over strips
    // 34 pixels high with one pixel between them.
    const auto attachButton = [this](const char* name, int y, const QString& tip) {
        auto* button = new QSkinButton(attachButtonWidget_);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(34, 34);
        button->setToolTip(tip);
        button->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_file_capture.png"), 0, y, 139, 34), false);
        attachButtonWidget_->layout()->addWidget(button);
        return button;
    };
    fileButton_ = attachButton("fileButton_", 0, tr("File attach button"));
    cloudButton_ = attachButton("cloudButton_", 35, tr("Attach From Cloud"));
    captureButton_ = attachButton("captureButton_", 70, tr("Screen Capture button"));
    connect(fileButton_, &QAbstractButton::clicked, this, &ChattingDlg::OnFileButtonClicked);
    connect(cloudButton_, &QAbstractButton::clicked, this, &ChattingDlg::OnCloudButtonClicked);
    connect(captureButton_, &QAbstractButton::clicked, this, &ChattingDlg::OnCaptureButtonClicked);
    // The stretch goes in after the three attach buttons and before the emoji button, which keeps
    // the former at the left edge and pushes the latter to the right.
    attachLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    emojiButton_ = new QSkinButton(attachButtonWidget_);
    emojiButton_->setObjectName(QStringLiteral("emojiButton_"));
    emojiButton_->setFixedSize(16, 16);
    emojiButton_->setToolTip(tr("Emoticons"));
    emojiButton_->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_emoticon.png"), 0, 0, 0, 0), true);
    attachLayout->addWidget(emojiButton_);
    connect(emojiButton_, &QAbstractButton::clicked, this, &ChattingDlg::OnEmojiPeek);
    inputLayout->addWidget(attachButtonWidget_);
    layout->addWidget(inputWidget_);

    connect(this, &ChattingDlg::sig_ApplyEnable, this, &ChattingDlg::SetEnable);
    failMenu_ = new QMenu(this);
    resendAction_ = failMenu_->addAction(tr("ReSendFailMsg"));
    removeAction_ = failMenu_->addAction(tr("RemoveFailMsg"));
    connect(resendAction_, &QAction::triggered, this, &ChattingDlg::OnFailMsgResendAction);
    connect(removeAction_, &QAction::triggered, this, &ChattingDlg::OnRemoveFailMsgAction);
    CreateActions();
}

// Puts the message list and the input area into a vertical splitter so that the member can drag
// the border between them. The title bar stays in the outer layout and keeps its fixed height.
// Must run after SetUpForm, which creates both widgets and the layout.
void ChattingDlg::SetUpSplitter()
{
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setHandleWidth(ScaleByDpi(3));
    splitter_->setStyleSheet(
        QStringLiteral("QSplitter::handle{ background-color: white; border: 1px solid #DBDBDB; "
                       "width: 5px; }QSplitter::handle { image: url(:/Norvane/image/divider_w.png); }"));
    // Taking a widget out of the layout does not change its parent; the splitter's addWidget does
    // that. Without the removal the outer layout would still hold items for widgets that now
    // belong to the splitter.
    layout()->removeWidget(msgListView_);
    layout()->removeWidget(inputWidget_);
    splitter_->addWidget(msgListView_);
    splitter_->addWidget(inputWidget_);
    // Neither part can be dragged down to nothing, so the editor and the messages both stay
    // reachable.
    splitter_->setCollapsible(0, false);
    splitter_->setCollapsible(1, false);
    layout()->addWidget(splitter_);
    splitter_->show();
}

// The first-show work runs once per window. Hiding and showing it again does not fetch the first
// page again or move the window.
void ChattingDlg::showEvent(QShowEvent* event)
{
    // Opened again while it waited to close: the member is back, the window stays.
    CancelCloseWait();
    if (firstShow_) {
        OnFirstShow();
        firstShow_ = false;
    }
    QDialog::showEvent(event);
}

void ChattingDlg::OnFirstShow()
{
    // A left room offers only its shared files.
    optionButton_->setVisible(roomInfo_.state == 1);
    fileViewButton_->setVisible(roomInfo_.state != 1);
    RequestFirstPage();
    InitWindowState();
    // A duration of 0 keeps the taskbar alert going until the window is activated; it has no
    // effect when the window is already active.
    QApplication::alert(this, 0);
}

// Sets up what depends on the room record and the user's settings: title, enabled state, position,
// sound, partner data and the split. It runs from the first show, since the constructor has no
// record to read.
void ChattingDlg::InitWindowState()
{
    UpdateTitle();
    // The partner is looked up only in a one-to-one room with exactly one listed user, and may be
    // null when the pool does not know that user. A null partner does not block input: state 1
    // with no partner found enables it, while state 1 with a partner whose status is "block"
    // disables it.
    const user_info* partner = roomInfo_.roomtype == 1 && roomInfo_.users.size() == 1
                                   ? TeamPool::GetInstance()->FindUser(team_, Partner())
                                   : nullptr;
    SetEnable(roomInfo_.state == 1 && !(partner && partner->status == QLatin1String("block")));
    const UserConfig* account = GetUserConfig();
    // Three cases follow. A kept layout with saved geometry is restored; a kept layout with
    // nothing saved leaves the position to the window system; without an account, or with the
    // layout not kept, the window is centred on the primary screen.
    const QByteArray geometry =
        account && account->GetMaintainLayout() ? account->GetChattingDlgGeometry() : QByteArray();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    } else if (!account || !account->GetMaintainLayout()) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Subtracting the window's own centre turns the screen's centre into a top-left position.
        // For a 400 by 400 window on a 1920 by 1080 screen at the origin, (959, 539) minus (199,
        // 199) gives (760, 340).
        move(screen.center() - rect().center());
    }
    if (account && account->GetMessageSoundOn())
        PlayNotifySound(1);
    if (roomInfo_.roomtype == 1 && roomInfo_.users.size() == 1) {
        get_user_team_Arg arg;
        arg.team = team_;
        arg.user = Partner();
        // The cast to void* hides the callback's type from the compiler, so its signature must be
        // kept matching the request by hand. The window itself is the context that the callback
        // casts back.
        api_.get_user_team(arg, this, reinterpret_cast<void*>(&ChattingDlg::_get_user_team_finished_callback_init));
    }
    // Done after the geometry is restored, because height() is read here. A window 600 high asks
    // for 520 for the messages and 80 for the input area, which the splitter then adjusts to its
    // handle and the minimum sizes.
    splitter_->setSizes({height() - 80, 80});
    if (ShellServices* shell = ShellServices::GetInstance()) {
        const QVariantMap values{{QStringLiteral("cd1"), QVariant::fromValue<qulonglong>(team_)}};
        if (roomInfo_.roomtype == 1)
            shell->SendAnalyticsScreen(QStringLiteral("Private_Conversations"), values);
        else if (roomInfo_.roomtype == 2)
            shell->SendAnalyticsScreen(QStringLiteral("Group_Conversations"), values);
    }
}

// The window title carries the team name and the list's title does not: room "Lunch" in team
// "Sales" gives "Lunch [Sales]" and "Lunch". With no team name known, both are the same.
void ChattingDlg::UpdateTitle()
{
    const QString title = RoomListDlg::MakeRoomTitle(team_, roomInfo_.name, roomInfo_.users);
    const QString teamName = TeamPool::GetInstance()->GetTeamName(team_);
    // The two-argument arg() fills both places in one pass, so a room name that itself contains
    // "%1" is left as it is.
    windowTitleText_ = teamName.isEmpty() ? title : QStringLiteral("%0 [%1]").arg(title, teamName);
    setWindowTitle(windowTitleText_);
    msgListView_->SetTitle(title);
}

// A record with room 0 is ignored and keeps its mask. Otherwise the masked fields are merged and
// the caller's mask is cleared, which is why the record is taken by reference: the same changes
// are not applied again on the next call.
void ChattingDlg::UpdateRoomInfo(RoomInfo& room)
{
    if (room.room == 0)
        return;
    const int mask = room.updateMask;
    // The file of the last message is the list's business, not the window's.
    RoomInfo copy = room;
    // The merge works on a copy without the content bit, and the content text alone is then taken
    // over by hand. The original mask is kept in a local because both later tests still need it.
    copy.updateMask = mask & ~UpdateContent;
    RoomListModel::MergeRoomInfo(copy, roomInfo_);
    if (mask & UpdateContent)
        roomInfo_.content = room.content;
    // Sent after the merge, since the value comes from the window's own record and must be the new
    // state.
    if (mask & UpdateState)
        emit sig_ApplyEnable(roomInfo_.state == 1);
    room.updateMask = 0;
    UpdateTitle();
}

void ChattingDlg::Refresh()
{
    // Names may have arrived since the title was made (a window opened before the directory).
    UpdateTitle();
    update();
    titleWidget_->update();
    msgListView_->RestartImageTimer();
}

// A repaint alone would draw the rows at their old sizes; doItemsLayout makes the view lay them
// out again first.
void ChattingDlg::RedrawListView()
{
    msgListView_->doItemsLayout();
    msgListView_->viewport()->update();
}

// Switches everything that writes to the room, and the leave action with it. exitAction_ must
// exist by the first call. The text colour is set for all palette groups, so the grey (173, 173,
// 173) or white chosen here also holds while the button is disabled.
void ChattingDlg::SetEnable(bool val)
{
    inputText_->setEnabled(val);
    sendButton_->setEnabled(val);
    attachButtonWidget_->setEnabled(val);
    exitAction_->setEnabled(val);
    QPalette palette = sendButton_->palette();
    palette.setColor(QPalette::ButtonText, val ? QColor(Qt::white) : QColor(173, 173, 173));
    sendButton_->setPalette(palette);
    inputText_->viewport()->update();
    inputWidget_->update();
}

bool ChattingDlg::IsEmojiPickerVisible() const
{
    return emojiPicker_ && emojiPicker_->isVisible();
}

// Replaces the files of an earlier call; it does not add to them.
void ChattingDlg::SetPendingFiles(const QList<QUrl>& files)
{
    pendingDropFiles_ = files;
}

void ChattingDlg::SetPendingText(const QString& text)
{
    pendingText_ = text;
}

// Works as a toggle. The picker deletes itself on close and the QPointer then becomes null, so the
// next click makes a new one.
void ChattingDlg::OnEmojiPeek()
{
    if (emojiPicker_) {
        emojiPicker_->close();
        return;
    }
    emojiPicker_ = new EmojiPeekWidget(this);
    emojiPicker_->setAttribute(Qt::WA_DeleteOnClose);
    emojiPicker_->setWindowFlags(Qt::Popup);
    connect(emojiPicker_, &EmojiPeekWidget::sig_InsertEmoji, this, &ChattingDlg::OnEmojiPicked);
    const QPoint below = emojiButton_->mapToGlobal(QPoint(0, 0));
    emojiPicker_->adjustSize();
    // Places the picker above the button with their right edges in line, which needs its final
    // size, hence adjustSize first. With the button 16 wide at (500, 600) and a picker of 300 by
    // 200, the picker goes to (216, 400) and ends at x 516 and y 600.
    emojiPicker_->move(below - QPoint(emojiPicker_->width() - emojiButton_->width(), emojiPicker_->height()));
    emojiPicker_->show();
}

void ChattingDlg::OnEmojiPicked(uint code)
{
    inputText_->OnInsertEmoji(code);
    // The picker holds the keyboard while it is up: what the member types next belongs in the editor.
    if (emojiPicker_)
        emojiPicker_->close();
    inputText_->setFocus(Qt::OtherFocusReason);
}

// When the window is activated, it places the focus and asks for the read counts if messages came
// in meanwhile. The event still goes on to QDialog, which has its own work to do on activation.
bool ChattingDlg::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // While a modal dialog is up, the focus goes to the message list, so the editor does not
        // hold the keyboard behind the dialog.
        if (QApplication::activeModalWidget()) {
            inputText_->clearFocus();
            msgListView_->setFocus(Qt::OtherFocusReason);
        } else {
            inputText_->setFocus(Qt::OtherFocusReason);
        }
        // Either sign of unread messages is enough. With readPending_ false and newcount 3, the
        // mismatch is logged and the counts are requested all the same.
        if (readPending_ || roomInfo_.newcount > 0) {
            if (!readPending_)
                WriteLog(1, QStringLiteral("ChattingDlg::event"), "IsNeedReadConfirm not matched! newcount[%d]",
                         roomInfo_.newcount);
            RequestReadCounts();
            readPending_ = false;
        }
    }
    return QDialog::event(event);
}

// Returning true consumes the event, so the watched widget does not see it; the helpers' results
// are passed on for that reason.
bool ChattingDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == titleWidget_)
        return FilterTitleBar(event);
    if (watched == inputText_ && event->type() == QEvent::KeyPress)
        return HandleEditorKey(static_cast<QKeyEvent*>(event));
    // The event type has to be tested first. inputWidget_ gets this filter before the editor is
    // created, and the child events it receives meanwhile would otherwise reach
    // inputText_->viewport() with a null editor.
    if (event->type() == QEvent::Paint &&
        (watched == inputText_->viewport() || watched == inputWidget_ || watched == attachButtonWidget_))
        return PaintInputArea(watched);
    return QDialog::eventFilter(watched, event);
}

// Decides which keys send the message; true means the editor does not get the key. Plain Return
// sends. Return with a modifier other than Ctrl, such as Shift, yields false and is left to the
// editor.
bool ChattingDlg::HandleEditorKey(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Return) {
        if (ctrl) {
            // sendEvent runs the event filters too, so this plain Return comes back into this
            // method without a modifier and takes the sending branch below. The inner call is
            // finished before this one returns.
            QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(inputText_, &plain);
            return true;
        }
        if (event->modifiers() != Qt::NoModifier)
            return false;
        emit sig_ReturnKeyPressed();
        return true;
    }
    // Key_Enter is the key of the number pad. Qt marks such presses with KeypadModifier, so a test
    // for no modifiers, as made for Return, would fail here.
    if (event->key() == Qt::Key_Enter) {
        if (ctrl) {
            QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(inputText_, &plain);
        } else {
            emit sig_ReturnKeyPressed();
        }
        return true;
    }
    return false;
}

// Stores the partner's fresh record and then asks for the presence. A failed answer leaves the
// pooled record as it was and skips the presence request. The team number is taken from the
// request's arguments, and the team name is filled in only when the pool knows the team.
void ChattingDlg::_get_user_team_finished_callback_init(void* context, get_user_team_Ret* ret)
{
    if (ret->code != 0)
        return;
    auto* self = static_cast<ChattingDlg*>(context);
    user_info user = ret->user;
    user.team = ret->arg.team;
    if (const team_info* team = TeamPool::GetInstance()->FindTeam(ret->arg.team))
        user.team_name = team->name;
    TeamPool::GetInstance()->SetUserInfo(user);
    // Sent after the pool is updated, so that a listener reading the pool finds the new record.
    emit SessionStore::GetInstance()->sig_ProfileChanged(user.team, user.index);
    self->titleWidget_->update();
    // The partner's presence, read once now so the title bar shows it up to date.
    get_user_pcstatus_team_Arg presence;
    presence.team = ret->arg.team;
    presence.users = self->roomInfo_.users;
    self->api_.get_user_pcstatus_team(
        presence, self, reinterpret_cast<void*>(&ChattingDlg::_get_user_pcstatus_team_finished_callback_init));
}

// The answer comes later than the request, and the team may have gone from the pool by then; in
// that case it is dropped, as is a failed one.
void ChattingDlg::_get_user_pcstatus_team_finished_callback_init(void* context, get_user_pcstatus_team_Ret* ret)
{
    TeamPool* pool = TeamPool::GetInstance();
    if (ret->code != 0 || !pool->HasTeam(ret->arg.team))
        return;
    pool->SetPresences(ret->arg.team, ret->users,
                       QStringLiteral("ChattingDlg::_get_user_pcstatus_team_finished_callback_init"));
    static_cast<ChattingDlg*>(context)->titleWidget_->update();
    if (ShellServices* shell = ShellServices::GetInstance()) {
        shell->CheckMyPresence(ret->arg.team);
        shell->RepaintUserViews();
    }
}

// Gives the first listed user, or 0 for an empty list. It does not look at the room type, so in a
// group it returns just one of the members; check for a one-to-one room first, as InitWindowState
// does.
quint64 ChattingDlg::Partner() const
{
    return roomInfo_.users.isEmpty() ? 0 : roomInfo_.users.first();
}
