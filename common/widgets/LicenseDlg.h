#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Open Source License": the attribution notices of the components in this program, read-only,
// opened at its first line.
class LicenseDlg : public QDialog
{
    Q_OBJECT
public:
    explicit LicenseDlg(QWidget* parent = nullptr);

    QPlainTextEdit* LicenseEdit() const { return licenseEdit_; }

private:
    QPlainTextEdit* licenseEdit_;
};
