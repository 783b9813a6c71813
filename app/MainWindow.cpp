#include "MainWindow.h"

MainWindow* MainWindow::GetInstance()
{
    if (!instance_)
        instance_ = new MainWindow();
    return instance_;
}

MainWindow::MainWindow()
    : QMainWindow(nullptr)
{}

MainWindow::~MainWindow()
{
    if (instance_ == this)
        instance_ = nullptr;
}
