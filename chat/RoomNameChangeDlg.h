#pragma once

#include "api/Norvaneapi.h"
#include "common/widgets/WaitCursor.h"

#include <QDialog>

class LineEditClearButton;
class QLineEdit;
class QSkinButton;
struct RoomInfo;

// The small modal dialog that renames a chat room. It sends the trimmed name and, once the service
// took it, writes it into the caller's room record and closes with QMessageBox::Ok; Cancel closes
// with QMessageBox::Cancel.
class RoomNameChangeDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 60;

    explicit RoomNameChangeDlg(QWidget* parent);
    ~RoomNameChangeDlg() override;

    // The caller's record, which must outlive the dialog.
    void SetRoomInfo(RoomInfo* room);
    QLineEdit* GetInputEdit() const { return inputEdit_; }
    bool IsRequestPending() const { return waitCursor_.IsSet(); }

    static void _put_room_finished_callback(void* context, put_room_Ret* ret);

public slots:
    void OnApplyButtonClicked();
    void OnCancelButtonClicked();
    void OnInputEditTextChanged(QString text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void PaintHint();

    RoomInfo* room_ = nullptr;
    Norvaneapi api_;
    WaitCursor waitCursor_;
    QWidget* inputWidget_ = nullptr;
    QLineEdit* inputEdit_ = nullptr;
    QWidget* buttonWidget_ = nullptr;
    QSkinButton* applyButton_ = nullptr;
    QSkinButton* cancelButton_ = nullptr;
    LineEditClearButton* clearButton_ = nullptr;
};
