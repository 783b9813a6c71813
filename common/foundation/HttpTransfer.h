#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkReply;
class QProgressBar;

// A plain GET of one URL, into memory or into a file. Both calls block their caller in a local event
// loop, so the thread keeps handling its other events. Redirects are followed here: at most
// kMaxRedirects of them, relative targets resolved, and only to https. Every request is cut off after
// InactivityTimeout() ms without data, so a stalled server cannot hang the caller.
class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // True when a reply without error arrived (an empty body counts); data then holds the body of the
    // final reply and is left as it was on failure. Redirected requests get kRedirectTimeoutMs each.
    bool Get(const QString& url, QByteArray& data, int timeout);
    // True when the whole body is in folder/fileName. The body goes to a temporary file beside it that
    // replaces the target only when complete; on failure the target is left as it was. A null bar keeps
    // the bar of an earlier download.
    bool Download(const QString& url, const QString& folder, const QString& fileName, QProgressBar* progressBar);
    // Starts the connection (and TLS handshake) to an https URL's server without waiting, so that a
    // Get issued later finds it ready. Anything else, and any failure, is left to that Get.
    void OpenConnection(const QString& url);
    // Aborts the request in flight, if any; the running Get or Download then returns false.
    void Abort();

    static constexpr int kMaxRedirects = 5;
    static constexpr int kRedirectTimeoutMs = 10000;
    static constexpr qint64 kReadBufferBytes = 1 << 20;

    static int InactivityTimeout();
    static void SetInactivityTimeout(int ms);

public slots:
    void OnDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

private slots:
    void WriteBuffered();

private:
    QNetworkAccessManager& Manager();
    QNetworkReply* IssueGet(const QUrl& url);
    void ReleaseReply();
    QUrl RedirectTarget() const;
    static bool AcceptRedirect(const QString& tag, const QUrl& target, int hops);
    bool FetchOnce(const QUrl& url, int timeout, QByteArray& body, QUrl& target);
    bool DownloadOnce(const QUrl& url, QUrl& target);
    void DiscardFile();

    QPointer<QProgressBar> progressBar_;
    // Made on first use: a new manager loads the network bearer plugins, which takes a few
    // milliseconds that the updater would spend before its window shows.
    std::unique_ptr<QNetworkAccessManager> manager_;
    QNetworkReply* currentReply_ = nullptr;
    QSaveFile file_;
};
