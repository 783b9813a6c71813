#pragma once

#include "api/Norvaneapi.h"

#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <QWidget>

class ChattingDlg;
class QListWidgetItem;
class QPushButton;
class UserListWidget;
struct RoomInfo;

// The panel a chat window opens beside itself from its menu button: shared files, the alert switch,
// rename, invite, the room's members, a new conversation with them and leaving. Most buttons only
// forward to the chat window; the panel lists the members, paints its buttons and closes when it
// loses activation.
class RoomMenuWidget : public QWidget
{
    Q_OBJECT
public:
    RoomMenuWidget(QWidget* parent, ChattingDlg* chatWindow);

    // Rebuilds the member list: the signed-in member first, the others by name.
    void SetMembers(const QVector<quint64>& members);
    UserListWidget* GetUserList() const { return userList_; }
    QPushButton* GetNewButton() const { return newButton_; }
    QPushButton* GetOutButton() const { return outButton_; }
    QPushButton* GetAlertButton() const { return alertButton_; }

signals:
    void sig_ShowProfile(qulonglong userIndex);

public slots:
    void OnFileViewButtonClicked();
    void OnInviteButtonClicked();
    void OnOutButtonClicked();
    void OnNewButtonClicked();
    void OnUserIconClicked(QListWidgetItem* item);
    void OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildForm();
    void UpdateNewButton();
    void PaintButton(QPushButton* button);
    void AddMember(quint64 user);

    Norvaneapi api_;
    const RoomInfo* room_;
    QPointer<ChattingDlg> chatWindow_;
    bool keepOpen_ = false;
    QPixmap fileIcon_;
    QPixmap alertOnIcon_;
    QPixmap alertOffIcon_;
    QPixmap renameIcon_;
    QPixmap inviteIcon_;
    QPixmap inviteHoverIcon_;

    QWidget* buttonWidget_ = nullptr;
    QPushButton* fileButton_ = nullptr;
    QPushButton* alertButton_ = nullptr;
    QPushButton* nameButton_ = nullptr;
    QPushButton* inviteButton_ = nullptr;
    UserListWidget* userList_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* outButton_ = nullptr;
};
