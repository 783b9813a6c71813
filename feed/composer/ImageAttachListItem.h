#pragma once

#include <QImage>
#include <QListWidgetItem>
#include <QString>

// One attachment tile: a file on this computer (no file id) or one already stored by the service.
class ImageAttachListItem : public QListWidgetItem
{
public:
    QString path_;   // the local path, or the stored file's name
    QString fileId_; // the service's id; empty for a local file
    // The id the service gave this local file when it was uploaded for a post that then failed: a
    // retry sends it without uploading the file again.
    QString storedId_;
    quint64 owner_ = quint64(-1);
    int type_ = 0; // 1 file, 2 image, 3 video
    qint64 size_ = 0;
    QImage thumbnail_;

    bool IsLocal() const { return fileId_.isEmpty() && !path_.isEmpty(); }
    bool IsCloud() const { return !fileId_.isEmpty(); }
};
