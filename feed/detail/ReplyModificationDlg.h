#pragma once

#include "api/Norvaneapi.h"

#include <QDialog>

class ContentsEdit;
class EmojiPeekWidget;
class QSkinButton;

// Changes the text of one of the member's own replies; "Edit" saves it with its mentions and post
// tags and hands the changed reply back.
class ReplyModificationDlg : public QDialog
{
    Q_OBJECT
public:
    ReplyModificationDlg(qulonglong team, qulonglong feedGroup, reply_info* reply, QWidget* parent);
    ~ReplyModificationDlg() override;

    ContentsEdit* GetEditor() const { return modifyEdit_; }
    QSkinButton* GetModifyButton() const { return modifyButton_; }
    QSkinButton* GetEmojiButton() const { return emojiButton_; }
    EmojiPeekWidget* GetEmojiPicker() const { return emojiPicker_; }

signals:
    // The dialog's own copy, with the text, members and posts that were saved.
    void sig_FeedReplyChanged(reply_info& replyInfo);

public slots:
    void OnEmojiPeek();
    void OnEmojiDlgDestroyed(QObject* obj);
    void OnModifyButtonClicked();
    void OnCancelButtonClicked();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildForm();
    void LoadReply();
    void CloseEmojiPicker();
    static void _put_feed_reply_finished_callback(void* context, put_feed_reply_Ret* ret);

    ContentsEdit* modifyEdit_ = nullptr;
    QWidget* buttonWidget_ = nullptr;
    QSkinButton* emojiButton_ = nullptr;
    QSkinButton* modifyButton_ = nullptr;
    QSkinButton* cancelButton_ = nullptr;
    reply_info reply_;
    Norvaneapi api_;
    EmojiPeekWidget* emojiPicker_ = nullptr;
};
