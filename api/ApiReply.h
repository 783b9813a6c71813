#pragma once

#include "ApiRequest.h"
#include "Norvaneapi.h"

#include <QObject>
#include <QSaveFile>
#include <QString>

#include <memory>

class QNetworkReply;
class QTimer;

// What a finished reply holds. A reply that its time-out or a cancel aborted is closed and has
// nothing: reading it would only warn, so it gives an empty body.
NORVANEAPI_EXPORT QByteArray ReadReplyBody(QNetworkReply* reply);

// What the machinery reads of a finished network reply, kept apart from it for a body parsed later.
struct NORVANEAPI_EXPORT ApiReplyStatus
{
    int code = 0;       // the result code the network's outcome gives, or the HTTP status
    int netError = 0;   // QNetworkReply::NetworkError
    quintptr reply = 0; // only for the log
    static ApiReplyStatus of(const QNetworkReply* reply, bool timedOut);
};

// The library's record of one tracked request. A child of its QNetworkReply, so it goes with it,
// and with it the result record and the download file.
class NORVANEAPI_EXPORT ApiReply : public QObject
{
    Q_OBJECT

public:
    ApiReply(QObject* parent, int timeoutMs);
    ~ApiReply() override;

    QNetworkReply* reply = nullptr; // cleared when a progress callback cancels
    void* context = nullptr;
    common_Ret* ret = nullptr; // owned
    // A download's target: written under a temporary name, in place only once committed; dropping
    // it uncommitted removes what was written.
    std::unique_ptr<QSaveFile> file;
    bool writeFailed = false; // a download's write failed and the transfer was stopped
    QString fileName;
    qint64 fileSize = -1;
    void* progressContext = nullptr;
    QTimer* timer = nullptr;
    ApiCompletion completion = nullptr;
    void* callback = nullptr;
    void* progressCallback = nullptr;
    ApiRetry retry = ApiRetry::OnNetworkFailure;

    // Whether any byte of the request can have left. Only a request on a manager of its own over
    // TLS can tell: its own connection's handshake ends before any byte is written.
    bool mayHaveLeft() const { return !ownConnection_ || handshakeEnded_; }
    void watchOwnConnection(QNetworkReply* reply);
    // Reads the body as it arrives: read out at the end in one go, a large body is copied whole
    // into a fresh array within one pass of the event loop.
    void gatherBody(QNetworkReply* reply);
    // The whole body of the finished reply, as ReadReplyBody gives it.
    QByteArray takeBody(QNetworkReply* reply);

public slots:
    void api_timeout();
    void down_progress(qlonglong bytesProgress, qlonglong bytesTotal);
    void up_progress(qlonglong bytesProgress, qlonglong bytesTotal);
    // Writes what a download has received, as it arrives; progress reports are rarer.
    void write_received();

private:
    static constexpr int DownloadChunkBytes = 1024 * 1024;

    void reportProgress(qlonglong done, qlonglong total);
    bool writeReceived();
    void cancel();

    QByteArray chunk_; // what a download reads into before writing it
    QByteArray body_;  // what gatherBody has read so far
    bool ownConnection_ = false;
    bool handshakeEnded_ = false;
};
