#pragma once

#include "api/ItemRecords.h"

#include <QVector>

// What a window asks to download: the files of one team, to keep in a folder or to open.
struct FileDownloadOrder
{
    quint64 team = 0;
    bool open = false; // open the file once it is complete (one file, into the file cache)
    QVector<file_info> files;
};
