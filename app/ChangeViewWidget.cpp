#include "ChangeViewWidget.h"

#include "HeadWidget.h"
#include "MainWindow.h"

#include "chat/RoomListDlg.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/TabCountButton.h"
#include "directory/DepartmentDlg.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWindow>

#include <atomic>

namespace {

std::atomic<int> refreshThrottleMs{ChangeViewWidget::DefaultRefreshThrottleMs};

const QString kTabSprite = QStringLiteral(":/Norvane/image/btn_chat_menu.png");

struct RefreshActions
{
    std::function<void()> presencePoll;
    std::function<void()> teamRefresh;
};

RefreshActions& Refresh()
{
    static RefreshActions actions;
    return actions;
}

void PollPresence()
{
    if (Refresh().presencePoll)
        Refresh().presencePoll();
    else
        MainWindow::GetInstance()->RestartPresencePoll();
}

void RefreshTeams()
{
    if (Refresh().teamRefresh)
        Refresh().teamRefresh();
    else
        MainWindow::GetInstance()->OnUpdateTeamAll();
}

} // namespace

void ChangeViewWidget::SetRefreshThrottle(int ms)
{
    refreshThrottleMs = ms;
}

void ChangeViewWidget::SetRefreshActions(std::function<void()> presencePoll, std::function<void()> teamRefresh)
{
    Refresh() = {std::move(presencePoll), std::move(teamRefresh)};
}

ChangeViewWidget::ChangeViewWidget(QWidget* parent)
    : QWidget(parent)
    , buttonGroupWidget_(new QWidget(this))
    , viewButton1_(new QSkinTabButton(buttonGroupWidget_))
    , viewButton2_(new TabCountButton(buttonGroupWidget_))
    , viewBaseWidget_(new QWidget(this))
    , viewBaseWidgetLayout_(new QVBoxLayout(viewBaseWidget_))
    , viewButtonGroup_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("ChangeViewWidget"));
    resize(300, 570);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    buttonGroupWidget_->setObjectName(QStringLiteral("buttonGroupWidget_"));
    buttonGroupWidget_->setFixedHeight(65);
    buttonGroupWidget_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* tabs = new QHBoxLayout(buttonGroupWidget_);
    tabs->setObjectName(QStringLiteral("horizontalLayout_2"));
    tabs->setSpacing(0);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->addWidget(viewButton1_);
    tabs->addWidget(viewButton2_);
    layout->addWidget(buttonGroupWidget_);
    viewBaseWidget_->setObjectName(QStringLiteral("viewBaseWidget_"));
    viewBaseWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    viewBaseWidgetLayout_->setObjectName(QStringLiteral("viewBaseWidgetLayout_"));
    viewBaseWidgetLayout_->setSpacing(0);
    viewBaseWidgetLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewBaseWidget_, 1);

    setMinimumSize(ScaleByDpi(200), ScaleByDpi(200));
    setWindowTitle(tr("ChangeViewCaption"));
    SetUpTabs();
    viewButtonGroup_->addButton(viewButton1_, ColleagueView);
    viewButtonGroup_->addButton(viewButton2_, ConversationView);
    connect(viewButtonGroup_, &QButtonGroup::idClicked, this, &ChangeViewWidget::OnSelectView);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ChangeViewWidget::NoteActivation);

    departmentDlg_ = new DepartmentDlg(viewBaseWidget_);
    roomListDlg_ = new RoomListDlg(viewBaseWidget_);
    for (QWidget* view : {static_cast<QWidget*>(departmentDlg_), static_cast<QWidget*>(roomListDlg_)}) {
        view->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->hide();
    }
    departmentDlg_->SetRoomList(roomListDlg_);
    connect(departmentDlg_, &DepartmentDlg::sig_AnalyticsEvent, this,
            [](const QString& category, const QString& action, const QString& label) {
                MainWindow::GetInstance()->GAnalyticsSendEvent(category, action, label, {});
            });
    connect(departmentDlg_, &DepartmentDlg::sig_ShowProfileDlg, this,
            [](qulonglong team, qulonglong user) { HeadWidget::GetInstance()->ShowProfileDlg(team, user, nullptr); });
    connect(departmentDlg_, &DepartmentDlg::sig_ShowPersonalFeedPage, this,
            [](qulonglong team, qulonglong user) { HeadWidget::GetInstance()->ShowPersonalFeedPage(team, user); });
    connect(departmentDlg_, &DepartmentDlg::sig_ShowTeamFeedPage, this,
            [](qulonglong team) { HeadWidget::GetInstance()->ShowTeamFeedPage(team); });

    AddShortcut(QKeySequence(Qt::CTRL + Qt::Key_F), &ChangeViewWidget::OnFocusDepartmentSearch);
    AddShortcut(QKeySequence(Qt::Key_Tab), &ChangeViewWidget::OnToggleChangeViewTab);
    AddShortcut(QKeySequence(Qt::Key_Escape), &ChangeViewWidget::OnEscapeKeyPressed);
    AddShortcut(QKeySequence(Qt::Key_F5), &ChangeViewWidget::OnF5KeyPressed);
    ApplyMenuStyle(this);
    ScaleWidgetTreeByDpi(this);
}

