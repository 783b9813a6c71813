/*
 * Judges whether opening a file could start a program, first by its name and then by its
 * permissions on disk. Both public functions share one set of extensions, so a type added there
 * counts for files on disk and for bare names.
 */
#include "ExecutableFile.h"

#include "FileNameHelpers.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Programs, installers, shortcuts and scripts that the desktop may run when asked to open them.
const QSet<QString>& ExecutableExtensions()
{
    // Built once, on the first call. Entries must be lower case, because the name's extension is
    // lowered before the lookup.
    static const QSet<QString> extensions = {
        QStringLiteral("exe"),     QStringLiteral("bat"),      QStringLiteral("cmd"),       QStringLiteral("com"),
        QStringLiteral("msi"),     QStringLiteral("msp"),      QStringLiteral("scr"),       QStringLiteral("pif"),
        QStringLiteral("cpl"),     QStringLiteral("hta"),      QStringLiteral("lnk"),       QStringLiteral("reg"),
        QStringLiteral("ps1"),     QStringLiteral("psm1"),     QStringLiteral("vbs"),       QStringLiteral("vbe"),
        QStringLiteral("js"),      QStringLiteral("jse"),      QStringLiteral("wsf"),       QStringLiteral("wsh"),
        QStringLiteral("jar"),     QStringLiteral("sh"),       QStringLiteral("bash"),      QStringLiteral("zsh"),
        QStringLiteral("csh"),     QStringLiteral("ksh"),      QStringLiteral("run"),       QStringLiteral("py"),
        QStringLiteral("pl"),      QStringLiteral("rb"),       QStringLiteral("deb"),       QStringLiteral("rpm"),
        QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("flatpakref")};
    return extensions;
}

} // namespace

bool HasExecutableExtension(const QString& fileName)
{
    // Trailing blanks and dots do not hide a type: some systems drop them from names.
    QString name = fileName.trimmed();
    // Blanks and dots can alternate, so both are stripped in one loop: "setup.exe. ." loses three
    // characters and ends as "setup.exe".
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return ExecutableExtensions().contains(GetFileExtension(name).toLower());
}

bool IsExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    // The name decides first, so a path that does not exist is still judged by its extension.
    if (HasExecutableExtension(info.fileName()))
        return true;
    const QFile::Permissions execute = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    // Folders normally carry execute permission so that they can be entered, hence the isFile
    // test. Any one of the execute bits is enough.
    return info.isFile() && (info.permissions() & execute);
}
