#pragma once

#include "ApiTestSupport.h"
#include "LoopbackService.h"
#include "Norvaneapi.h"
#include "ServingChild.h"
#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>

#include <cstdio>
#include <functional>

// What the upload benchmarks share: the file they send, the child's demo service with the demo
// member signed in as "tok", and the library pointed at that child.

// size bytes of a fixed pattern, written a mebibyte at a time.
inline bool WritePatternFile(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char(i * 131 + (i >> 9));
    for (qint64 left = size; left > 0; left -= chunk.size())
        if (file.write(chunk.constData(), qMin<qint64>(left, chunk.size())) < 0)
            return false;
    return true;
}

// The child: the loopback service with every route, the demo member signed in as "tok".
inline int ServeSignedInDemo()
{
    LoopbackService service;
    if (!service.loadDemoData(LoopbackService::defaultDemoData()))
        return 1;
    {
        QMutexLocker lock(&service.stateMutex());
        ServiceTokens::insertAccessToken(service.state(), QStringLiteral("tok"), 1001);
    }
    RegisterServiceRoutes(service);
    return ServeUntilParentCloses(service, [](const LoopbackService& s) { return s.port(); });
}

// Runs the event loop until done holds or waitMs have passed. QTest::qWaitFor sleeps 10 ms between
// its passes, which held a streamed upload to about 1.5 MB/s.
inline bool WaitUntil(const std::function<bool()>& done, int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    while (!done() && clock.elapsed() < waitMs)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// The baseline of the upload figures: the file as the one part "files[]" of a form, posted by a
// bare manager with the child's token. True when the service took it.
inline bool PostFormWithBareManager(QNetworkAccessManager& manager, const QString& path, const QString& filePath,
                                    int waitMs)
{
    QNetworkRequest request(QUrl(QStringLiteral("https://%1:%2%3")
                                     .arg(LoopbackService::host(ServiceRole::File))
                                     .arg(Norvaneapi::GetServicePort())
                                     .arg(path)));
    request.setRawHeader("Authorization", "Bearer tok");
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto* file = new QFile(filePath, form);
    if (!file->open(QIODevice::ReadOnly)) {
        delete form;
        return false;
    }
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"files[]\"; filename=\"big.bin\"");
    part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    part.setBodyDevice(file);
    form->append(part);
    QNetworkReply* reply = manager.post(request, form);
    form->setParent(reply);
    const bool ok =
        WaitUntil([reply] { return reply->isFinished(); }, waitMs) && reply->error() == QNetworkReply::NoError;
    delete reply;
    return ok;
}

// The parent: every role on the child's port, signed in with its token.
inline void PointLibraryAtChild(quint16 port)
{
    Norvaneapi::SetServicePort(port);
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    ServiceFixture::configureRoles();
    Norvaneapi::SetDispatcherInfo(api_version_1, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
}

// The start of an upload benchmark's parent: the file of `size` bytes written, the child serving,
// the library pointed at it with uploads and requests allowed `timeoutMs`. False, said on standard
// error, when a step fails.
inline bool StartUploadBench(const QString& file, qint64 size, QProcess& server, int timeoutMs)
{
    if (!WritePatternFile(file, size)) {
        std::fprintf(stderr, "cannot write the upload file\n");
        return false;
    }
    const QByteArray port = StartServingChild(server, 10000);
    if (port.isEmpty())
        return false;
    PointLibraryAtChild(quint16(port.toUInt()));
    Norvaneapi::SetRequestTimeouts(timeoutMs, timeoutMs);
    return true;
}
