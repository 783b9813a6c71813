#pragma once

#include "api/ItemRecords.h"

#include <QListWidget>
#include <QString>
#include <QVector>

class QEvent;
class QLineEdit;
class QPainter;
class QPixmap;
class QRect;

// What the member lists of a feed group share: the members' names from the team pool, their order,
// the name filter, the search edit's hint and the painted parts of a member row. A member record
// carries the name in spare1 and the department in spare2.

// Name and department of each member from the team pool; the pool's placeholder texts for a member
// it does not hold.
void FillMemberNames(QVector<feedgroup_user_info>& members, quint64 team);
// By name in UTF-16 code units: upper-case Latin letters before lower-case ones, accented and Hangul
// letters after both; not locale-aware.
void SortMembersByName(QVector<feedgroup_user_info>& members);
bool HoldsMember(quint64 team, quint64 user);

// Hides every row whose name does not contain text, ignoring case; an empty text shows every row.
// Rows of another item class stay as they are.
template<class Item>
void FilterRowsByName(QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row) {
        if (auto* item = dynamic_cast<Item*>(list->item(row)))
            item->setHidden(!item->name.contains(text, Qt::CaseInsensitive));
    }
    list->viewport()->repaint();
}

// The 50 pixels high row of a name search in parent: the grey frameless edit "inputEdit_", 30 high,
// 10 pixels in from every side of the row.
QLineEdit* BuildSearchRow(QWidget* parent, const char* rowName, QWidget*& row);

// Over an empty edit that does not have the focus: lets the edit paint itself, then draws the search
// icon 8 pixels in and the grey hint beside it; true when it did (the event is then consumed).
bool PaintSearchHint(QLineEdit* edit, QEvent* paintEvent, bool focused, const QPixmap& icon, const QString& hint);

// The member's cached profile picture cut to the square, else the placeholder scaled into it, clipped
// round.
void PaintRoundPicture(QPainter* painter, const QRect& square, quint64 team, quint64 user, const QPixmap& placeholder);
// The bold name from left, vertically centred in the row, and the grey department after it.
void PaintNameAndDepartment(QPainter* painter, const QRect& row, int left, const QString& name,
                            const QString& department);
