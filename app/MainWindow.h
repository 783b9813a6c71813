#pragma once

#include <QMainWindow>
#include <QPointer>

class LoginDlg;

// The program's top-level window, a singleton created on first use that lives until exit.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Window messages the main window answers.
    static constexpr int kShowMainMessage = 3024; // another start of the program hands over

    // The main window, built on the first call.
    static MainWindow* GetInstance();
    // The main window if one exists, without creating it.
    static MainWindow* ExistingInstance() { return instance_; }

    ~MainWindow() override;

    // Shows the sign-in window of a signed-out program (a visible one is only brought forward) and
    // records this window as the running instance's.
    void ShowLogin();
    // Records the widget's native handle as "mainHandle" of the running-instance key.
    static void WriteMainHandle(QWidget* widget);
    LoginDlg* GetLoginDlg() const;

public slots:
    // Brings the window that stands for the program to the front.
    void OnShowMainAction();
    // A window message delivered to the running program.
    void OnWindowMessage(int message);

private:
    MainWindow();

    QPointer<LoginDlg> loginDlg_;
    bool showingLogin_ = false;

    // Defined in the header so that foundation code can test for the window without linking it.
    static inline MainWindow* instance_ = nullptr;
};
