#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>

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

    // Whether every team of the session has had its directory applied once: until then names and
    // team labels would show as placeholders.
    bool AreTeamsLoaded() const { return teamsLoaded_; }
    // The shell calls it whenever all teams are loaded; the first call of a session announces it.
    void SetTeamsLoaded();
    // Runs step now when the teams are loaded, else once they are, in this session only; nothing
    // runs when context is gone by then or the session ends first.
    void WhenTeamsLoaded(QObject* context, std::function<void()> step);

signals:
    // A member's profile changed; team 0 stands for the member's own account.
    void sig_ProfileChanged(qulonglong team, qulonglong user);
    // The head bar's count of new notices changed.
    void sig_NoticeCountChanged(int count);
    // The member unlocked the program; what waited for it may show now.
    void sig_AppUnlocked();
    // The teams of this session are loaded (once a session).
    void sig_TeamsLoaded();
    // The session ended: what waited for it is dropped.
    void sig_SessionEnded();

private:
    SessionStore() = default;

    quint64 generation_ = 0;
    QString memberId_;
    quint64 myUserIndex_ = 0;
    quint64 team_ = 0;
    QString tokenOwner_;
    bool teamsLoaded_ = false;
};
