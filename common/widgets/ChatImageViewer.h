#pragma once

#include "ServerImageViewer.h"

struct get_room_files_Ret;

// The picture window of one chat room: it walks with previous and next through the room's
// pictures and videos in message order, loading the room's media list in pages around the file it
// was opened on and further as the member reaches either end. An end marker (type 4) at an end
// stops paging that way.
class ChatImageViewer : public ServerImageViewer
{
    Q_OBJECT
public:
    static constexpr int FirstPageSize = 5;
    static constexpr int PageSize = 20;
    static constexpr int EndMarkerType = 4;
    // How long a list refresh waits while the viewer is still busy.
    static int RefreshRetryMs;

    explicit ChatImageViewer(QWidget* parent = nullptr);
    ~ChatImageViewer() override;

    // Opens the viewer on a file of the room and loads the media around it.
    void SetRoomImage(quint64 team, quint64 room, quint64 group, const QString& title, const file_info& file);

    int CurrentPosition() const { return position_; }
    const QVector<file_info>& ImageList() const { return images_; }
    bool IsListLoading() const { return busy_.IsSet(); }
    bool IsPrevAvailable() const;
    bool IsNextAvailable() const;

public slots:
    // Reloads the list around the shown file once nothing is in flight.
    void OnUpdateImageList();

protected:
    void UpdateCaption() override;
    void ShowPrev() override;
    void ShowNext() override;
    void UpdateNavButtons() override;

private:
    void LoadImageList(int reverse);
    // Sends a page request anchored on the entry; false (busy mark cleared) when it was not sent.
    bool RequestPage(const file_info& anchor, int count, int reverse, void* callback);
    void AppendFiles(const QVector<file_info>& files, bool addEndMarker);
    void PrependFiles(const QVector<file_info>& files, bool addEndMarker);
    void ShowCurrent();
    // Undoes the step a page request made towards its end (reverse 1: the front).
    void StepBack(int reverse);
    static void OnFirstPagesFinished(void* context, get_room_files_Ret* ret);
    static void OnPageFinished(void* context, get_room_files_Ret* ret);

    QString caption_;
    int position_ = 0;
    QVector<file_info> images_;
    file_info endMarker_;
    WaitCursor busy_{true};
    Norvaneapi listApi_;
};
