#include "CTraywickApp.h"

#include "CTraywickDlg.h"
#include "DebugOutput.h"

#include <QStringList>

QString CTraywickApp::CommandLine(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

bool CTraywickApp::HasTarget(const QString& commandLine)
{
    return !commandLine.isEmpty() && commandLine.size() < kMaxPath;
}

QString CTraywickApp::Unquote(const QString& commandLine)
{
    if (commandLine.size() >= 2 && commandLine.startsWith(QLatin1Char('"')) && commandLine.endsWith(QLatin1Char('"')))
        return commandLine.mid(1, commandLine.size() - 2);
    return commandLine;
}

bool CTraywickApp::InitInstance(const QString& commandLine)
{
    CTraywickDlg dialog;
    if (HasTarget(commandLine)) {
        dialog.SetTarget(Unquote(commandLine));
        DebugOutput("[Traywick] TraywickApp InitInstance [m_lpCmdLine:%s]\r\n", commandLine.toUtf8().constData());
    } else {
        DebugOutput("[Traywick] TraywickApp InitInstance no arg\r\n");
    }
    dialog.DoModal();
    return false;
}
