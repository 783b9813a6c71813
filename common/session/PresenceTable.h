#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// What a presence look-up needs of each member of the team pool: whether the pool holds the member,
// whether the member is approved, and the stored presence. Asked for several times per painted row
// of every member list, so each team's entries sit in one flat open-addressed array of 16-byte
// cells, apart from the member records: a look-up reads one cell, rarely the next. Entries are only
// added; Clear empties the table.
class PresenceTable
{
public:
    struct Entry
    {
        bool known = false; // false when the pool never heard of the member
        bool held = false;
        bool approved = false;
        int text = -1; // into the stored texts; -1 while nothing was stored
    };

    Entry Find(quint64 team, quint64 user) const
    {
        for (const Team& t : teams_) {
            if (t.team == team)
                return t.cells[t.CellOf(user)].entry;
        }
        return {};
    }
    // One of the texts stored; valid until the table next changes.
    const QString& Text(int text) const { return texts_[text]; }

    // Room for more members of the team without growing on the way.
    void Reserve(quint64 team, int more);
    void SetMember(quint64 team, quint64 user, bool approved);
    void SetPresence(quint64 team, quint64 user, const QString& presence);
    void Clear();

private:
    // The high half folded into the low one, then a multiply by the golden ratio, whose top bits
    // spread runs and strides of indexes evenly; one multiply, as a look-up waits for it.
    static quint64 Mix(quint64 x) { return (x ^ (x >> 32)) * 0x9E3779B97F4A7C15ULL; }

    struct Cell
    {
        quint64 user = 0;
        Entry entry;
    };

    // One team's cells: a power of two of them, at most half used. A member holds few teams, so
    // they are searched in turn.
    struct Team
    {
        quint64 team = 0;
        QVector<Cell> cells;
        int shift = 64; // of a user's mix, leaving the bits of a cell index
        int used = 0;

        // The cell holding the user, or the free cell where it belongs; the cells are never all used.
        int CellOf(quint64 user) const
        {
            const int mask = cells.size() - 1;
            int at = int(Mix(user) >> shift);
            while (cells[at].entry.known && cells[at].user != user)
                at = (at + 1) & mask;
            return at;
        }
        Entry& Insert(quint64 user);
        void Grow();
    };

    Team& TeamOf(quint64 team);

    QVector<Team> teams_;
    // Members share the few presence texts there are: each distinct one is stored once.
    QVector<QString> texts_;
    QHash<QString, int> textIndexes_;
};
