#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a download asks of the head bar: where the files go (ShellServices::GetDownloadDirectory).
struct DownloadRequest
{
    QWidget* parent = nullptr;
    bool openOnly = false; // the files are opened, not kept: they go to the file cache
    QStringList files;     // must not be empty
    QString folder;        // out: the chosen folder
};
