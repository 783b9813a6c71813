#include "AutostartEntry.h"

#include "Log.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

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
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    quoted.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    quoted.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return quoted;
}

} // namespace

QString AutostartEntryPath(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/%0.desktop").arg(name);
}

bool WriteAutostartEntry(const QString& name, const QString& program)
{
    const QString path = AutostartEntryPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QString entry = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=%0\n"
                                             "Exec=%1\n"
                                             "Terminal=false\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(name, ExecArgument(program));
        file.write(entry.toUtf8());
        if (file.commit())
            return true;
    }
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
