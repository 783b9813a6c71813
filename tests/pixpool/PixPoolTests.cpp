#include "PixPoolTests.h"

#include "Norvaneapi.h"
#include "common/session/TeamPool.h"
#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSslCertificate>
#include <QTcpSocket>

namespace {

server_info Role(const QString& host)
{
    server_info info;
    info.host = host;
    info.scheme = 2;
    return info;
}

} // namespace

bool ServiceFixture::Start()
{
    if (!service.loadDemoData(LoopbackService::defaultDemoData()))
        return false;
    {
        QMutexLocker lock(&service.stateMutex());
        ServiceTokens::insertAccessToken(service.state(), QStringLiteral("tok"), 1001);
    }
    RegisterServiceRoutes(service);
    if (!service.start())
        return false;
    Norvaneapi::SetServicePort(service.port());
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    ConfigureRoles(true);
    Norvaneapi::SetDispatcherInfo(api_version_1, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetRequestTimeouts(10000, 10000);
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
    return true;
}

void ServiceFixture::ConfigureRoles(bool fileOnLoopback)
{
    Norvaneapi::SetServerInfo(
        Role(LoopbackService::host(ServiceRole::Auth)), Role(LoopbackService::host(ServiceRole::Edge)),
        Role(LoopbackService::host(ServiceRole::Event)),
        Role(fileOnLoopback ? LoopbackService::host(ServiceRole::File) : QStringLiteral("files.elsewhere.test")));
}

QList<RecordedRequest> ServiceFixture::Requests(const QByteArray& pathPart) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : service.requests()) {
        if (request.path.contains(pathPart))
            matching.append(request);
    }
    return matching;
}

QString ServiceFixture::AddMemberWithPicture(quint64 team, quint64 user, const QString& fileName)
{
    const QString path = QStringLiteral("/profile/%1/%2").arg(user).arg(fileName);
    {
        QMutexLocker lock(&service.stateMutex());
        QJsonArray users = service.state().value(QStringLiteral("users")).toArray();
        users.append(QJsonObject{{QStringLiteral("id"), double(user)},
                                 {QStringLiteral("team"), double(team)},
                                 {QStringLiteral("profile_image"), path}});
        service.state().insert(QStringLiteral("users"), users);
    }
    user_info member;
    member.index = user;
    member.team = team;
    member.name = QStringLiteral("Member %1").arg(user);
    member.profile_image = service.url(ServiceRole::File, path).toString();
    TeamPool::GetInstance()->SetUserInfo(member);
    return member.profile_image;
}

PlainHttpRecorder::PlainHttpRecorder()
{
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
                socket->setProperty("head", head);
                if (!head.contains("\r\n\r\n"))
                    return;
                heads.append(head);
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        }
    });
}

QByteArray SamplePng()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgba(200, 40, 90, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
