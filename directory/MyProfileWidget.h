#pragma once

#include "api/Norvaneapi.h"

#include <QVector>
#include <QWidget>

class QLabel;

// The head bar's badge of the signed-in member: the member's own record and one record per team,
// as the service last sent them.
class MyProfileWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MyProfileWidget(QWidget* parent = nullptr);

    quint64 GetMyUserIndex() const { return me_.index; }
    // Takes the member's index before the records arrive (the service names it in the token answer).
    void SetMyUserIndex(quint64 user) { me_.index = user; }
    QString GetMyName() const { return me_.name; }
    // The team indexes of the member's per-team records, in the service's order.
    QVector<quint64> GetMyTeamIndexes() const;

    // Asks the service for the member's records again.
    bool RequestUser();
    // Forgets the member's record of a team the member no longer belongs to.
    void RemoveTeamProfile(quint64 team);
    // The member's record of that team has the role "admin" or "super_admin".
    bool IsTeamAdmin(quint64 team) const;
    // Forgets the member (log-out).
    void Clear();

signals:
    // The member's records arrived.
    void sig_userLoaded();

public slots:
    void OnProfileChanged(qulonglong team, qulonglong user);

private:
    static void OnGetUserFinished(void* context, get_user_Ret* ret);
    void ShowMember();

    Norvaneapi api_;
    user_info me_;
    QVector<user_info> teams_;
    QLabel* nameLabel_;
    QLabel* teamLabel_;
};
