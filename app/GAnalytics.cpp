#include "GAnalytics.h"

#include "GAnalyticsPrivate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScreen>
#include <QSettings>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>

namespace {
const QString kClientIdKey = QStringLiteral("GAnalytics-cid");
const QString kUserIdKey = QStringLiteral("GAnalytics-uid");
const QString kEndpointKey = QStringLiteral("GAnalytics-endpoint");
constexpr int kDefaultSendIntervalMs = 30000;
} // namespace

const char* const GAnalytics::kDefaultEndpoint = "https://www.google-analytics.com";

GAnalytics::Private::Private(GAnalytics* parent)
    : QObject(parent)
    , q(parent)
    , now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    QSettings settings;
    clientID = settings.value(kClientIdKey).toString();
    if (clientID.isEmpty()) {
        clientID = QUuid::createUuid().toString(QUuid::WithBraces);
        settings.setValue(kClientIdKey, clientID);
    }
    userID = settings.value(kUserIdKey).toString();
    appName = QCoreApplication::applicationName();
    appVersion = QCoreApplication::applicationVersion();
    language = QLocale::system().name().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        screenResolution = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());

    const QString endpoint = settings.value(kEndpointKey, QLatin1String(kDefaultEndpoint)).toString();
    request.setUrl(QUrl(endpoint + QStringLiteral("/collect")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent());

    connect(this, &Private::postNextMessage, this, &Private::postMessage);
    connect(&timer, &QTimer::timeout, this, &Private::postMessage);
    timer.start(kDefaultSendIntervalMs);
}

QString GAnalytics::Private::UserAgent()
{
    const QString system = QSysInfo::kernelType() == QLatin1String("linux")
                               ? QStringLiteral("Linux; ") + QSysInfo::prettyProductName()
                               : QStringLiteral("%1; unknown").arg(QSysInfo::kernelType());
    return QStringLiteral("%1/%2 (%3; %4) GAnalytics/1.0 (Qt/%5)")
        .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(), system,
             QLocale::system().name(), QStringLiteral("5.4.1"));
}

QList<GAnalytics::Private::Param> GAnalytics::Private::BaseParams(const QString& hitType) const
{
    QList<Param> params{{QStringLiteral("v"), QStringLiteral("1")},
                        {QStringLiteral("tid"), trackingID},
                        {QStringLiteral("cid"), clientID}};
    AppendIfNotEmpty(params, QStringLiteral("uid"), userID);
    params << Param(QStringLiteral("t"), hitType) << Param(QStringLiteral("ul"), language)
           << Param(QStringLiteral("vp"), viewportSize) << Param(QStringLiteral("sr"), screenResolution);
    return params;
}

void GAnalytics::Private::AppendApp(QList<Param>& params) const
{
    params << Param(QStringLiteral("an"), appName) << Param(QStringLiteral("av"), appVersion);
}

void GAnalytics::Private::AppendIfNotEmpty(QList<Param>& params, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        params << Param(key, value);
}

void GAnalytics::Private::AppendCustom(QList<Param>& params, const QVariantMap& customValues)
{
    for (auto it = customValues.cbegin(); it != customValues.cend(); ++it)
        params << Param(it.key(), it.value().toString());
}

void GAnalytics::Private::Enqueue(const QList<Param>& params)
{
    queue.append(Hit{params, now()});
}

QByteArray GAnalytics::Private::Encode(const QList<Param>& params)
{
    QByteArray body;
    for (const Param& p : params) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(p.first) + '=' + QUrl::toPercentEncoding(p.second);
    }
    return body;
}

void GAnalytics::Private::SetSending(bool sending)
{
    if (isSending == sending)
        return;
    isSending = sending;
    emit q->isSendingChanged(sending);
}

void GAnalytics::Private::Log(LogLevel level, const QString& text) const
{
    if (level >= logLevel)
        qDebug().noquote() << "[Analytics]" << text;
}

void GAnalytics::Private::postMessage()
{
    if (queue.isEmpty()) {
        timer.start();
        SetSending(false);
        return;
    }
    timer.stop();
    SetSending(true);
    request.setRawHeader("Connection", queue.size() > 1 ? "keep-alive" : "close");

    const Hit& hit = queue.first();
    const qint64 age = now() - hit.enqueuedMs;
    if (age > kMaxHitAgeMs) {
        Log(Debug, QStringLiteral("Dropping a hit older than four hours"));
        queue.removeFirst();
        emit postNextMessage();
        return;
    }
    QList<Param> params = hit.params;
    params << Param(QStringLiteral("qt"), QString::number(age));
    const QByteArray body = Encode(params);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    if (!networkManager)
        networkManager = new QNetworkAccessManager(this);
    QNetworkReply* reply = networkManager->post(request, body);
    connect(reply, &QNetworkReply::finished, this, &Private::postMessageFinished);
}

