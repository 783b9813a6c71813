#pragma once

class QWidget;
struct FileDownloadOrder;

// How every window downloads stored files: the head bar picks the folder (the file cache when the
// files are to be opened, else the member's download folder or a folder the member chooses), then a
// download dialog of their own fetches them; the dialog closes when the feed area closes at
// sign-out. True when the dialog was shown; false when no folder was chosen or accepted.
bool StartFileDownload(QWidget* parent, const FileDownloadOrder& order);
