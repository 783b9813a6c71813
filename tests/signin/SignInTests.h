#pragma once

#include <QObject>
#include <QStringList>

class LoginDlg;
class MainWindow;
class QLineEdit;
class QPushButton;
class SessionFixture;
class QTimer;

// The three groups of sign-in tests, run by main in this order.
QObject* NewLoginTextsTest();
QObject* NewSignInWindowTest();
QObject* NewLogOutTest();

// The one loopback service of the run; started by main.
SessionFixture& Service();

// Answers every message box that opens while it lives with OK, and keeps the texts in the order
// they appeared.
class BoxAnswerer : public QObject
{
    Q_OBJECT
public:
    BoxAnswerer();
    QStringList texts;

private:
    QTimer* timer_;
};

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
// Saves a picture of the widget beside the test program, for a person to look at.
void SavePicture(QWidget* widget, const QString& name);

constexpr int WaitMs = 10000;
