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

PresenceTable::Entry& PresenceTable::Insert(quint64 team, quint64 user)
{
    for (Team& t : teams_) {
        if (t.team == team)
            return t.Insert(user);
    }
    Team added;
    added.team = team;
    teams_.append(added);
    return teams_.last().Insert(user);
}

void PresenceTable::SetMember(quint64 team, quint64 user, bool approved)
{
    Entry& entry = Insert(team, user);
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
    Insert(team, user).text = *known;
}

void PresenceTable::Clear()
{
    *this = PresenceTable();
}
