#include "MainConfigDlg.h"

MainConfigDlg::MainConfigDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MainConfigDlg"));
    setWindowTitle(tr("Settings"));
}
