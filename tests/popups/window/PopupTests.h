#pragma once

#include "SessionFixture.h"

#include "ProgramService.h"
#include "ProgramSession.h"
#include "SavePicture.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

// The shortened times of the popups in this program.
constexpr int HoldMs = 150;
constexpr int SlideMs = 40;
constexpr int ClickDelayMs = 40;
constexpr int WaitMs = SessionFixture::WaitMs;

bool SignIn();
bool SignOut();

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

// The click rows of the popups: the buttons pressed in turn and how often the popup hands its
// record on.
void AddClickRows();

// The same for a popup, once it has slid in to its full size.
bool SavePopupPng(QWidget* popup, const QString& name);

QObject* NewSignedOutTest();
QObject* NewMessageNoticeTest();
QObject* NewMessagePopupTest();
QObject* NewPostPopupTest();
