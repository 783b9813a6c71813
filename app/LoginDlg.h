#pragma once

#include <QDialog>

// The frameless sign-in window of the program; it also serves as the app-lock screen.
class LoginDlg : public QDialog
{
    Q_OBJECT

public:
    // The title another start of the program looks for when the running window's handle is unknown.
    static const char* const kWindowTitle;

    explicit LoginDlg(QWidget* parent = nullptr);
};
