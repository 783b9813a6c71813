#pragma once

#include "ApiTestSupport.h"
#include "DemoTeamPool.h"
#include "SavePicture.h"

#include "api/ItemRecords.h"

#include <QVector>

class QWidget;

constexpr quint64 DemoTeam = 10;
constexpr quint64 DemoGroup = 501;

// The loopback service for every search test, signed in as the demo member.
ServiceFixture& Service();

// The combo entries the feed area hands over: the demo team, then its two feed groups.
QVector<feedgroups_info> DemoTeamList();
// Adds hits holding the word to the service: count messages of room 700, or count posts of group 501.
void AddMessages(const QString& word, int count);
void AddPosts(const QString& word, int count);
// The search requests sent since the last reset, oldest first.
QList<RecordedRequest> SearchRequests();

QObject* NewListTest();
QObject* NewPaneTest();
QObject* NewWindowTest();
