#pragma once

#include "api/ItemRecords.h"

#include <QDialog>
#include <QVector>

// What a window that attaches stored files needs of the cloud storage's picker, without knowing the
// storage area that implements it: the files chosen with its attach button, and the rows dragged
// from its file tree.
class CloudAttachDlg : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Appends the selected files in selection order; a selected folder only sets the flag.
    virtual void GetSelectedFiles(QVector<file_info>& files, bool& folderSelected) const = 0;
    // The widget whose rows are dragged onto the opener.
    virtual QWidget* GetDragSource() const = 0;

signals:
    void sig_cloudAttach(QVector<file_info>& files);
};
