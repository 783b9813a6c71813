#pragma once

#include "WebView.h"

// A fixed-size web window without scroll bars that shows one team link for the member.
class TeamLinkWebView : public WebView
{
    Q_OBJECT
public:
    explicit TeamLinkWebView(QWidget* parent = nullptr);

    // Loads base_url with the query "id" holding the account's name part (before its first "@"),
    // at width x height logical pixels before display scaling.
    void Open(quint64 link_id, const QString& title, const QString& account, const QString& base_url, int width,
              int height);

    quint64 LinkId() const { return linkId_; }

    // The address Open loads.
    static QUrl TeamLinkUrl(const QString& baseUrl, const QString& account);

private:
    quint64 linkId_ = 0;
};
