#pragma once

#include "ApiTestSupport.h"
#include "SavePicture.h"

#include "feed/Feed.h"

#include <QObject>
#include <QVector>

class FeedListView;
class QWidget;

QObject* NewRowTextTest();
QObject* NewListModelTest();
QObject* NewCardTest();
QObject* NewGuideTest();

// The stand-in service with the demo data, signed in as the demo member 1001.
ServiceFixture& Service();

constexpr quint64 Me = 1001;
constexpr quint64 DemoTeam = 10; // the member, Mina 1002, Arun 1003 and Lena 1004, all in Sales

// The team pool as the painter reads it: the demo team and its four members, with their pictures.
void FillPool();

// A post of the demo team as the service would list it.
Feed PostOf(quint64 post, const QString& content = QStringLiteral("A post."));
// An image (type 2) attached to a post, with a thumbnail on the stand-in's picture server.
file_info ImageFile(const QString& id);
Feed SpecialRow(FeedRowKind kind);

// A shown list of width x height holding the rows, laid out.
FeedListView* ShowList(const QVector<Feed>& rows, int width = 640, int height = 700);
