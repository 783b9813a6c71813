#include "TeamLinkWebView.h"

#include "DpiScale.h"

#include <QUrl>
#include <QUrlQuery>

TeamLinkWebView::TeamLinkWebView(QWidget* parent)
    : WebView(parent)
{
    SetScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    SetScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
}

QUrl TeamLinkWebView::TeamLinkUrl(const QString& baseUrl, const QString& account)
{
    const int at = account.indexOf(QLatin1Char('@'));
    const QString name = at >= 0 ? account.left(at) : account;
    QUrl url(baseUrl.endsWith(QLatin1Char('/')) ? baseUrl : baseUrl + QLatin1Char('/'), QUrl::TolerantMode);
    // Encoded as a query value, so that a name cannot add items or end the query; "+" is
    // encoded too, since servers read a bare one as a space.
    QString value = name;
    value.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('+'), QLatin1String("%2B"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), value);
    url.setQuery(query);
    return url;
}

void TeamLinkWebView::Open(quint64 link_id, const QString& title, const QString& account, const QString& base_url,
                           int width, int height)
{
    linkId_ = link_id;
    setWindowTitle(title);
    const QSize size(ScaleByDpi(width), ScaleByDpi(height));
    setFixedSize(size);
    SetPreferredContentsSize(size);
    load(TeamLinkUrl(base_url, account));
}
