#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <functional>

class QNetworkReply;

// Plain GET requests to the groupware portals that do not wait: the answer reaches a callback on
// this thread. Each request is cut off after its time-out; redirects are followed, at most
// kMaxRedirects, never from https to http.
class PortalQuery : public QObject
{
    Q_OBJECT
public:
    // The body, or empty when the request failed.
    using Answer = std::function<void(const QByteArray& body)>;

    explicit PortalQuery(QObject* parent = nullptr);
    ~PortalQuery() override;

    void Get(const QString& url, int timeoutMs, Answer answer);
    // Drops every request in flight; their callbacks are not called.
    void Cancel();

    static constexpr int kMaxRedirects = 5;

private:
    QNetworkAccessManager manager_;
};
