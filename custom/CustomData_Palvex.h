#pragma once

#include "CustomUserInfo.h"

#include <QMap>
#include <QMutex>
#include <QObject>

// The telephony edition's controller: the customer directory records of the members of the
// signed-in member's teams, keyed by login id. The rest of the program reaches it through CustomData.
class CustomData_Palvex : public QObject
{
    Q_OBJECT
public:
    explicit CustomData_Palvex(QObject* parent = nullptr);

    // A copy of the record of the member's login id; the default record for a member the team pool
    // does not know, without login id, or without a record. Never blocks on the network.
    custom_user_info GetUserInfo(quint64 team, quint64 user) const;

private slots:
    // A one-member look-up answered: the record is kept unless one is stored already, and the open
    // profile cards take it.
    void OnUserInfoComplete(custom_user_info* userInfo, QObject* threadPtr);

private:
    QMap<QString, custom_user_info> userMap_;
    mutable QMutex mutex_; // guards userMap_, one item at a time
};
