#pragma once

#include "ApiTestSupport.h"
#include "SavePicture.h"

#include <QImage>
#include <QObject>
#include <QString>

class QWidget;

// The demo member signed in against the loopback service with the demo data: the main window's
// session, its colleague directory and the feed area exist, the teams are in the pool.
class ProfileSession
{
public:
    static constexpr quint64 Team = 10;
    static constexpr quint64 Me = 1001;
    static constexpr quint64 Mina = 1002;
    static constexpr quint64 Arun = 1003; // no picture
    static constexpr int WaitMs = 15000;

    bool SignIn();
    void Reset();
    void SignOut();

    // A membership value of the demo data, changed until the next Reset.
    void SetMembership(quint64 team, quint64 user, const QString& key, const QJsonValue& value);
    QList<RecordedRequest> Requests(const QByteArray& method, const QString& pathPattern) const;
    void Fail(const QByteArray& method, const QString& pathPattern, int status);

    ServiceFixture fixture;

private:
    QJsonObject savedState_;
};

ProfileSession& Session();

QObject* NewNoSessionTest();
QObject* NewProfileCardTest();
QObject* NewProfileEditTest();
QObject* NewProfileBadgeTest();
