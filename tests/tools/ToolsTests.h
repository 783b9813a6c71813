#pragma once

#include <QObject>

// The install-time program: its command line and the closing of running instances.
class SetupmateTest : public QObject
{
    Q_OBJECT
private slots:
    void exitCodes_data();
    void exitCodes();
    void fileNamePart_data();
    void fileNamePart();
    void closesOnlyThatExecutable();
    void closesAnInstanceWhoseFileWasReplaced();
    void endsAProgramThatIgnoresTheRequest();
    void closesEveryInstance();
};

// The tray-icon visibility program: command line, matching of the icons, log lines.
class TraywickTest : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void icons_data();
    void icons();
    void trayUnavailable();
    void programRuns_data();
    void programRuns();
};
