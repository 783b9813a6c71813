#include "HeadWidget.h"

#include "LogOutReason.h"
#include "MainWindow.h"
#include "ResponseEventThread.h"

#include "TeamLinkMenu.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/widgets/DpiScale.h"

#include "common/widgets/WebView.h"
#include "directory/MyProfileWidget.h"
#include "feed/groups/FeedGroupOrderingDlg.h"
#include "feed/list/MainFeedWidget.h"
#include "search/SearchWidget.h"

#include <QAction>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

HeadWidget* HeadWidget::instance_ = nullptr;

namespace {
std::atomic<int> eventThreadStopMs{HeadWidget::DefaultEventThreadStopMs};

qulonglong AsNumber(const void* pointer)
{
    return qulonglong(quintptr(pointer));
}
} // namespace

HeadWidget* HeadWidget::GetInstance()
{
    if (!instance_)
        instance_ = new HeadWidget;
    return instance_;
}

void HeadWidget::SetEventThreadStopTimeout(int ms)
{
    eventThreadStopMs = ms;
}

HeadWidget::HeadWidget(QWidget* parent)
    : QWidget(parent)
    , buttonWidget_(new QWidget(this))
    , profileWidget_(new MyProfileWidget(buttonWidget_))
    , feedsBaseWidget_(new QWidget(this))
    , feedsBaseWidgetLayout_(new QHBoxLayout(feedsBaseWidget_))
{
    setObjectName(QStringLiteral("HeadWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setFixedHeight(65);
    buttonWidget_->setAttribute(Qt::WA_StyledBackground);
    buttonWidget_->setStyleSheet(QStringLiteral("background: #00A8FF"));
    auto* row = new QHBoxLayout(buttonWidget_);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(9);
    row->setContentsMargins(5, 0, 15, 0);
    profileWidget_->setObjectName(QStringLiteral("profileWidget_"));
    row->addWidget(profileWidget_);
    row->addStretch();
    CreateActions();
    CreateCustomerButtons(row);
    CreateButtons(row);
    CreateMenus();
    layout->addWidget(buttonWidget_);

    feedsBaseWidget_->setObjectName(QStringLiteral("feedsBaseWidget_"));
    feedsBaseWidgetLayout_->setObjectName(QStringLiteral("feedsBaseWidgetLayout"));
    feedsBaseWidgetLayout_->setSpacing(0);
    feedsBaseWidgetLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(feedsBaseWidget_, 1);

    connect(this, &HeadWidget::sig_ProfileChanged, profileWidget_, &MyProfileWidget::OnProfileChanged);
    // The areas announce and hear these through the session store.
    connect(SessionStore::GetInstance(), &SessionStore::sig_ProfileChanged, this, &HeadWidget::sig_ProfileChanged);
    connect(this, &HeadWidget::sig_NoticeCountChanged, SessionStore::GetInstance(),
            &SessionStore::sig_NoticeCountChanged);
    ScaleWidgetTreeByDpi(this);
}

HeadWidget::~HeadWidget()
{
    if (instance_ == this)
        instance_ = nullptr;
    // These windows die after the bar's own part: their destroyed signals must not reach the bar then.
    for (QObject* window : {static_cast<QObject*>(orderingDlg_), static_cast<QObject*>(mainConfigDlg_)})
        if (window)
            window->disconnect(this);
}

bool HeadWidget::Start()
{
    if (feedWidget_)
        return true;
    CreateUserConfig(MainWindow::GetInstance()->GetUserId());

    feedWidget_ = new MainFeedWidget(this);
    feedWidget_->setAttribute(Qt::WA_DeleteOnClose);
    feedsBaseWidgetLayout_->addWidget(feedWidget_);
    feedWidget_->show();
    StartCustomerButtons();

    if (!api_.get_config_event(get_config_event_Arg(), this,
                               reinterpret_cast<void*>(&HeadWidget::OnConfigEventFinished)))
        InitEventThread();
    return true;
}

void HeadWidget::OnConfigEventFinished(void* context, get_config_event_Ret*)
{
    // The library has kept whatever long-poll settings the reply carried; the thread starts either way.
    static_cast<HeadWidget*>(context)->InitEventThread();
}

void HeadWidget::InitEventThread()
{
    const QString tag = QStringLiteral("HeadWidget::InitEventThread");
    WriteLog(1, tag, "start [eventThread_:%llu]", AsNumber(eventThread_));
    if (eventThread_)
        return;
    eventThread_ = new ResponseEventThread;
    eventThread_->start(QThread::InheritPriority);
    WriteLog(1, tag, "finish [eventThread_:%llu]", AsNumber(eventThread_));
}

void HeadWidget::Stop()
{
    if (feedWidget_) {
        feedsBaseWidgetLayout_->removeWidget(feedWidget_);
        feedWidget_->close();
        feedWidget_ = nullptr;
    }
    api_.Clear();
    FinalEventThread();
    // The badges are the member's: the next session starts from none.
    SetUnreadMessageCount(0);
    SetNotifyCount(0);
    SetNoticeCount(0);
    searchTeam_ = 0;
}

void HeadWidget::FinalEventThread()
{
    const QString tag = QStringLiteral("HeadWidget::FinalEventThread");
    WriteLog(1, tag, "start [eventThread_:%llu]", AsNumber(eventThread_));
    if (!eventThread_)
        return;
    ResponseEventThread* thread = eventThread_;
    eventThread_ = nullptr;
    bool ended = thread->isFinished();
    if (ended) {
        delete thread;
    } else {
        // Both connections exist before the flag is set, so the finish cannot be missed; the object
        // is deleted on this thread once its run has returned, during the wait or later.
        const QPointer<ResponseEventThread> alive(thread);
        QEventLoop wait;
        connect(thread, &QThread::finished, this, [thread] { delete thread; });
        connect(thread, &QThread::finished, &wait, &QEventLoop::quit);
        thread->exit(0);
        QTimer::singleShot(eventThreadStopMs.load(), &wait, &QEventLoop::quit);
        if (!thread->isFinished())
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        ended = !alive || alive->isFinished();
    }
    WriteLog(1, tag, "finish [eventThread_:%llu, waited:%s]", AsNumber(eventThread_), ended ? "success" : "fail");
}

quint64 HeadWidget::GetMyUserIndex() const
{
    return profileWidget_->GetUserIndex();
}

void HeadWidget::SetMyUserIndex(quint64 user)
{
    profileWidget_->SetMyUserIndex(user);
}

QString HeadWidget::GetMyName() const
{
    return profileWidget_->GetName();
}

QVector<quint64> HeadWidget::GetMyTeams() const
{
    return profileWidget_->GetMyTeamIndexes();
}

void HeadWidget::RequestMyUser()
{
    profileWidget_->RequestUser();
}

void HeadWidget::SetLogOutEnabled(bool on)
{
    logOutAction_->setEnabled(on);
}

bool HeadWidget::IsLogOutEnabled() const
{
    return logOutAction_->isEnabled();
}

void HeadWidget::CloseChildWindows()
{
    teamLinkMenu_->CloseLinkViews();
    for (QWidget* window : {static_cast<QWidget*>(teamMakeView_), static_cast<QWidget*>(teamInviteView_),
                            static_cast<QWidget*>(versionDlg_.data()), static_cast<QWidget*>(searchWidget_),
                            mainConfigDlg_, static_cast<QWidget*>(orderingDlg_)}) {
        if (window)
            window->close();
    }
    // The member's badge belongs to the session that ends with the windows opened from the bar.
    profileWidget_->Clear();
}

void HeadWidget::OnLogOutAction()
{
    if (GlobalConfig* config = GetGlobalConfig()) {
        config->SetToken(QString());
        config->SetAutoLogin(false);
    }
    MainWindow::GetInstance()->StartLogOut(lr_logout);
}

void HeadWidget::OnQuitAction()
{
    MainWindow::GetInstance()->StartLogOut(lr_quit);
}
