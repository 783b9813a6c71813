#pragma once

#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "directory/DepartmentTree.h"

#include <QApplication>
#include <QDialog>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QTimer>

// The fixture organisation: team T (11) holding member m1 (2000) and department A (1002), which
// holds member m2 (2006) and department B (1003) with member m3 (2013); the signed-in member is 1001.
namespace Fixture {

constexpr quint64 T = 11;
constexpr quint64 A = 1002;
constexpr quint64 B = 1003;
constexpr quint64 M1 = 2000;
constexpr quint64 M2 = 2006;
constexpr quint64 M3 = 2013;
constexpr quint64 Me = 1001;

inline team_info Team(quint64 index, const QString& name)
{
    team_info team;
    team.index = index;
    team.name = name;
    team.status = QStringLiteral("approval");
    return team;
}

inline user_team_info Department(quint64 team, quint64 index, quint64 parent, const QString& name, bool deleted = false)
{
    user_team_info department;
    department.team = team;
    department.index = index;
    department.parent = parent;
    department.name = name;
    department.is_delete = deleted;
    return department;
}

inline user_info User(quint64 team, quint64 index, quint64 department, const QString& name,
                      const QString& status = QStringLiteral("approval"))
{
    user_info user;
    user.team = team;
    user.index = index;
    user.name = name;
    user.status = status;
    user.department.index = department;
    user.department.team = team;
    return user;
}

inline void AddUser(user_info user)
{
    TeamPool::GetInstance()->SetUserInfo(user);
}

// Fills the pool with the fixture organisation and returns its team list.
inline QVector<team_info> Fill()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    pool->SetTeamInfo(Team(T, QStringLiteral("T")));
    pool->SetDepartmentInfo(Department(T, A, 0, QStringLiteral("A")));
    pool->SetDepartmentInfo(Department(T, B, A, QStringLiteral("B")));
    user_info m1 = User(T, M1, 0, QStringLiteral("m1"));
    m1.job_title = QStringLiteral("Analyst");
    m1.position = QStringLiteral("Lead");
    m1.phone = QStringLiteral("+82-2-555-2000");
    m1.email = QStringLiteral("m1@example.test");
    AddUser(m1);
    user_info m2 = User(T, M2, A, QStringLiteral("m2"));
    m2.message = QStringLiteral("Back after lunch");
    AddUser(m2);
    AddUser(User(T, M3, B, QStringLiteral("m3")));
    AddUser(User(T, Me, A, QStringLiteral("me")));
    SessionStore::GetInstance()->SetMyUserIndex(Me);
    return {Team(T, QStringLiteral("T"))};
}

inline QStringList ChildNames(QTreeWidgetItem* row)
{
    QStringList names;
    for (int i = 0; row && i < row->childCount(); ++i)
        names << row->child(i)->text(0);
    return names;
}

// Closes the next modal dialog once it shows; the count tells how many were closed.
class ModalCloser : public QObject
{
public:
    ModalCloser()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++closed;
                dialog->reject();
            }
        });
        timer_.start(20);
    }
    int closed = 0;

private:
    QTimer timer_;
};

// The tree with the two halves of its drag reachable, so that a test drives the drag with
// synthetic events instead of the platform's drag loop.
class DragTree : public DepartmentTree
{
public:
    using DepartmentTree::BeginDrag;
    using DepartmentTree::EndDrag;
    using DepartmentTree::indexFromItem;
    using DepartmentTree::startDrag;

    // Sends a drag move (and, when drop is set, a drop) over the row's point at fraction fy of its height.
    bool DragOver(QTreeWidgetItem* row, double fy, bool drop, const QMimeData* data = nullptr)
    {
        const QRect rect = visualItemRect(row);
        const QPoint at(rect.left() + rect.width() / 2, rect.top() + int(rect.height() * fy));
        QMimeData empty;
        const QMimeData* mime = data ? data : &empty;
        // Drag moves and drops reach the widget that accepted the drag's entry.
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &move);
        const bool accepted = move.isAccepted() && move.dropAction() != Qt::IgnoreAction;
        if (drop) {
            QDropEvent dropEvent(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport(), &dropEvent);
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(viewport(), &leave);
        }
        return accepted;
    }
};

} // namespace Fixture
