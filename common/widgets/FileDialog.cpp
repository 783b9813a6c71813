#include "FileDialog.h"

#include "common/foundation/GlobalConfig.h"

#include <QSettings>
#include <QStandardPaths>

namespace FileDialogDetail {

QtStateAside::QtStateAside()
{
    SetAside();
}

QtStateAside::~QtStateAside()
{
    PutBack();
}

// Qt's dialogs name their file through the per-user path of the native format; the program's own
// settings use the INI format, whose path stays as it is.
void QtStateAside::SetAside()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

void QtStateAside::PutBack()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace FileDialogDetail

FileDialog::FileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
    : QFileDialog(parent, caption, folder, filter)
{
    if (const GlobalConfig* config = GetGlobalConfig())
        restoreState(config->GetFileDialogState());
    // The restored state carries the folder the last dialog showed; this one opens where it was asked.
    if (!folder.isEmpty())
        setDirectory(folder);
    PutBack();
}

FileDialog::~FileDialog()
{
    if (GlobalConfig* config = GetGlobalConfig())
        config->SetFileDialogState(saveState());
    SetAside();
}

QString FileDialog::ChooseFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    FileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
