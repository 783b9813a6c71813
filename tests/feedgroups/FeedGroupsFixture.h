#pragma once

#include "ApiTestSupport.h"
#include "SavePicture.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QWidget;

QObject* NewOrderingTest();
QObject* NewCreateGroupTest();
QObject* NewPickerTest();

// The stand-in service with the demo data, signed in as the demo member 1001.
ServiceFixture& Service();

constexpr quint64 Me = 1001;
constexpr quint64 DemoTeam = 10;  // the demo member, Mina 1002, Arun 1003, Lena 1004
constexpr quint64 OtherTeam = 11; // also holds 2000, who is in no other team
constexpr quint64 Sales = 77;     // a department of the demo team: Mina, Arun, Lena and the member

// The team pool as the picker and the dialogs read it: the given teams of the demo data (by name
// order "Harbour Logistics", "Norvane Demo"), the demo team's members in Sales.
void FillPool(const QVector<quint64>& teams);

// The requests of one method whose path contains pathPart.
QList<RecordedRequest> Requests(const QByteArray& method, const QString& pathPart);
QJsonObject BodyOf(const RecordedRequest& request);

// The next message box of the program, once it shows: its title and text are kept and it is
// answered with the given button.
struct SeenBox
{
    QString title;
    QString text;
    bool seen = false;
};
// beforeAnswer runs once the box is seen, before it is answered: a box that the answer itself brings
// then finds its answerer waiting.
void AnswerNextBox(SeenBox& seen, int answer, std::function<void()> beforeAnswer = {});
