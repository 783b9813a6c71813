#include "HttpTransfer.h"

#include "Log.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QTimer>

#include <atomic>

namespace {
std::atomic<int> s_inactivityTimeoutMs{30000};

const QString kGetTag = QStringLiteral("HttpTransfer::Get");
const QString kDownloadTag = QStringLiteral("HttpTransfer::Download");

bool IsPlainFileName(const QString& name)
{
    return QFileInfo(name).fileName() == name && name != QLatin1String(".") && name != QLatin1String("..");
}
} // namespace

HttpTransfer::HttpTransfer(QObject* parent)
    : QObject(parent)
{}

HttpTransfer::~HttpTransfer() = default;

int HttpTransfer::InactivityTimeout()
{
    return s_inactivityTimeoutMs.load();
}

void HttpTransfer::SetInactivityTimeout(int ms)
{
    s_inactivityTimeoutMs.store(ms);
}

bool HttpTransfer::Get(const QString& url, QByteArray& data, int timeout)
{
    if (url.isEmpty()) {
        WriteLog(1, kGetTag, "[ERROR]Source url is empty_");
        return false;
    }
    QUrl current(url, QUrl::TolerantMode);
    for (int hops = 0;; ++hops) {
        QByteArray body;
        QUrl target;
        if (!FetchOnce(current, hops == 0 ? timeout : kRedirectTimeoutMs, body, target))
            return false;
        if (target.isEmpty()) {
            data = body;
            return true;
        }
        WriteLog(2, kGetTag, "RedirectURL: %ls", qUtf16Printable(target.toString()));
        target = current.resolved(target);
        if (!AcceptRedirect(kGetTag, target, hops))
            return false;
        current = target;
    }
}

void HttpTransfer::OpenConnection(const QString& url)
{
    const QUrl target(url, QUrl::TolerantMode);
    if (target.scheme() == QLatin1String("https") && !target.host().isEmpty())
        Manager().connectToHostEncrypted(target.host(), quint16(target.port(443)));
}

bool HttpTransfer::FetchOnce(const QUrl& url, int timeout, QByteArray& body, QUrl& target)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeout);

    QNetworkReply* reply = IssueGet(url);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    if (timer.isActive())
        timer.stop();
    else
        reply->abort();

    if (reply->error() != QNetworkReply::NoError) {
        WriteLog(1, kGetTag, "[ERROR] get (%d) %ls", int(reply->error()), qUtf16Printable(reply->errorString()));
        ReleaseReply();
        return false;
    }
    body = reply->readAll();
    WriteLog(2, kGetTag, "GetDataLen: %d", int(body.size()));
    target = RedirectTarget();
    ReleaseReply();
    return true;
}

bool HttpTransfer::Download(const QString& url, const QString& folder, const QString& fileName,
                            QProgressBar* progressBar)
{
    if (url.isEmpty()) {
        WriteLog(1, kDownloadTag, "[ERROR]Source url is empty_");
        return false;
    }
    if (folder.isEmpty()) {
        WriteLog(1, kDownloadTag, "[ERROR]Dest directory path is empty_");
        return false;
    }
    if (fileName.isEmpty()) {
        WriteLog(1, kDownloadTag, "[ERROR]Dest filename is empty_");
        return false;
    }
    if (!IsPlainFileName(fileName)) {
        WriteLog(1, kDownloadTag, "[ERROR]Dest filename is not a file name_(%ls)", qUtf16Printable(fileName));
        return false;
    }
    if (progressBar)
        progressBar_ = progressBar;

    const QString path = folder + QLatin1Char('/') + fileName;
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly)) {
        WriteLog(1, kDownloadTag, "[ERROR]Open file fail_(%ls)", qUtf16Printable(path));
        return false;
    }

    QUrl current(url, QUrl::TolerantMode);
    for (int hops = 0;; ++hops) {
        QUrl target;
        if (!DownloadOnce(current, target)) {
            DiscardFile();
            return false;
        }
        WriteLog(2, kDownloadTag, "RedirectURL: %ls", qUtf16Printable(target.toString()));
        if (target.isEmpty())
            break;
        target = current.resolved(target);
        if (!AcceptRedirect(kDownloadTag, target, hops)) {
            DiscardFile();
            return false;
        }
        current = target;
    }
    if (!file_.commit()) {
        WriteLog(1, kDownloadTag, "[ERROR]Write file fail_(%ls)", qUtf16Printable(path));
        return false;
    }
    return true;
}

bool HttpTransfer::DownloadOnce(const QUrl& url, QUrl& target)
{
    QEventLoop loop;
    QNetworkReply* reply = IssueGet(url);
    // Bounds what the reply holds in memory when the disk is slower than the network. Progress
    // signals are rationed by Qt, so the data is taken on every readyRead as well.
    reply->setReadBufferSize(kReadBufferBytes);
    const auto progress = connect(reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::OnDownloadProgress);
    const auto ready = connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::WriteBuffered);
    const auto done = connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    disconnect(progress);
    disconnect(ready);
    disconnect(done);
    WriteBuffered();

    if (reply->error() != QNetworkReply::NoError) {
        WriteLog(1, kDownloadTag, "[ERROR](%d)%ls", int(reply->error()), qUtf16Printable(reply->errorString()));
        ReleaseReply();
        return false;
    }
    target = RedirectTarget();
    ReleaseReply();
    return true;
}

void HttpTransfer::Abort()
{
    if (currentReply_)
        currentReply_->abort();
}

void HttpTransfer::OnDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (!currentReply_)
        return;
    if (progressBar_ && RedirectTarget().isEmpty()) {
        progressBar_->setRange(0, int(bytesTotal));
        progressBar_->setValue(int(bytesReceived));
    }
    WriteBuffered();
}

QNetworkAccessManager& HttpTransfer::Manager()
{
    if (!manager_)
        manager_ = std::make_unique<QNetworkAccessManager>();
    return *manager_;
}

QNetworkReply* HttpTransfer::IssueGet(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(InactivityTimeout());
    currentReply_ = Manager().get(request);
    return currentReply_;
}

void HttpTransfer::ReleaseReply()
{
    currentReply_->deleteLater();
    currentReply_ = nullptr;
}

QUrl HttpTransfer::RedirectTarget() const
{
    return currentReply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
}

bool HttpTransfer::AcceptRedirect(const QString& tag, const QUrl& target, int hops)
{
    if (hops >= kMaxRedirects) {
        WriteLog(1, tag, "[ERROR]Too many redirects_(%d)", hops + 1);
        return false;
    }
    if (target.scheme() != QLatin1String("https")) {
        WriteLog(1, tag, "[ERROR]Redirect is not https_(%ls)", qUtf16Printable(target.toString()));
        return false;
    }
    return true;
}

void HttpTransfer::WriteBuffered()
{
    if (!currentReply_->isOpen()) // aborted
        return;
    const QByteArray chunk = currentReply_->readAll();
    // A redirecting reply's own body is not part of the file.
    if (chunk.isEmpty() || !RedirectTarget().isEmpty())
        return;
    if (file_.write(chunk) != chunk.size())
        currentReply_->abort();
}

void HttpTransfer::DiscardFile()
{
    file_.cancelWriting();
    file_.commit(); // after cancelWriting this removes the temporary file and keeps the target
}
