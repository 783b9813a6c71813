#pragma once

#include "LoopbackService.h"
#include "SavePicture.h"
#include "api/ItemRecords.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QVector>

QObject* NewMsgListTest();
QObject* NewReadViewTest();
QObject* NewChatViewerTest();
QObject* NewViewerTest();
QObject* NewCropTest();
QObject* NewFileDownloadTest();
QObject* NewFileActionTest();

constexpr int WaitMs = 15000;
constexpr quint64 TestTeam = 10;
constexpr quint64 TestRoom = 800;
constexpr quint64 Me = 1001;
constexpr quint64 Colleague = 1002;

// One message of the test room: its index, day (0, 1, 2 from a fixed start) and, for media, the
// kind of file ("image" or "video").
struct TestMessage
{
    quint64 id = 0;
    int day = 0;
    QString media;
};

// The loopback service with the demo data, signed in as member 1001, and a test room whose
// messages and media the fixture serves itself in the service's page orders: an older page newest
// first, a newer page oldest first, media pages nearest the anchor first when older.
class ViewerFixture
{
public:
    bool Start();
    void SetMessages(const QVector<TestMessage>& messages);
    int Requests(const QByteArray& pathPart) const;
    // A picture with a gradient and a label (none when empty).
    static QImage SamplePicture(int width, int height, const QString& label);

    LoopbackService service;
    QVector<TestMessage> messages;
};

ViewerFixture& Fixture();

// A row of the test room's message list, sent at a fixed time.
msg_info Row(int type, quint64 msg, const QString& content = QString(), quint64 user = Colleague);