ChangeViewWidget::~ChangeViewWidget() = default;

void ChangeViewWidget::SetUpTabs()
{
    struct Tab
    {
        QSkinTabButton* button;
        const char* text;
        const char* toolTip;
        int spriteRow;
        int offsetX;
    };
    const Tab specs[] = {
        {viewButton1_, QT_TR_NOOP("Partner"), QT_TR_NOOP("Partner tooltip(viewbutton1)"), 0, -15},
        {viewButton2_, QT_TR_NOOP("Conversation"), QT_TR_NOOP("Conversation tooltip(viewbutton2)"), 25, -35},
    };
    for (const Tab& tab : specs) {
        QSkinTabButton* button = tab.button;
        button->setObjectName(button == viewButton1_ ? QStringLiteral("viewButton1_") : QStringLiteral("viewButton2_"));
        button->setCheckable(true);
        button->setText(tr(tab.text));
        button->setToolTip(tr(tab.toolTip));
        button->SetImages(LoadPixmapRect(kTabSprite, 25, tab.spriteRow, 24, 24),
                          LoadPixmapRect(kTabSprite, 0, tab.spriteRow, 24, 24));
        button->imageWidth = ScaleByDpi(24);
        button->imageHeight = ScaleByDpi(24);
        button->imageOffsetX = ScaleByDpi(tab.offsetX);
        button->showText = true;
        button->backgroundColor = QColor(0, 168, 255);
        button->pointSize = 9;
        button->boldChecked = true;
        button->boldUnchecked = true;
        button->checkedTextColor = Qt::white;
        button->uncheckedTextColor = QColor(128, 212, 255);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    viewButton2_->badgeOffsetX = 0;
    viewButton2_->badgeOffsetY = -9;
}

void ChangeViewWidget::AddShortcut(const QKeySequence& key, void (ChangeViewWidget::*slot)())
{
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
}

DepartmentDlg* ChangeViewWidget::GetDepartmentDlg() const
{
    return departmentDlg_;
}

RoomListDlg* ChangeViewWidget::GetRoomListDlg() const
{
    return roomListDlg_;
}

void ChangeViewWidget::OnSelectView(int buttonId)
{
    QAbstractButton* chosen = viewButtonGroup_->button(buttonId);
    if (!chosen)
        return;
    for (QAbstractButton* button : viewButtonGroup_->buttons()) {
        button->setChecked(false);
        button->update();
    }
    chosen->setChecked(true);
    chosen->update();
    currentView_ = buttonId == ConversationView ? ConversationView : ColleagueView;
    ShowView(currentView_ == ColleagueView ? static_cast<QWidget*>(departmentDlg_) : roomListDlg_.data());
    FocusVisibleSearch(true);
    if (!firstShow_ && StartThrottle(presenceTimer_))
        PollPresence();
}

void ChangeViewWidget::ShowView(QWidget* view)
{
    if (shownView_ && shownView_ != view && viewBaseWidgetLayout_->indexOf(shownView_) >= 0) {
        viewBaseWidgetLayout_->removeWidget(shownView_);
        shownView_->hide();
    }
    if (!view)
        return;
    if (viewBaseWidgetLayout_->indexOf(view) < 0)
        viewBaseWidgetLayout_->insertWidget(0, view);
    shownView_ = view;
    view->show();
}

void ChangeViewWidget::FocusVisibleSearch(bool clear)
{
    if (departmentDlg_ && departmentDlg_->isVisible())
        departmentDlg_->FocusSearch(clear);
    if (roomListDlg_ && roomListDlg_->isVisible())
        roomListDlg_->SetSearchFocus(clear);
}

bool ChangeViewWidget::StartThrottle(int& timer)
{
    if (timer != 0)
        return false;
    timer = startTimer(refreshThrottleMs.load());
    return true;
}

void ChangeViewWidget::OnToggleChangeViewTab()
{
    if (!departmentDlg_ || !roomListDlg_)
        return;
    OnSelectView(departmentDlg_->isVisible() ? ConversationView : ColleagueView);
}

void ChangeViewWidget::OnFocusDepartmentSearch()
{
    FocusVisibleSearch(false);
}

void ChangeViewWidget::OnEscapeKeyPressed()
{
    if (departmentDlg_ && departmentDlg_->isVisible() && !departmentDlg_->IsSearchEmpty()) {
        departmentDlg_->FocusSearch(true);
        return;
    }
    if (roomListDlg_ && roomListDlg_->isVisible() && !roomListDlg_->IsSearchTextEmpty()) {
        roomListDlg_->SetSearchFocus(true);
        return;
    }
    MainWindow* main = MainWindow::GetInstance();
    if (main->IsMagnetAttached(this))
        main->close();
    else
        close();
}

void ChangeViewWidget::OnF5KeyPressed()
{
    if (StartThrottle(presenceTimer_))
        PollPresence();
    if (StartThrottle(teamTimer_))
        RefreshTeams();
}

void ChangeViewWidget::timerEvent(QTimerEvent* event)
{
    for (int* timer : {&presenceTimer_, &teamTimer_}) {
        if (event->timerId() == *timer) {
            killTimer(*timer);
            *timer = 0;
            return;
        }
    }
    QWidget::timerEvent(event);
}

bool ChangeViewWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FocusVisibleSearch(false);
    return QWidget::event(event);
}

