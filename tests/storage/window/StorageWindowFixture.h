#pragma once

#include "ApiTestSupport.h"
#include "SavePicture.h"

#include "api/ItemRecords.h"

#include <QJsonValue>
#include <QString>
#include <QVector>

class QWidget;
class StorageFileView;

QObject* NewListViewTest();
QObject* NewStorageWindowTest();
QObject* NewStorageActionTest();
QObject* NewMyCloudTest();

constexpr int WaitMs = 15000;
constexpr quint64 DemoTeam = 10;
constexpr quint64 OtherTeam = 11;
constexpr quint64 Announcements = 500;
constexpr quint64 DesktopGroup = 501;
constexpr quint64 DesktopRoom = 700;
constexpr quint64 PairRoom = 701;

// The loopback service with the demo data, signed in as member 1001, and the program's side of a
// session: the account settings, the main window with its room list, the demo teams and members.
class StorageWindowFixture
{
public:
    bool Start();
    void Reset();
    // The demo groups of a team, as the feed area lists them.
    static QVector<feedgroups_info> FeedGroups();
    // A window shown on the demo team with the demo groups in its group list.
    StorageFileView* OpenWindow();
    // Requests whose path holds the text, since the last Reset.
    QList<RecordedRequest> Requests(const QByteArray& pathPart) const;
    // Makes the edge answer every GET whose path matches with one page of `count` image files,
    // whatever offset it asks for, as a service whose paging is broken would.
    void AnswerSamePage(const QString& pathRegex, int count);

    ServiceFixture service;

private:
    QJsonValue storage_; // the demo cloud storage, put back before each test
};

StorageWindowFixture& Fixture();
