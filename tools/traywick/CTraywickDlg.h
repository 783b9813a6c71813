#pragma once

#include <QEventLoop>
#include <QObject>
#include <QString>

// The helper's hidden dialog: it is never shown; while it runs, the tray calls the notification
// callback, and the end of the icon list closes it.
class CTraywickDlg : public QObject
{
    Q_OBJECT
public:
    CTraywickDlg() = default;
    ~CTraywickDlg() override;

    void SetTarget(const QString& target) { target_ = target; }
    const QString& GetTarget() const { return target_; }

    // Runs the dialog until it is cancelled.
    void DoModal();
    // Closes the dialog once control is back in its loop.
    void PostCancel();

private:
    void OnInitDialog();

    QString target_;
    QEventLoop loop_;
};
