/*
 * Shows the real dialogs behind a settings page's questions, with the folder chooser starting at
 * the folder DialogStartFolder returns for the suggested one.
 */
#include "SettingsPrompts.h"

#include "common/foundation/FolderHelpers.h"
#include "common/widgets/FileDialog.h"

#include <QMessageBox>

QString SettingsPrompts::ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return FileDialog::ChooseFolder(parent, title, DialogStartFolder(start));
}

void SettingsPrompts::Warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}
