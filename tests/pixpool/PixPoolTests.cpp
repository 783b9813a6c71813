/*
 * Supplies what the picture tests share: a team member with a picture, a listener that records
 * plain HTTP requests, and a generated PNG. The member is entered twice, with the bare path in the
 * service's state and with the full address in the local team pool, so that a key made from the
 * pool leads back to the service.
 */
#include "PixPoolTests.h"

#include "Norvaneapi.h"
#include "common/session/TeamPool.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTcpSocket>

QString AddMemberWithPicture(ServiceFixture& fixture, quint64 team, quint64 user, const QString& fileName)
{
    const QString path = QStringLiteral("/profile/%1/%2").arg(user).arg(fileName);
    {
        QMutexLocker lock(&fixture.service.stateMutex());
        // toArray() gives a copy, so the longer list has to be put back under the same lock, or a
        // change made in between would be lost.
        QJsonArray users = fixture.service.state().value(QStringLiteral("users")).toArray();
        users.append(QJsonObject{{QStringLiteral("id"), double(user)},
                                 {QStringLiteral("team"), double(team)},
                                 {QStringLiteral("profile_image"), path}});
        fixture.service.state().insert(QStringLiteral("users"), users);
    }
    user_info member;
    member.index = user;
    member.team = team;
    member.name = QStringLiteral("Member %1").arg(user);
    member.profile_image = fixture.service.url(ServiceRole::File, path).toString();
    TeamPool::GetInstance()->SetUserInfo(member);
    return member.profile_image;
}

PlainHttpRecorder::PlainHttpRecorder()
{
    // No port is given, so the system picks a free one, which port() reports.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // A request may arrive in pieces. They are gathered in a property of the socket
                // until the blank line that ends the head.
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
