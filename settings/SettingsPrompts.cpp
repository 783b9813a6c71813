#include "SettingsPrompts.h"

#include "common/foundation/FolderHelpers.h"

#include <QFileDialog>
#include <QMessageBox>

QString SettingsPrompts::ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, DialogStartFolder(start),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void SettingsPrompts::Warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}
