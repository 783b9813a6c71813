#include "CTraywickDlg.h"

#include "CNotificationCallback.h"

#include <QMetaObject>

CTraywickDlg::~CTraywickDlg()
{
    CNotificationCallback::Delete();
}

void CTraywickDlg::DoModal()
{
    OnInitDialog();
    loop_.exec();
}

void CTraywickDlg::OnInitDialog()
{
    // Without a target, or without a tray, there is nothing to wait for.
    if (target_.isEmpty() || !CNotificationCallback::Register(target_, this))
        PostCancel();
}

void CTraywickDlg::PostCancel()
{
    QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
}
