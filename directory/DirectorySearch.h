#pragma once

#include "TreeItemData.h"

#include <QString>
#include <QVector>

class DepartmentTree;

// The searches over the organisation tree. Hits are the tree rows' own records, valid until the tree
// is next rebuilt or cleared; each hit's matchPosition is the place of the text in the row's name,
// or -1 when another field matched.

// The text without the marks people type into phone numbers: - ( ) < >.
QString RemovePhoneMarks(const QString& text);

// How a member row matches: the position in its name, -1 for a match in another field, -2 for none.
// With cleanPhones, phone and mobile lose their marks and are compared with phoneText; otherwise
// both are compared with text.
int MatchMemberRow(const TreeItemData& row, const QString& name, const QString& text, const QString& phoneText,
                   bool cleanPhones);

// The directory search: members by name, e-mail, message, job title, position and phone numbers
// without their marks; departments by name. Favourites rows and team rows are never hits. Hits come
// by match position as unsigned (so -1 comes last), then by name, then in tree order.
void SearchDepartmentTree(DepartmentTree* tree, const QString& text, QVector<TreeItemData*>& users,
                          QVector<TreeItemData*>& departments);

// Members only, phones compared as typed, the member excludedUser never a hit.
void SearchDepartmentTreeUsers(DepartmentTree* tree, const QString& text, quint64 excludedUser,
                               QVector<TreeItemData*>& users);

// The hint of an empty search box: the given text, or the default listing the searched fields.
QString MakeFellowSearchHint(const QString& text);