void GAnalytics::Private::postMessageFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300) {
        Log(Debug, QStringLiteral("Message sent"));
        if (!queue.isEmpty())
            queue.removeFirst();
        emit postNextMessage();
        return;
    }
    Log(Error, QStringLiteral("Error posting message: ") + reply->errorString());
    timer.start();
    SetSending(false);
}

GAnalytics::GAnalytics(const QString& trackingID, QObject* parent)
    : QObject(parent)
    , d(new Private(this))
{
    setTrackingID(trackingID);
}

GAnalytics::~GAnalytics() = default;

GAnalytics::LogLevel GAnalytics::logLevel() const
{
    return d->logLevel;
}

void GAnalytics::setLogLevel(LogLevel level)
{
    if (d->logLevel == level)
        return;
    d->logLevel = level;
    emit logLevelChanged();
}

QString GAnalytics::viewportSize() const
{
    return d->viewportSize;
}

void GAnalytics::setViewportSize(const QString& size)
{
    if (d->viewportSize == size)
        return;
    d->viewportSize = size;
    emit viewportSizeChanged();
}

QString GAnalytics::language() const
{
    return d->language;
}

void GAnalytics::setLanguage(const QString& language)
{
    if (d->language == language)
        return;
    d->language = language;
    emit languageChanged();
}

QString GAnalytics::trackingID() const
{
    return d->trackingID;
}

void GAnalytics::setTrackingID(const QString& id)
{
    if (d->trackingID == id)
        return;
    d->trackingID = id;
    emit trackingIDChanged();
}

int GAnalytics::sendInterval() const
{
    return d->timer.interval();
}

void GAnalytics::setSendInterval(int ms)
{
    if (d->timer.interval() == ms)
        return;
    d->timer.setInterval(ms);
    emit sendIntervalChanged();
}

bool GAnalytics::isSending() const
{
    return d->isSending;
}

void GAnalytics::setClock(std::function<qint64()> now)
{
    d->now = std::move(now);
}

void GAnalytics::sendScreenView(const QString& screenName, const QVariantMap& customValues)
{
    d->Log(Info, QStringLiteral("ScreenView: %1").arg(screenName));
    auto params = d->BaseParams(QStringLiteral("screenview"));
    Private::AppendIfNotEmpty(params, QStringLiteral("cd"), screenName);
    d->AppendApp(params);
    Private::AppendCustom(params, customValues);
    d->Enqueue(params);
}

void GAnalytics::sendAppView(const QString& screenName, const QVariantMap& customValues)
{
    sendScreenView(screenName, customValues);
}

void GAnalytics::sendEvent(const QString& category, const QString& action, const QString& label, const QVariant& value,
                           const QVariantMap& customValues)
{
    auto params = d->BaseParams(QStringLiteral("event"));
    d->AppendApp(params);
    Private::AppendIfNotEmpty(params, QStringLiteral("ec"), category);
    Private::AppendIfNotEmpty(params, QStringLiteral("ea"), action);
    Private::AppendIfNotEmpty(params, QStringLiteral("el"), label);
    if (value.isValid())
        params << Private::Param(QStringLiteral("ev"), value.toString());
    Private::AppendCustom(params, customValues);
    d->Enqueue(params);
}

void GAnalytics::sendException(const QString& exceptionDescription, bool exceptionFatal,
                               const QVariantMap& customValues)
{
    auto params = d->BaseParams(QStringLiteral("exception"));
    params << Private::Param(QStringLiteral("exd"), exceptionDescription)
           << Private::Param(QStringLiteral("exf"), exceptionFatal ? QStringLiteral("1") : QStringLiteral("0"));
    Private::AppendCustom(params, customValues);
    d->Enqueue(params);
}

void GAnalytics::startSession()
{
    auto params = d->BaseParams(QStringLiteral("event"));
    params << Private::Param(QStringLiteral("sc"), QStringLiteral("start"));
    d->Enqueue(params);
}

void GAnalytics::endSession()
{
    auto params = d->BaseParams(QStringLiteral("event"));
    params << Private::Param(QStringLiteral("sc"), QStringLiteral("end"));
    d->Enqueue(params);
}

void GAnalytics::sendNow()
{
    if (!d->isSending)
        d->postMessage();
}
