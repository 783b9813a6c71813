/*
 * Lets the user edit a reply and sends the new text to the service. The dialog works on its own
 * copy of the reply: the constructor loads it into the editor, the Edit button sends the text with
 * its tags, and on success the callback updates the copy, emits it and posts a close. The emoji
 * picker is a separate top-level window, so each way of leaving the dialog has to close it as
 * well.
 */
#include "ReplyModificationDlg.h"

#include "common/foundation/IdList.h"
#include "common/foundation/Log.h"
#include "common/foundation/TagRange.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Joins the ids in the reply's tag fields; reading and writing use the same constant, so a saved
// list can be parsed again.
const QString IdSeparator = QStringLiteral("|");

QSkinButton* RoundButton(QWidget* parent, const char* name, const QString& text, const QString& skin,
                         const QColor& textColour)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(80, 30);
    button->setText(text);
    button->SetSlicedImage(skin, 15);
    button->pointSize = 9;
    button->bold = true;
    button->textColor = textColour;
    return button;
}

} // namespace

// The reply must not be null. It is copied, so the caller's record stays as it was and learns of a
// change only through sig_FeedReplyChanged.
ReplyModificationDlg::ReplyModificationDlg(qulonglong team, qulonglong feedGroup, reply_info* reply, QWidget* parent)
    : QDialog(parent)
    , reply_(*reply)
{
    // Comes first, since the connections and settings below use the widgets it creates.
    BuildForm();
    connect(emojiButton_, &QAbstractButton::clicked, this, &ReplyModificationDlg::OnEmojiPeek);
    connect(modifyButton_, &QAbstractButton::clicked, this, &ReplyModificationDlg::OnModifyButtonClicked);
    connect(cancelButton_, &QAbstractButton::clicked, this, &ReplyModificationDlg::OnCancelButtonClicked);

    modifyEdit_->SetPopupParent(this);
    modifyEdit_->teamIndex_ = team;
    modifyEdit_->feedGroupIndex_ = feedGroup;
    modifyEdit_->setAcceptRichText(false);
    modifyEdit_->setAutoFormatting(QTextEdit::AutoNone);
    modifyEdit_->richMode_ = false;
    ApplyScrollBarStyle(modifyEdit_);

    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Modification Reply"));
    LoadReply();
    // Runs after the whole form exists; the sizes set in BuildForm are unscaled.
    ScaleWidgetTreeByDpi(this);
}

// Deleted with its owner, the dialog gets no close: the picker, a window of its own, goes too.
ReplyModificationDlg::~ReplyModificationDlg()
{
    CloseEmojiPicker();
}

void ReplyModificationDlg::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ReplyModificationDlg"));
    resize(458, 235);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(5, 5, 5, 5);
    modifyEdit_ = new ContentsEdit(this);
    modifyEdit_->setObjectName(QStringLiteral("modifyEdit_"));
    layout->addWidget(modifyEdit_);

    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setMinimumHeight(40);
    buttonWidget_->setMaximumHeight(40);
    auto* row = new QHBoxLayout(buttonWidget_);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer takes the spare width and so pushes the buttons to the right.
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    emojiButton_ = new QSkinButton(buttonWidget_);
    emojiButton_->setObjectName(QStringLiteral("emojiButton_"));
    emojiButton_->setFixedSize(16, 16);
    emojiButton_->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_emoticon.png"), 0, 0, 0, 0), false);
    emojiButton_->showText = false;
    row->addWidget(emojiButton_);
    modifyButton_ = RoundButton(buttonWidget_, "modifyButton_", tr("Edit"),
                                QStringLiteral(":/Norvane/image/btn_round_blue_s.png"), Qt::white);
    row->addWidget(modifyButton_);
    cancelButton_ = RoundButton(buttonWidget_, "cancelButton_", tr("Cancel"),
                                QStringLiteral(":/Norvane/image/btn_round_white_s.png"), Qt::black);
    row->addWidget(cancelButton_);
    layout->addWidget(buttonWidget_);
}

void ReplyModificationDlg::LoadReply()
{
    modifyEdit_->SetContents(reply_.content, ParseIdList(reply_.tagusers, IdSeparator));
    QTextCursor cursor = modifyEdit_->textCursor();
    cursor.movePosition(QTextCursor::End);
    modifyEdit_->setTextCursor(cursor);
    // The cursor now stands after the last character, and typing there would otherwise go on in
    // that character's format.
    modifyEdit_->ResetCurrentCharFormat();
}

