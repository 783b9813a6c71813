#pragma once

#include <QPersistentModelIndex>
#include <QtGlobal>

// The progress of the one file a chat window is uploading, shared by the window, the upload's
// progress callback (its context) and the row painter. Every window has its own, so that a cancel
// in one leaves another window's upload running; the counts are 64-bit as files are.
struct ChatUploadState
{
    bool cancel = false;
    qint64 done = 0;
    qint64 total = 0;
    // The temporary id and the row of the file being uploaded.
    qint64 rowId = 0;
    QPersistentModelIndex row;

    void Start(qint64 id, const QModelIndex& index)
    {
        cancel = false;
        done = 0;
        total = 0;
        rowId = id;
        row = index;
    }
};
