#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The organisation in the demo state: "teams", "departments" and "users" (one entry per team
// membership, so one member's "id" appears once per team), "bookmarks" by user id, and a "clock"
// that stamps every change ("time" of an entry) so that change queries can answer "since".

quint64 StateId(const QJsonValue& value);
quint64 StateClock(const QJsonObject& state);
// Advances the clock and returns the new time.
quint64 StateTick(QJsonObject& state);

// Index of the element whose "id" (and "team", for memberships) match, or -1.
int FindEntry(const QJsonArray& list, quint64 id);
int FindMembership(const QJsonArray& users, quint64 team, quint64 user);

// A membership's state in its team: "approval" unless the entry says otherwise.
QString MembershipStatus(const QJsonObject& membership);

// A member as the directory calls send it, without presence and department.
QJsonObject MemberObject(const QJsonObject& membership);
// A department object as the change and profile calls send it ("is_delete" a boolean).
QJsonObject DepartmentObject(const QJsonObject& department);

// The full directory of one team: its members directly under it and the department tree with
// each department's members, as nested "department" arrays.
QJsonObject TeamDirectoryReply(const QJsonObject& state, quint64 team);
// What changed in one team after a time: departments and members stamped later.
QJsonObject TeamChangeReply(const QJsonObject& state, quint64 team, quint64 since);

// A generated organisation in the same shape: one team with a department tree and members spread
// over it, for benchmarks and load tests. Deterministic for the same arguments.
QJsonObject GenerateOrganisation(quint64 team, int departments, int members);
// The team a generated organisation joins the demo data as, and the demo data's "demo" member.
constexpr quint64 kGeneratedTeam = 20;
constexpr quint64 kDemoMember = 1001;

// Adds the generated organisation of `members` members (one department for every ten) to the
// state as team `team`, and `member`, a user of the state, to that team, so that a client signed
// in as that member loads it. False when the state holds no such member.
bool AddGeneratedTeam(QJsonObject& state, quint64 team, int members, quint64 member);
