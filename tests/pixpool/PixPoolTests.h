#pragma once

#include "ApiTestSupport.h"

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

// The test classes of this area, run one after the other by main.
QObject* NewThumbnailCallsTest();
QObject* NewPixPoolTest();
QObject* NewEmojiSetTest();

constexpr int WaitMs = kWaitMs;

// Makes member `user` of team `team` in the team pool carry a picture on the loopback file role of
// the fixture's service; returns the picture's address.
QString AddMemberWithPicture(ServiceFixture& fixture, quint64 team, quint64 user, const QString& fileName);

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
