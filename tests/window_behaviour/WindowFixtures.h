#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QString>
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
