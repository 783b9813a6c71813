#pragma once

#include <QListWidget>
#include <QListWidgetItem>
#include <QPixmap>
#include <QStyledItemDelegate>

// One team row of the own-profile editor's team list.
class ProfileEditTeamListItem : public QListWidgetItem
{
public:
    ProfileEditTeamListItem(qulonglong team, const QString& teamName, bool custom);

    qulonglong team;
    QString teamName;
    bool custom = true; // the member has a team profile there; false: the team shows the default profile
};

// Paints a team row: the name, the profile state and the more-arrow.
class ProfileEditTeamListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ProfileEditTeamListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The parts of a row whose view rectangle is rect.
    QRect NameRect(const QRect& rect) const;
    QRect StateRect(const QRect& rect) const;
    QRect MoreRect(const QRect& rect) const;

private:
    const ProfileEditTeamListItem* ItemOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QPixmap more_;
};

// The member's teams in the own-profile editor, each with the state of its team profile; a click
// anywhere on a row asks for that team's profile page.
class ProfileEditTeamList : public QListWidget
{
    Q_OBJECT
public:
    explicit ProfileEditTeamList(QWidget* parent = nullptr);

    void AddTeam(qulonglong team, const QString& teamName, bool custom);

signals:
    void sig_teamMoreButtonClicked(qulonglong team, QString teamname);

public slots:
    void OnItemClicked(QListWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
