#pragma once

#include <QMainWindow>

// The program's top-level window, a singleton created on first use that lives until exit.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The main window, built on the first call.
    static MainWindow* GetInstance();
    // The main window if one exists, without creating it.
    static MainWindow* ExistingInstance() { return instance_; }

    ~MainWindow() override;

private:
    MainWindow();

    // Defined in the header so that foundation code can test for the window without linking it.
    static inline MainWindow* instance_ = nullptr;
};
