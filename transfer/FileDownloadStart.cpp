#include "FileDownloadStart.h"

#include "FileDownloadDlg.h"

#include "app/HeadWidget.h"
#include "feed/MainFeedWidget.h"

bool StartFileDownload(QWidget* parent, const FileDownloadOrder& order)
{
    HeadWidget* head = HeadWidget::GetInstance();
    DownloadRequest request;
    request.parent = parent;
    request.openOnly = order.open;
    for (const file_info& file : order.files)
        request.files << file.name;
    if (!head->GetDownloadDirectory(request))
        return false;
    auto* dlg = new FileDownloadDlg(nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    if (MainFeedWidget* feed = head->GetMainFeedWidget())
        QObject::connect(feed, &MainFeedWidget::sig_close, dlg, &QWidget::close);
    dlg->SetFiles(order);
    if (!dlg->SetSavePath(request.folder)) {
        dlg->close();
        return false;
    }
    dlg->show();
    return true;
}
