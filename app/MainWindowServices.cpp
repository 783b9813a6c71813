// What other windows ask of the main window: the cloud page, the notice count, usage analytics,
// tray balloons, the notification panel and the docking of the session's windows.
#include "MainWindow.h"

#include "ChangeViewWidget.h"
#include "GAnalytics.h"
#include "HeadWidget.h"
#include "TrayManager.h"
#include "WebAddresses.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/MagnetFrame.h"
#include "common/widgets/MainEventFilter.h"
#include "settings/NotifyWidget.h"

#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTimer>

namespace {

bool AnalyticsOn()
{
    const EditionConfig* edition = GetEditionConfig();
    return edition && edition->analyticsEnabled;
}

void LogCustomValues(const QVariantMap& values, const QString& tag)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        WriteLog(2, tag, "customValue [%ls]=[%ls]", qUtf16Printable(it.key()), qUtf16Printable(it.value().toString()));
}

} // namespace

// ---- Cloud page

void MainWindow::OpenCloudWeb(quint64 location)
{
    if (cloudCursor_.IsSet())
        return;
    cloudCursor_.Set();
    cloudLocation_ = location;
    get_sso_token_Arg arg;
    if (!api_.get_sso_token(arg, this, reinterpret_cast<void*>(&MainWindow::_get_sso_token_finished_callback))) {
        get_sso_token_Ret none;
        _get_sso_token_finished_callback(this, &none);
    }
}

void MainWindow::_get_sso_token_finished_callback(void* context, get_sso_token_Ret* ret)
{
    auto* self = static_cast<MainWindow*>(context);
    self->cloudCursor_.Restore();
    const EditionConfig* edition = GetEditionConfig();
    if (!edition)
        return;
    QUrl url = WebAddresses::CloudPage(edition->GetCloudUrl(), self->cloudLocation_);
    if (ret->code == 0 && !ret->sso_token.isEmpty())
        url = WebAddresses::CloudSignOn(edition->GetWebUrl(), ret->sso_token, url);
    WriteLog(2, QStringLiteral("MainWindow::OpenCloudWeb"), "[url:%ls]", qUtf16Printable(WebAddresses::ForLog(url)));
    OpenInBrowserOrTell(self, url);
}

// ---- Notices

void MainWindow::GetNorvaneNotice()
{
    const EditionConfig* edition = GetEditionConfig();
    const UserConfig* account = GetUserConfig();
    if (!edition || !account)
        return;
    const QUrl url = WebAddresses::NoticeCount(edition->GetNoticeUrl(), account->GetNoticeCheckedTime());
    if (!url.isValid())
        return;
    // Answered without holding up the window: the reply, or the time-out, arrives later.
    auto* manager = new QNetworkAccessManager(this);
    QNetworkReply* reply = manager->get(QNetworkRequest(url));
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [reply, manager] {
        const QString tag = QStringLiteral("MainWindow::GetNorvaneNotice");
        manager->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            WriteLog(1, tag, "error (%d)", int(reply->error()));
            return;
        }
        const QByteArray body = reply->readAll();
        if (body.isEmpty()) {
            WriteLog(1, tag, "error Data is empty1");
            return;
        }
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        if (object.isEmpty()) {
            WriteLog(1, tag, "error Data is empty2");
            return;
        }
        HeadWidget::GetInstance()->SetNoticeCount(object.value(QStringLiteral("count")).toInt());
    });
    timer->start(NoticeTimeoutMs);
}

// ---- Analytics (nothing is sent unless the edition switches it on)

void MainWindow::GAnalyticsInitialize()
{
    if (!AnalyticsOn())
        return;
    WriteLog(2, QStringLiteral("MainWindow::GAnalyticsInitialize"), "[analytics_:%llu]",
             qulonglong(quintptr(analytics_)));
    delete analytics_;
    analytics_ = new GAnalytics(GetEditionConfig()->GetAnalyticsId(), this);
}

