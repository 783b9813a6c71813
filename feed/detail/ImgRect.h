#pragma once

#include "api/ItemRecords.h"

#include <QMetaType>
#include <QRect>
#include <QSize>

// One image or video square of the post detail and the file it shows.
struct ImgRect
{
    QRect rect{0, 0, -1, -1}; // in the detail content's coordinates
    file_info file;           // an image (type 2) or a video (type 3)
    QSize thumbSize{-1, -1};  // the thumbnail's size as the service sent it
};
Q_DECLARE_METATYPE(ImgRect)
