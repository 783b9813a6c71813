#pragma once

#include "api/Norvaneapi.h"

#include <QPixmap>
#include <QPoint>
#include <QVector>
#include <QWidget>

// The head bar's badge of the signed-in member: round picture, name and status message on the
// bar's blue; a click on the picture or the name opens the own-profile editor. Behind it lies who is
// signed in: the member's index, name and profile record of each approved team, as the service last
// sent them. The account-wide record goes to the team pool under team 0.
class MyProfileWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MyProfileWidget(QWidget* parent = nullptr);

    quint64 GetUserIndex() const { return userIndex_; }
    // Takes the member's index before the records arrive (the service names it in the token answer).
    void SetMyUserIndex(quint64 user);
    QString GetName() const { return name_; }
    // The team indexes of the member's per-team records, in the service's order.
    QVector<quint64> GetMyTeamIndexes() const;
    const QVector<user_info>& GetTeamRecords() const { return teams_; }

    // Asks the service for the member's records again.
    void RequestUser();
    // Forgets the member's record of a team the member no longer belongs to.
    void RemoveTeamProfile(quint64 team);
    // The member's record of that team has the role "admin" or "super_admin".
    bool IsTeamAdmin(quint64 team) const;
    // Forgets the member (log-out).
    void Clear();

    QRect PictureRect() const;
    QRect NameRect() const;
    // Where the status message goes: under the name, up to the right edge, elided to fit.
    QRect StatusRect() const;

public slots:
    void OnProfileChanged(qulonglong team, qulonglong user);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static void _get_user_finished_callback(void* context, get_user_Ret* ret);
    QFont NameFont() const;
    bool IsOverLink(const QPoint& point) const;

    QPoint pressPoint_;
    QPixmap defaultPicture_;
    Norvaneapi api_;
    quint64 userIndex_ = 0;
    QString name_;
    QVector<user_info> teams_;
};
