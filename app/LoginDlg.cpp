#include "LoginDlg.h"

#include "common/DpiScale.h"

const char* const LoginDlg::kWindowTitle = "노르베인 로그인";

LoginDlg::LoginDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setMinimumSize(320, 480);
    setMaximumSize(320, 480);
    ScaleWidgetTreeByDpi(this);
}
