#include "AutostartEntry.h"

#include "FolderHelpers.h"
#include "Log.h"
#include "ProgramIcon.h"

#include <QFile>
#include <QStandardPaths>

namespace {

// The string escapes of every value of a desktop entry.
QString EscapedValue(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    value.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    value.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return value;
}

// The program as one quoted argument of an Exec line: the desktop-entry quoting rule inside double
// quotes, "%" doubled (field codes), then the string escapes of every value.
QString ExecArgument(const QString& program)
{
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return EscapedValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

} // namespace

QString AutostartEntryPath(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/%0.desktop").arg(name);
}

bool WriteAutostartEntry(const QString& name, const QString& program)
{
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=%0\n"
                                   "Exec=%1\n"
                                   "Terminal=false\n"
                                   "X-GNOME-Autostart-enabled=true\n")
                        .arg(name, ExecArgument(program));
    const QString icon = ProgramIconFile();
    if (!icon.isEmpty())
        entry += QStringLiteral("Icon=%0\n").arg(EscapedValue(icon));
    const QString path = AutostartEntryPath(name);
    // Every sign-in stores the entry again: one that already reads the same is left alone.
    if (WriteFileIfChanged(path, entry.toUtf8()))
        return true;
    WriteLog(1, QStringLiteral("WriteAutostartEntry"), "[ERROR] autostart entry not written (%ls)",
             qUtf16Printable(path));
    return false;
}

bool RemoveAutostartEntry(const QString& name)
{
    const QString path = AutostartEntryPath(name);
    QFile file(path);
    if (!file.exists() || file.remove())
        return true;
    WriteLog(1, QStringLiteral("RemoveAutostartEntry"), "[ERROR] autostart entry not removed (%ls)",
             qUtf16Printable(path));
    return false;
}
