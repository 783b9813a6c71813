#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The signed-in member as every window reads it: the sign-in id, the own user index, the team in
// front and the member whose tokens the calls use. The shell fills it; windows read it
// and announce a changed profile through it.
//
// The generation grows at each sign-in and each log-out, so a completion that arrives late can
// compare the generation it started under with the current one and drop itself when they differ.
class SessionStore : public QObject
{
    Q_OBJECT
public:
    static SessionStore* GetInstance();

    // A new session for the sign-in id; the previous session's values are gone.
    void BeginSession(const QString& memberId);
    // The session ended; every value returns to its empty state.
    void EndSession();

    quint64 GetGeneration() const { return generation_; }
    bool IsCurrent(quint64 generation) const { return generation == generation_; }

    QString GetMemberId() const { return memberId_; }
    quint64 GetMyUserIndex() const { return myUserIndex_; }
    void SetMyUserIndex(quint64 user) { myUserIndex_ = user; }
    quint64 GetTeam() const { return team_; }
    void SetTeam(quint64 team) { team_ = team; }
    QString GetTokenOwner() const { return tokenOwner_; }
    void SetTokenOwner(const QString& memberId) { tokenOwner_ = memberId; }

signals:
    // A member's profile changed; team 0 stands for the member's own account.
    void sig_ProfileChanged(qulonglong team, qulonglong user);
    // The head bar's count of new notices changed.
    void sig_NoticeCountChanged(int count);
    // The member unlocked the program; what waited for it may show now.
    void sig_AppUnlocked();

private:
    SessionStore() = default;

    quint64 generation_ = 0;
    QString memberId_;
    quint64 myUserIndex_ = 0;
    quint64 team_ = 0;
    QString tokenOwner_;
};
