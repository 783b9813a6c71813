#pragma once

#include <QDialog>
#include <QPixmap>
#include <QTimer>

class ImageCropper;
class QSkinButton;

// Lets the member cut a square out of a picture (a new profile picture): "crop" ends with
// QMessageBox::Ok and the cut part, "cancel" with QMessageBox::Cancel, the close button with 0.
class ImageCropDlg : public QDialog
{
    Q_OBJECT
public:
    // How long the dialog must rest after resizing before the frame is pulled back into view.
    static int ResizeSettleMs;

    explicit ImageCropDlg(QWidget* parent = nullptr);

    void SetImage(const QPixmap& picture);
    QPixmap GetCroppedImage() const { return result_; }
    ImageCropper* GetCropper() const { return imageWidget_; }

protected slots:
    void OnResizeTimer();
    void OnCropButtonClicked();
    void OnCancelButtonClicked();

protected:
    bool event(QEvent* e) override;

private:
    ImageCropper* imageWidget_;
    QSkinButton* cropButton_;
    QSkinButton* cancelButton_;
    QPixmap result_;
    QTimer resizeTimer_;
};
