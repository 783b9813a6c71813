#pragma once

#include <QDialog>
#include <QVector>

// What a window that invites members needs of the member picker, without knowing the directory
// that implements it: run it modally, receive the chosen members while it stays open, and close it
// once the owner's own request succeeded.
class MemberPickerDlg : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Set before exec(): "Select" emits sig_JoinUsers and keeps the picker open.
    void SetEmitJoinUsers(bool on) { emitJoinUsers_ = on; }
    bool EmitsJoinUsers() const { return emitJoinUsers_; }

signals:
    void sig_JoinUsers(QVector<quint64>& joinList, QWidget* widget);
    // An owner closes a signalling picker with it once its own request succeeded.
    void sig_Done(int result);

private:
    bool emitJoinUsers_ = false;
};