// Of the main window and this one, the one activated last while both are shown is in front. Windows
// hidden one after the other at the session's end hand the activation over without changing that.
void ChangeViewWidget::NoteActivation(QWindow* window)
{
    const MainWindow* main = MainWindow::ExistingInstance();
    if (!window || !main || !isVisible() || !main->isVisible())
        return;
    if (window == windowHandle())
        inFront_ = true;
    else if (window == main->windowHandle())
        inFront_ = false;
}

bool ChangeViewWidget::WasLeftInFront() const
{
    const UserConfig* account = GetUserConfig();
    return account && account->GetMaintainLayout() && account->GetChangeViewInFront();
}

void ChangeViewWidget::showEvent(QShowEvent* event)
{
    MainWindow* main = MainWindow::GetInstance();
    if (main->IsAppLocked()) {
        hide();
        return;
    }
    if (firstShow_) {
        if (roomListDlg_)
            roomListDlg_->hide();
        OnSelectView(ColleagueView);
        firstShow_ = false;
    }
    const UserConfig* account = GetUserConfig();
    const QByteArray geometry = account ? account->GetChangeViewGeometry() : QByteArray();
    if (account && account->GetMaintainLayout() && !geometry.isEmpty()) {
        restoreGeometry(geometry);
        const QPoint offset(account->GetChangeViewPosX(), account->GetChangeViewPosY());
        if (!offset.isNull())
            move(main->frameGeometry().topLeft() + offset);
    } else {
        AlignToMainWindow();
    }
    QWidget::showEvent(event);
}

void ChangeViewWidget::AlignToMainWindow()
{
    const MainWindow* main = MainWindow::GetInstance();
    resize(width(), main->geometry().height());
    const QRect frame = main->frameGeometry();
    move(frame.right(), frame.top());
}

void ChangeViewWidget::hideEvent(QHideEvent* event)
{
    UserConfig* account = GetUserConfig();
    if (account && account->GetMaintainLayout()) {
        account->SetChangeViewGeometry(saveGeometry());
        MainWindow* main = MainWindow::GetInstance();
        const QPoint offset = main->IsMagnetAttached(this) ? main->FindMagnetEntry(this) : QPoint();
        account->SetChangeViewPosX(offset.x());
        account->SetChangeViewPosY(offset.y());
        account->SetChangeViewInFront(inFront_);
    }
    QWidget::hideEvent(event);
}

void ChangeViewWidget::RepaintLists()
{
    if (!MainWindow::GetInstance()->IsSessionStarted())
        return;
    if (departmentDlg_)
        departmentDlg_->RepaintTree();
    if (roomListDlg_)
        roomListDlg_->RefreshOpenRooms();
}

void ChangeViewWidget::ForceClose()
{
    forceClose_ = true;
    if (departmentDlg_)
        departmentDlg_->SaveFavorites(true);
    close();
}

void ChangeViewWidget::closeEvent(QCloseEvent* event)
{
    if (forceClose_) {
        for (QWidget* view : {static_cast<QWidget*>(departmentDlg_), static_cast<QWidget*>(roomListDlg_)}) {
            if (view)
                view->close();
        }
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    MainWindow::GetInstance()->UpdateMagnetPositions();
    hide();
}
