#pragma once

#include "platform/DesktopOpener.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QUrl>
#include <QtTest>

// Stands in for the desktop's opener while it lives: records every address handed to the desktop
// and launches nothing.
class LinkRecorder : public DesktopOpener
{
public:
    LinkRecorder() { DesktopOpener::Replace(this); }
    ~LinkRecorder() override { DesktopOpener::Replace(nullptr); }
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    bool Open(const QUrl& url, QObject*, Failed) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};

// A stand-in for the desktop's opener program: a shell script at path running body, where "$1" is
// the address handed to it. Empty when it could not be written.
inline QString WriteOpenerScript(const QString& path, const QByteArray& body)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n" + body + '\n') < 0)
        return QString();
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Whether every opener program started meanwhile has ended, and what it left to tell has been told,
// within ms.
inline bool OpenersEnded(int ms = 15000)
{
    const bool ended = QTest::qWaitFor(
        [] {
            return QCoreApplication::instance()
                ->findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly)
                .isEmpty();
        },
        ms);
    QCoreApplication::processEvents();
    return ended;
}
