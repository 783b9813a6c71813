#include "Norvaneapi.h"

#include "ApiLog.h"
#include "ApiReply.h"
#include "ApiRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <memory>

namespace {
constexpr int LocalFileError = 3;
constexpr int CancelledCode = 6;
constexpr qint64 DownloadBufferBytes = 4 * 1024 * 1024;

QString Tag(const char* name, const char* suffix = "")
{
    return QStringLiteral("Norvaneapi::") + QLatin1String(name) + QLatin1String(suffix);
}
} // namespace

ApiReply* Norvaneapi::startDownload(const ApiRequest& call, const ApiDownload& target, common_Ret* ret,
                                    common_Arg& argCopy, void* context, void* callback, ApiCompletion completion,
                                    const char* name)
{
    QNetworkRequest request;
    if (!BuildRequest(call, request))
        return nullptr;
    auto file = std::make_unique<QSaveFile>(target.path);
    if (!file->open(QIODevice::WriteOnly)) {
        WriteLog(1, Tag(name), "cannot write the local file (%s)", qPrintable(file->errorString()));
        argCopy.retry += 1;
        argCopy.url = request.url().toString();
        ret->code = LocalFileError;
        return nullptr;
    }
    QNetworkReply* reply = dispatch(call, request);
    if (!reply)
        return nullptr;
    // The network waits while the disk catches up, instead of the body piling up in memory.
    reply->setReadBufferSize(DownloadBufferBytes);
    ApiReply* r = track(call, reply, ret, argCopy, context, callback, completion, name);
    r->file = std::move(file);
    r->fileName = target.path;
    r->fileSize = target.expectedSize;
    r->progressContext = target.progressContext;
    r->progressCallback = target.progressCallback;
    connect(reply, &QNetworkReply::readyRead, r, &ApiReply::write_received);
    connect(reply, &QNetworkReply::downloadProgress, r, &ApiReply::down_progress);
    return r;
}

void Norvaneapi::finishDownload(const char* name, QNetworkReply* reply, ApiReply* r)
{
    common_Ret* ret = r->ret;
    const QByteArray rest = ReadReplyBody(reply);
    const QJsonObject object = QJsonDocument::fromJson(rest).object();
    bool failed = CheckError(Tag(name, "_finished"), object, reply, ret->timedOut, {200}, ret->code);
    // A cancel or a failed write stops the transfer, also when its last bytes had already come.
    if (!r->reply) {
        ret->code = r->writeFailed ? LocalFileError : CancelledCode;
        failed = true;
    }
    // Bytes that arrived after the last progress report belong to the file too.
    if (!failed && (!r->file || r->file->write(rest) != rest.size() || !r->file->commit())) {
        WriteLog(1, Tag(name, "_finished"), "cannot write the local file");
        ret->code = LocalFileError;
    }
    r->file.reset(); // uncommitted, this removes the partial file
}
