#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <QtTest>

// Pictures of what the tests show, kept beside the test program for a person to look at.
inline QString SaveShot(const QPixmap& picture, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    picture.save(path);
    return path;
}

inline bool OnPlatform(const char* name)
{
    return QGuiApplication::platformName() == QLatin1String(name);
}

// Tests that stand in for the window system (moves it reports, activation) need the offscreen
// platform; a real display answers on its own schedule.
#define REQUIRE_OFFSCREEN()                                                                                            \
    do {                                                                                                               \
        if (!OnPlatform("offscreen"))                                                                                  \
            QSKIP("simulates the window system; runs on the offscreen platform");                                      \
    } while (false)

// A mouse event at a point of the widget: a press or release of button, or a move (button ignored)
// with the buttons held.
inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}
