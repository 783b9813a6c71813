#pragma once

#include <QString>

// The tray-icon visibility program: the whole command line names the client's executable, whose
// notification-area icon is then set to always show.
class CTraywickApp
{
public:
    // Runs the hidden dialog to its end; false, as the program has nothing more to do then.
    bool InitInstance(const QString& commandLine);

    static constexpr int kMaxPath = 260;

    // The command line as the program's arguments after its name, joined by spaces.
    static QString CommandLine(const QStringList& arguments);
    // A command line of 1 to kMaxPath - 1 characters names the target.
    static bool HasTarget(const QString& commandLine);
    // The target name of such a command line: without enclosing double quotes.
    static QString Unquote(const QString& commandLine);
};