void MainWindow::GAnalyticsSetUserId(const QString& id)
{
    if (!AnalyticsOn())
        return;
    WriteLog(2, QStringLiteral("MainWindow::GAnalyticsSetUserId"), "[userId:%ls]", qUtf16Printable(id));
    QSettings().setValue(QStringLiteral("GAnalytics-uid"), id);
    GAnalyticsInitialize();
}

void MainWindow::GAnalyticsEndSession()
{
    if (!AnalyticsOn())
        return;
    WriteLog(2, QStringLiteral("MainWindow::GAnalyticsEndSession"), "[analytics_:%llu]",
             qulonglong(quintptr(analytics_)));
    if (analytics_)
        analytics_->endSession();
}

void MainWindow::GAnalyticsSendEvent(const QString& category, const QString& action, const QString& label,
                                     const QVariantMap& values)
{
    if (!AnalyticsOn())
        return;
    const QString tag = QStringLiteral("MainWindow::GAnalyticsSendEvent");
    WriteLog(2, tag, "[eventCategory:%ls, eventAction:%ls, eventLabel:%ls]", qUtf16Printable(category),
             qUtf16Printable(action), qUtf16Printable(label));
    if (!analytics_)
        return;
    LogCustomValues(values, tag);
    analytics_->sendEvent(category, action, label, QVariant(), values);
    analytics_->sendNow();
}

void MainWindow::GAnalyticsSendScreen(const QString& name, const QVariantMap& values)
{
    if (!AnalyticsOn())
        return;
    const QString tag = QStringLiteral("MainWindow::GAnalyticsSendScreen");
    WriteLog(2, tag, "[screenName:%ls]", qUtf16Printable(name));
    if (!analytics_)
        return;
    LogCustomValues(values, tag);
    analytics_->sendAppView(name, values);
    analytics_->sendNow();
}

// ---- Tray, notification panel, docking

void MainWindow::ShowTrayBalloon(const QString& title, const QString& text, int iconKind, int ms)
{
    if (awayFlags_.screenSaver || awayFlags_.sessionLocked || !trayManager_)
        return;
    trayManager_->BaloonTrayIcon(title, text, iconKind, ms);
}

void MainWindow::ShowNotifyWidget(int x, int y)
{
    if (!notifyWidget_)
        return;
    notifyWidget_->move(x - notifyWidget_->width(), y);
    notifyWidget_->show();
}

int MainWindow::GetInformFeedCount() const
{
    return notifyWidget_ ? notifyWidget_->GetInformFeedCount() : 0;
}

int MainWindow::GetInformWatchCount() const
{
    return notifyWidget_ ? notifyWidget_->GetInformWatchCount() : 0;
}

bool MainWindow::IsMagnetAttached(QWidget* window) const
{
    return MagnetFrame::IsAttached(window);
}

QPoint MainWindow::FindMagnetEntry(QWidget* window) const
{
    return MagnetFrame::FindAttached(window);
}

void MainWindow::UpdateMagnetPositions()
{
    MagnetFrame::UpdatePositions();
}

void MainWindow::RaiseDockedForDialog(QObject* watched)
{
    // A dialog of the main window came forward: the docked change-view window comes with it, under it.
    auto* dialog = qobject_cast<QDialog*>(watched);
    const auto* filter = dynamic_cast<const MainEventFilter*>(dialog);
    if (!filter || !filter->IsInstalled() || watched == this || !isEnabled() || !isVisible() || isMinimized())
        return;
    if (!changeView_ || !MagnetFrame::IsAttached(changeView_))
        return;
    if (changeView_->isMinimized())
        changeView_->showNormal();
    changeView_->show();
    changeView_->raise();
    dialog->raise();
}

void MainWindow::OnUpdateNewsCount()
{
    if (trayManager_)
        trayManager_->ChangeTrayIcon();
    HeadWidget::GetInstance()->SetNotifyCount(GetInformFeedCount() + GetInformWatchCount());
}
