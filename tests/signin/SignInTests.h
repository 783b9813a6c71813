#pragma once

#include "BoxAnswerer.h"
#include "SavePicture.h"

#include <QObject>
#include <QStringList>

class LoginDlg;
class MainWindow;
class QLineEdit;
class QPushButton;
class SessionFixture;
class QTimer;

// The groups of sign-in tests, run by main in this order.
QObject* NewLoginTextsTest();
QObject* NewSignInWindowTest();
QObject* NewSessionWindowsTest();
QObject* NewLogOutTest();
QObject* NewQuitWithoutTrayTest();

// The one loopback service of the run; started by main.
SessionFixture& Service();

// The program's state between tests: signed out, a fresh installation configuration, a new
// sign-in window shown, the service back to its demo data.
LoginDlg* FreshSignInWindow();
// Signs the demo member in by typing and waits for the teams; false when it did not happen.
bool SignInByTyping(LoginDlg* dialog, const QString& id = QStringLiteral("demo"),
                    const QString& password = QStringLiteral("demo"));
// Logs out (if signed in) and waits until the sign-in window is back.
bool SignOut();

QLineEdit* Field(LoginDlg* dialog, const char* name);
QPushButton* Button(LoginDlg* dialog, const char* name);

constexpr int WaitMs = 10000;
