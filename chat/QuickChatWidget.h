#pragma once

#include <QWidget>

// The quick-chat window of a signed-in session, created at sign-in and destroyed at log-out.
class QuickChatWidget : public QWidget
{
    Q_OBJECT
public:
    static QuickChatWidget* GetInstance();
    static void DestroyInstance();
    static bool HasInstance() { return instance_ != nullptr; }

    // Brings the window up afresh for a new search.
    void ResetAndShow();

private:
    QuickChatWidget();
    ~QuickChatWidget() override;

    static QuickChatWidget* instance_;
};
