#pragma once

#include "api/ItemRecords.h"

#include <QTreeWidgetItem>

// One entry of the personal cloud list, with its file record.
class MyCloudTreeWidgetItem : public QTreeWidgetItem
{
public:
    explicit MyCloudTreeWidgetItem(const file_info& file = file_info())
        : file_(file)
    {}

    const file_info& GetFileInfo() const { return file_; }

private:
    file_info file_;
};
