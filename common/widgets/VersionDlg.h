#pragma once

#include <QDialog>
#include <QPixmap>

class LicenseDlg;
class QPushButton;

// "Program Info": the product picture with the running version drawn on it and a link that opens
// the open-source notices (one notices dialog at a time, closed with this one).
class VersionDlg : public QDialog
{
    Q_OBJECT
public:
    explicit VersionDlg(QWidget* parent = nullptr);
    ~VersionDlg() override;

    LicenseDlg* OpenLicenseDlg() const { return licenseDlg_; }
    QPushButton* LicenseButton() const { return licenseButton_; }

public slots:
    void OnLicenseButtonClicked();
    void OnDestroyedLisenceDlg(QObject* obj);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void PaintLicenseButton();
    void PlaceLicenseButton();

    QPixmap background_;
    LicenseDlg* licenseDlg_ = nullptr;
    bool firstShow_ = true;
    QPushButton* licenseButton_ = nullptr;
};
