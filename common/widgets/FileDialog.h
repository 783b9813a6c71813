#pragma once

#include <QFileDialog>

namespace FileDialogDetail {

// Qt's file dialog reads its state from a settings file of its own when it is built, and writes it
// back when it goes: a lock file, a sync to the disk and a rename, on the GUI thread. While this is
// set aside, that file points to a place that cannot hold one, so Qt reads nothing and skips the
// write at once. It must come before QFileDialog among the bases, so that it outlives the dialog's
// own destructor.
class QtStateAside
{
protected:
    QtStateAside();
    ~QtStateAside();
    static void SetAside();
    static void PutBack();
};

} // namespace FileDialogDetail

// The program's file and folder picker: Qt's widget dialog, which starts where the last one was left
// (its places, history, list header and view). That state lives in the installation's settings,
// whose writes go to the disk off the GUI thread, instead of Qt's own file. The given folder is
// where the dialog opens.
class FileDialog : private FileDialogDetail::QtStateAside, public QFileDialog
{
public:
    FileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter = QString());
    ~FileDialog() override;

    // Asks for an existing folder; empty when the member cancels.
    static QString ChooseFolder(QWidget* parent, const QString& caption, const QString& folder);
};
