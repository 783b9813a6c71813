#pragma once

#include "StorageSideListWidget.h"

#include "common/session/RoomInfo.h"

#include <QVector>

// The chat rooms of one team in the shared-files browser, copied from the main window's room list:
// a round picture and the room's title per row. A one-to-one room with one member shows that
// member's picture, fetched when the row comes into view.
class StorageChatRoomListWidget : public StorageSideListWidget
{
    Q_OBJECT
public:
    static constexpr int PictureSize = 150;

    explicit StorageChatRoomListWidget(QWidget* parent = nullptr);

    void SetTeam(quint64 team);
    void SelectRoom(quint64 room);
    QString GetSelectedRoomTitle() const;

    // The member whose picture a room shows; 0 when it shows a default picture.
    static quint64 PictureMember(const RoomInfo& room);

protected:
    void FetchPicture(const QListWidgetItem* entry) override;

private:
    QVector<RoomInfo> rooms_;
};
