#pragma once

#include <QListWidgetItem>
#include <QPair>
#include <QPersistentModelIndex>
#include <QQueue>

#include <functional>

class Norvaneapi;
class QListWidget;

// Profile pictures for the rows a member list reports visible once it stops scrolling. Reports are
// queued, so one that arrives while a pass runs is taken by that pass instead of starting another.
class ProfileThumbQueue
{
public:
    // The member a row shows; false for a row without one.
    using RowMember = std::function<bool(const QListWidgetItem* item, quint64& team, quint64& user)>;

    ProfileThumbQueue(QListWidget* list, Norvaneapi* api, RowMember rowMember);

    // The member of rows of an item class with team and user fields.
    template<class Item>
    static RowMember MemberOf()
    {
        return [](const QListWidgetItem* item, quint64& team, quint64& user) {
            const auto* row = dynamic_cast<const Item*>(item);
            if (row) {
                team = row->team;
                user = row->user;
            }
            return row != nullptr;
        };
    }

    // Asks the pixmap pool for the pictures of rows first to last (an invalid last: the list's last
    // row); an invalid first ends the pass and leaves later reports queued.
    void Request(const QModelIndex& first, const QModelIndex& last);

private:
    QListWidget* list_;
    Norvaneapi* api_;
    RowMember rowMember_;
    QQueue<QPair<QPersistentModelIndex, QPersistentModelIndex>> pending_;
    bool busy_ = false;
};
