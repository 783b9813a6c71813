#include "WebAddresses.h"

#include <QUrlQuery>

namespace WebAddresses {
namespace {

// The edition address as a base: https with a host, its trailing slashes dropped; else invalid.
QUrl Base(const QString& address)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QUrl();
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    return url;
}

QUrl WithSegments(const QString& address, const QStringList& segments)
{
    QUrl url = Base(address);
    if (!url.isValid())
        return url;
    QString path = url.path(QUrl::FullyEncoded);
    for (const QString& segment : segments)
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

// Query values keep "&", "=", "+" and "%" from being read as delimiters or escapes.
QString QueryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QUrl WithQuery(QUrl url, const QList<QPair<QString, QString>>& items)
{
    if (!url.isValid())
        return url;
    QUrlQuery query;
    for (const auto& item : items)
        query.addQueryItem(item.first, QueryValue(item.second));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

} // namespace

QUrl NoticePage(const QString& noticeUrl)
{
    return WithQuery(Base(noticeUrl), {{QStringLiteral("device"), QStringLiteral("pc")}});
}

QUrl NoticeCount(const QString& noticeUrl, const QString& checkedTime)
{
    return WithQuery(WithSegments(noticeUrl, {QStringLiteral("new")}),
                     {{QStringLiteral("device"), QStringLiteral("pc")}, {QStringLiteral("time"), checkedTime}});
}

QUrl TeamMakePage(const QString& baseUrl, const QString& token)
{
    return WithQuery(Base(baseUrl), {{QStringLiteral("token"), token}});
}

QUrl TeamInvitePage(const QString& baseUrl, quint64 team, const QString& token)
{
    return WithQuery(WithSegments(baseUrl, {QString::number(team)}), {{QStringLiteral("token"), token}});
}

QUrl CloudPage(const QString& cloudUrl, quint64 location)
{
    QStringList segments{QStringLiteral("my")};
    if (location != 0)
        segments << QString::number(location);
    return WithSegments(cloudUrl, segments);
}

QUrl CloudSignOn(const QString& webUrl, const QString& token, const QUrl& page)
{
    if (!page.isValid())
        return QUrl();
    return WithQuery(WithSegments(webUrl, {QStringLiteral("sso"), token}),
                     {{QStringLiteral("redirect_to"), page.toString(QUrl::FullyEncoded)}});
}

bool IsCompletePage(const QUrl& url)
{
    return url.toString().indexOf(QLatin1String("/complete")) > 0;
}

QString ForLog(const QUrl& url)
{
    QString path = url.path();
    const int sso = path.indexOf(QLatin1String("/sso/"));
    if (sso >= 0)
        path = path.left(sso + 5) + QLatin1String("...");
    QString text = url.scheme() + QLatin1String("://") + url.host() + path;
    if (url.hasQuery())
        text += QLatin1String("?...");
    return text;
}

QString LauncherProgram(const QString& program, const QString& applicationDir)
{
    QString result = program;
    return result.replace(QLatin1String("%applicationdir%"), applicationDir);
}

QString LauncherArguments(const QString& arguments, const QString& userId)
{
    QString result = arguments;
    return result.replace(QLatin1String("%userid%"), userId);
}

} // namespace WebAddresses
