#pragma once

#include "SessionFixture.h"

#include "platform/IdleSource.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <atomic>

class RoomListDlg;

// The shortened times of the popups in this program.
constexpr int HoldMs = 150;
constexpr int SlideMs = 40;
constexpr int ClickDelayMs = 40;
constexpr int WaitMs = SessionFixture::WaitMs;

class FakeIdle final : public IdleSource
{
public:
    quint64 IdleSeconds() override { return 0; }
    bool IsScreenSaverActive() override { return screenSaver; }
    bool IsScreenLocked() override { return false; }

    std::atomic<bool> screenSaver{false};
};

SessionFixture& Service();
FakeIdle& Idle();
// Signs the demo member in as the sign-in window would and waits for the teams.
bool SignIn();
// Logs out (if signed in) and waits until the session has ended.
bool SignOut();
// The conversation view of the signed-in session.
RoomListDlg* Rooms();

// The top-level popups of one kind that exist now, oldest first.
template<class Popup>
QList<Popup*> Popups()
{
    QList<Popup*> found;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (auto* popup = qobject_cast<Popup*>(window))
            found.append(popup);
    return found;
}
// Closes every popup of the previous test.
void CloseAllPopups();

// The corner rectangle a 380 x 90 popup slides into on the primary screen.
QRect CornerTarget();

// Saves a picture of the widget for a person to look at; false when it cannot be written.
bool SavePng(QWidget* widget, const QString& name);
// The same for a popup, once it has slid in to its full size.
bool SavePopupPng(QWidget* popup, const QString& name);

QObject* NewSignedOutTest();
QObject* NewMessageNoticeTest();
QObject* NewMessagePopupTest();
QObject* NewPostPopupTest();
