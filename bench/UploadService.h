#pragma once

#include "ApiTestSupport.h"
#include "LoopbackService.h"
#include "Norvaneapi.h"
#include "ServingChild.h"
#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QFile>
#include <QMutexLocker>
#include <QSslCertificate>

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
