#pragma once

#include <QWidget>

// The head bar of the main window: the signed-in member's identity for every other window.
class HeadWidget : public QWidget
{
    Q_OBJECT

public:
    // Created on first use, on the GUI thread.
    static HeadWidget* GetInstance();

    // The signed-in member's own user index; 0 while nobody is signed in.
    quint64 GetMyUserIndex() const { return myUserIndex_; }
    // Set by the sign-in completion once the member's own profile has arrived.
    void SetMyUserIndex(quint64 user) { myUserIndex_ = user; }

signals:
    // A member's profile in a team has changed.
    void sig_ProfileChanged(qulonglong team, qulonglong user);

private:
    explicit HeadWidget(QWidget* parent = nullptr);

    quint64 myUserIndex_ = 0;
};
