#pragma once

#include <QDialog>
#include <QPixmap>

class QSkinButton;

// A picture shown before it is sent, with one "send" button. Clicking anywhere else closes it.
class PreViewDlg : public QDialog
{
    Q_OBJECT
public:
    PreViewDlg(QWidget* parent, QPixmap picture);

    QPixmap FittedPicture() const { return fitted_; }
    QWidget* ImageWidget() const { return imageWidget_; }

signals:
    // The full-size picture.
    void sig_send(QPixmap& pixmap);

public slots:
    void OnSendButtonClicked();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QPixmap picture_;
    QPixmap fitted_;
    bool firstShow_ = true;
    QWidget* imageWidget_;
    QWidget* buttonWidget_;
    QSkinButton* sendButton_;
};
