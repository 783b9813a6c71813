#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// One row of a post's file list: the header row (its "Select All" box and the two save buttons) or
// one attached file. A file the service no longer holds (no owner) can be neither checked nor opened.
class FeedFileListItem : public QListWidgetItem
{
public:
    FeedFileListItem(const file_info& file, bool header)
        : file_(file)
        , header_(header)
    {
        if (IsDeleted()) {
            setFlags(flags() & ~Qt::ItemIsUserCheckable);
            setCheckState(Qt::Unchecked);
        }
    }

    const file_info& File() const { return file_; }
    bool IsHeader() const { return header_; }
    bool IsDeleted() const { return !header_ && file_.owner == kAllOnesId; }
    bool IsCheckable() const { return flags() & Qt::ItemIsUserCheckable; }
    void SetCheckStateIfCheckable(Qt::CheckState state)
    {
        if (IsCheckable())
            setCheckState(state);
    }

private:
    file_info file_;
    bool header_;
};
