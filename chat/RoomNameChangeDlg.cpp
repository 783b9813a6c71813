/*
 * Lets the user edit a room's name and sends it with an asynchronous request. SetRoomInfo has to
 * supply the room before Apply does anything. From then on waitCursor_ doubles as the pending
 * flag: OnApplyButtonClicked sets it, and the static callback clears it before closing the dialog
 * or leaving it open for another try. The prompt and the character counter are not widgets but are
 * painted onto inputWidget_ through the event filter.
 */
#include "RoomNameChangeDlg.h"

#include "RoomListDlg.h"
#include "common/session/RoomInfo.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/LineEditClearButton.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kCounter(165, 165, 165);

} // namespace

RoomNameChangeDlg::RoomNameChangeDlg(QWidget* parent)
    : QDialog(parent)
    , waitCursor_(true)
{
    BuildForm();
    // Removes the question-mark button that Qt can put in a dialog's title bar on Windows.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    inputWidget_->installEventFilter(this);
    inputEdit_->setFocus(Qt::OtherFocusReason);
    SetWidgetFont(inputEdit_, 9, false, true);
    SetLineEditStyle(inputEdit_, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    clearButton_ = new LineEditClearButton(inputEdit_);
    connect(inputEdit_, &QLineEdit::textChanged, this, &RoomNameChangeDlg::OnInputEditTextChanged);
    connect(inputEdit_, &QLineEdit::returnPressed, this, &RoomNameChangeDlg::OnApplyButtonClicked);
    cancelButton_->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_white_s.png"), 15);
    cancelButton_->textColor = Qt::black;
    applyButton_->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_blue_s.png"), 15);
    applyButton_->textColor = Qt::white;
    for (QSkinButton* button : {applyButton_, cancelButton_}) {
        QFont font = button->font();
        font.setPointSize(10);
        button->setFont(font);
    }
    connect(cancelButton_, &QAbstractButton::clicked, this, &RoomNameChangeDlg::OnCancelButtonClicked);
    connect(applyButton_, &QAbstractButton::clicked, this, &RoomNameChangeDlg::OnApplyButtonClicked);
    // Cancel holds the focus only until SetRoomInfo is given a room and moves it to the input.
    cancelButton_->setFocus(Qt::OtherFocusReason);
    ScaleWidgetTreeByDpi(this);
}

RoomNameChangeDlg::~RoomNameChangeDlg()
{
    // Ends a wait that is still set when the dialog is destroyed.
    waitCursor_.Restore();
}

void RoomNameChangeDlg::BuildForm()
{
    setObjectName(QStringLiteral("RoomNameChangeDlg"));
    setFixedSize(350, 180);
    setStyleSheet(QStringLiteral("QDialog#RoomNameChangeDlg{ background-color: rgb(255, 255, 255); }"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    inputWidget_ = new QWidget(this);
    inputWidget_->setObjectName(QStringLiteral("inputWidget_"));
    inputWidget_->setFixedHeight(130);
    auto* inputLayout = new QVBoxLayout(inputWidget_);
    inputLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    inputLayout->setSpacing(6);
    inputLayout->setContentsMargins(30, -1, 30, 20);
    // The expanding spacer pushes the input to the bottom of its area: 130 high less a margin of
    // 20 and the input's 30 puts its top at 80, below the two lines PaintHint draws from 30 and
    // 50. A margin of -1 leaves that side to the style.
    inputLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    inputEdit_ = new QLineEdit(inputWidget_);
    inputEdit_->setObjectName(QStringLiteral("inputEdit_"));
    inputEdit_->setFixedHeight(30);
    inputEdit_->setMaxLength(MaxNameLength);
    inputEdit_->setFrame(false);
    inputLayout->addWidget(inputEdit_);
    layout->addWidget(inputWidget_);
    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* buttons = new QHBoxLayout(buttonWidget_);
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(10);
    buttons->setContentsMargins(-1, 0, -1, 20);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    applyButton_ = new QSkinButton(buttonWidget_);
    applyButton_->setObjectName(QStringLiteral("applyButton_"));
    applyButton_->setText(tr("Apply"));
    cancelButton_ = new QSkinButton(buttonWidget_);
    cancelButton_->setObjectName(QStringLiteral("cancelButton_"));
    cancelButton_->setText(tr("Cancel"));
    for (QSkinButton* button : {applyButton_, cancelButton_}) {
        button->setFixedSize(90, 30);
        buttons->addWidget(button);
    }
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(buttonWidget_);
}

void RoomNameChangeDlg::SetRoomInfo(RoomInfo* room)
{
    // Stored before setText, because the textChanged slot reads room_. A null room leaves the
    // shown text alone and turns Apply into a no-op.
    room_ = room;
    if (!room_)
        return;
    // The length limit applies to setText too, so a title of 75 characters is cut to its first 60.
    inputEdit_->setText(RoomListDlg::MakeRoomTitle(room_->team, room_->name, room_->users));
    inputEdit_->end(false);
    inputEdit_->setFocus(Qt::OtherFocusReason);
}

void RoomNameChangeDlg::OnApplyButtonClicked()
{
    // A second click or Return is ignored until the reply to the first has arrived.
    if (!room_ || waitCursor_.IsSet())
        return;
    put_room_Arg arg;
    arg.room = room_->room;
    // Only the sent copy is trimmed. Input made of spaces alone goes out as an empty name.
    arg.name = inputEdit_->text().trimmed();
    arg.alert = -1;
    waitCursor_.Set();
    // The callback travels as a void pointer, so the compiler cannot check its signature; it must
    // be kept in step with the API by hand. If the call returns false the wait ends at once and
    // Apply can be used again.
    if (!api_.put_room(arg, this, reinterpret_cast<void*>(&RoomNameChangeDlg::_put_room_finished_callback)))
        waitCursor_.Restore();
}

void RoomNameChangeDlg::_put_room_finished_callback(void* context, put_room_Ret* ret)
{
    auto* self = static_cast<RoomNameChangeDlg*>(context);
    // The wait ends before the message box opens, and a failed attempt can be repeated.
    self->waitCursor_.Restore();
    if (ret->code == 0) {
        // The name comes from the reply, not from the input, and is stored before done() so that
        // the caller finds it once the dialog has returned.
        if (self->room_)
            self->room_->name = ret->arg.name;
        self->done(QMessageBox::Ok);
        return;
    }
    // With other failure codes the dialog stays open without a message.
    if (ret->code == 400)
        MsgBox::Information(self, self->windowTitle(), tr("Invalid input."), QMessageBox::Ok);
}

void RoomNameChangeDlg::OnCancelButtonClicked()
{
    done(QMessageBox::Cancel);
}

void RoomNameChangeDlg::OnInputEditTextChanged(QString text)
{
    // With the input empty, the placeholder shows the title the room would get without a name of
    // its own.
    if (text.isEmpty() && room_)
        inputEdit_->setPlaceholderText(RoomListDlg::MakeRoomTitle(room_->team, QString(), room_->users));
    // The counter is painted on inputWidget_, so a change in the input has to repaint that widget.
    inputWidget_->update();
}

void RoomNameChangeDlg::PaintHint()
{
    QPainter p(inputWidget_);
    const QRect r = inputWidget_->rect();
    DrawTextInRect(&p, QRect(QPoint(0, r.top() + ScaleByDpi(30)), QPoint(r.width() - 1, r.bottom())),
                   Qt::AlignHCenter | Qt::AlignTop, tr("Please enter a chat room name."), 9, true, Qt::black, false,
                   false, 0);
    DrawTextInRect(&p, QRect(QPoint(0, r.top() + ScaleByDpi(50)), QPoint(r.width() - 1, r.bottom())),
                   Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("(%0/%1)").arg(inputEdit_->text().size()).arg(MaxNameLength), 9, true, kCounter,
                   false, false, 0);
}

bool RoomNameChangeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == inputWidget_ && event->type() == QEvent::Paint) {
        PaintHint();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
