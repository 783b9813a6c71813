#pragma once

#include "api/ItemRecords.h"

#include <QListWidget>
#include <QPoint>
#include <QVector>

class ImageAttachListItem;

// The composer's strip of attachment tiles: local files and files already stored by the service,
// each listed once, with a remove button while nothing is being sent.
class ImageAttachList : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int TileWidth = 74;
    static constexpr int TileHeight = 110;
    static constexpr int ThumbSide = 60;

    explicit ImageAttachList(QWidget* parent = nullptr);

    // The file dialog; true when files were chosen.
    bool SelectFiles();
    void AddFiles(const QStringList& paths);
    void AddFile(const QString& path, bool* duplicate);
    bool AddCloudFiles(QVector<file_info>& files);
    void AddCloudFile(const file_info& file, const QPixmap& thumbnail, bool* duplicate);

    int GetLocalFileCount() const;
    int GetCloudFileCount() const;
    QVector<ImageAttachListItem*> GetTypedItems() const;
    ImageAttachListItem* Tile(int row) const;
    // The height the tiles need at the current width; 0 without tiles.
    int AdjustHeight();
    // Sets the cancel request of every tile's transfer overlay.
    void SetItemsState(bool cancel);
    // The library's upload progress report; context is the tile's AttachFilesTransferWidget.
    static void UploadProgress(void* context, QString fileName, qint64 done, qint64 total, bool* cancel);

    bool busy_ = false;

signals:
    void sig_Clicked(QPoint pt);
    void sig_NeedToAdjust();
    void sig_Show();

public slots:
    void OnClicked(QPoint pt);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void AppendTile(ImageAttachListItem* tile);
    void ShowDuplicateNotice();

    QPoint pressPos_;
};
