#pragma once

#include "LoopbackService.h"

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

// The test classes of this area, run one after the other by main.
QObject* NewThumbnailCallsTest();
QObject* NewPixPoolTest();
QObject* NewEmojiSetTest();

constexpr int WaitMs = 15000;

// The loopback service with the demo data and its routes, and the API library pointed at it and
// signed in as member 1001 with the token "tok".
class ServiceFixture
{
public:
    bool Start();
    // Every role on the loopback service (true) or the file role elsewhere, so that the loopback
    // file address counts as a foreign host.
    static void ConfigureRoles(bool fileOnLoopback);
    QList<RecordedRequest> Requests(const QByteArray& pathPart) const;
    // Makes member `user` of team `team` in the team pool carry a picture on the loopback file role.
    QString AddMemberWithPicture(quint64 team, quint64 user, const QString& fileName);

    LoopbackService service;
};

// A plain-HTTP listener that keeps the head of every request it receives and answers 404.
class PlainHttpRecorder : public QObject
{
public:
    PlainHttpRecorder();
    quint16 port() const { return server_.serverPort(); }
    QList<QByteArray> heads;

private:
    QTcpServer server_;
};

// A 16 x 16 PNG with one half transparent.
QByteArray SamplePng();