// Text that is empty after trimming is not sent, and the dialog stays open without a message.
void ReplyModificationDlg::OnModifyButtonClicked()
{
    QVector<TagRange> tags;
    const QString text = modifyEdit_->GetContents(tags).trimmed();
    if (text.isEmpty())
        return;
    put_feed_reply_Arg arg;
    arg.reply = reply_.reply;
    arg.content = text;
    CollectTagTargets(tags, arg.tagusers, arg.tagfeeds);
    // The callback is passed as a plain pointer, so the compiler cannot check its signature
    // against what the call expects; keep the two in step. A false result means the request did
    // not start, and the text stays in the editor.
    if (!api_.put_feed_reply(arg, this,
                             reinterpret_cast<void*>(&ReplyModificationDlg::_put_feed_reply_finished_callback)))
        MsgBox::Information(this, tr("Error"), tr("Unknown error has occurred."), QMessageBox::Ok);
}

// Static, so the dialog comes back as the context given to put_feed_reply. Success returns early;
// each other code shows a message, is logged and leaves the dialog open for another try.
void ReplyModificationDlg::_put_feed_reply_finished_callback(void* context, put_feed_reply_Ret* ret)
{
    auto* self = static_cast<ReplyModificationDlg*>(context);
    switch (ret->code) {
    case 0:
        // Taken from the arguments that were sent and not from the editor, which the user may have
        // changed since.
        self->reply_.content = ret->arg.content;
        self->reply_.tagusers = JoinIdList(ret->arg.tagusers, IdSeparator);
        self->reply_.tagfeeds = JoinIdList(ret->arg.tagfeeds, IdSeparator);
        emit self->sig_FeedReplyChanged(self->reply_);
        // Closed on the next pass, after the receivers have used the copy.
        QCoreApplication::postEvent(self, new QCloseEvent);
        return;
    case 403:
        MsgBox::Information(self, tr("Error"), tr("this group has no permission."), QMessageBox::Ok);
        break;
    case 413:
        MsgBox::Information(self, tr("Notice"), tr("Cannot send because contents is too much."), QMessageBox::Ok);
        break;
    default:
        MsgBox::Information(self, tr("Error"), tr("Write fail. Please try again."), QMessageBox::Ok);
        break;
    }
    WriteLog(1, QStringLiteral("ReplyModificationDlg::_put_feed_reply_finished_callback"), "[reply:%llu, code:%d]",
             qulonglong(ret->arg.reply), ret->code);
}

// The button works as a switch: a second click closes the open picker. An open tag popup is folded
// in both cases.
void ReplyModificationDlg::OnEmojiPeek()
{
    modifyEdit_->HideTagPopup();
    if (emojiPicker_) {
        CloseEmojiPicker();
        return;
    }
    // Without a parent nothing else would free the picker, so it deletes itself on close, and its
    // destroyed signal clears the pointer kept here.
    emojiPicker_ = new EmojiPeekWidget(nullptr);
    emojiPicker_->setAttribute(Qt::WA_DeleteOnClose);
    connect(emojiPicker_, &QObject::destroyed, this, &ReplyModificationDlg::OnEmojiDlgDestroyed);
    connect(emojiPicker_, &EmojiPeekWidget::sig_InsertEmoji, modifyEdit_, &ContentsEdit::OnInsertEmoji);
    // Opens directly under the emoji button, overlapping its last pixel row.
    emojiPicker_->move(emojiButton_->mapToGlobal(QPoint(0, emojiButton_->height() - 1)));
    emojiPicker_->show();
}

// Deletion on close is deferred, so an old picker may report its end when a new one is already
// open; comparing the addresses keeps the new one. The object is half destroyed by now and must
// only be compared.
void ReplyModificationDlg::OnEmojiDlgDestroyed(QObject* obj)
{
    if (obj == emojiPicker_)
        emojiPicker_ = nullptr;
}

void ReplyModificationDlg::CloseEmojiPicker()
{
    if (!emojiPicker_)
        return;
    EmojiPeekWidget* picker = emojiPicker_;
    // Cleared before the close, so a call that comes back in during close() finds no picker and
    // returns.
    emojiPicker_ = nullptr;
    picker->close();
}

// With a tag popup open, the first click closes the picker and folds the popup; the dialog itself
// stays until the next one.
void ReplyModificationDlg::OnCancelButtonClicked()
{
    CloseEmojiPicker();
    reject();
}

// Cancel, Esc and a close event all end here, because QDialog's close handling calls reject()
// while the dialog is visible.
void ReplyModificationDlg::reject()
{
    // Esc or a close first folds an open mention or post-tag picker.
    if (modifyEdit_->HideTagPopup())
        return;
    QDialog::reject();
}

void ReplyModificationDlg::closeEvent(QCloseEvent* e)
{
    // The picker goes even when reject() only folds a popup and the dialog stays; in that case
    // QDialog ignores the close event.
    CloseEmojiPicker();
    QDialog::closeEvent(e);
}
