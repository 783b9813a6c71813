#include "PresenceTable.h"

#include <QtAlgorithms>

#include <utility>

namespace {

constexpr int kFirstSize = 64;

} // namespace

PresenceTable::Entry& PresenceTable::Team::Insert(quint64 user)
{
    if ((used + 1) * 2 > cells.size())
        Grow();
    Cell& cell = cells[CellOf(user)];
    if (!cell.entry.known) {
        cell.user = user;
        cell.entry.known = true;
        ++used;
    }
    return cell.entry;
}

void PresenceTable::Team::Grow()
{
    const QVector<Cell> old = std::exchange(cells, QVector<Cell>(qMax(kFirstSize, cells.size() * 2)));
    shift = 64 - qCountTrailingZeroBits(quint32(cells.size()));
    for (const Cell& cell : old) {
        if (cell.entry.known)
            cells[CellOf(cell.user)] = cell;
    }
}

PresenceTable::Team& PresenceTable::TeamOf(quint64 team)
{
    for (Team& t : teams_) {
        if (t.team == team)
            return t;
    }
    Team added;
    added.team = team;
    teams_.append(added);
    return teams_.last();
}

void PresenceTable::Reserve(quint64 team, int more)
{
    // A team is only listed with cells: Find reads one without asking.
    if (more <= 0)
        return;
    Team& t = TeamOf(team);
    while ((t.used + more) * 2 > t.cells.size())
        t.Grow();
}

void PresenceTable::SetMember(quint64 team, quint64 user, bool approved)
{
    Entry& entry = TeamOf(team).Insert(user);
    entry.held = true;
    entry.approved = approved;
}

void PresenceTable::SetPresence(quint64 team, quint64 user, const QString& presence)
{
    auto known = textIndexes_.constFind(presence);
    if (known == textIndexes_.cend()) {
        known = textIndexes_.insert(presence, texts_.size());
        texts_.append(presence);
    }
    TeamOf(team).Insert(user).text = *known;
}

void PresenceTable::Clear()
{
    *this = PresenceTable();
}
