#pragma once

#include <QDialog>

// The settings dialog, opened from the head bar's menu.
class MainConfigDlg : public QDialog
{
    Q_OBJECT
public:
    explicit MainConfigDlg(QWidget* parent);
};
