#pragma once

#include "api/Norvaneapi.h"

#include <QDialog>
#include <QVector>

class QPlainTextEdit;
class QSkinButton;
class TeamComboBox;

// The composer of a post: the feed group to post in, the text, and the Post button. A post that the
// service refuses keeps the dialog open with everything the member wrote, so it can be sent again.
class AddNewFeedDlg : public QDialog
{
    Q_OBJECT
public:
    enum FeedMode
    {
        NewFeedMode = 0
    };

    explicit AddNewFeedDlg(QWidget* parent);

    // Mode 0: a new post ("Add Feed").
    void InitFeedMode(int mode);
    int GetFeedMode() const { return feedMode_; }
    // The groups offered; feedGroup (0 for none) is preselected.
    void SetFeedGroupList(const QVector<feedgroups_info>& groups, qulonglong feedGroup);

public slots:
    // Closes the dialog without asking, once no message box of it is open.
    void Close();
    void OnWriteFeedButtonClicked();
    void OnStartWrite();
    void OnGroupComboChanged(int index);

signals:
    // A new post was accepted in that feed group.
    void sig_PostFeed(qlonglong feedGroupIndex);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    feedgroups_info CurrentRecord() const;
    void UpdatePlaceholder();
    void SendFeed();
    void Notice(const QString& title, const QString& text);
    static void _post_feed_finished_callback(void* context, post_feed_Ret* ret);

    Norvaneapi api_;
    TeamComboBox* teamCombo_;
    QPlainTextEdit* inputEdit_;
    QSkinButton* writetButton_;
    int feedMode_ = NewFeedMode;
    int lastGroupIndex_ = 0;
    bool forceClose_ = false;
};
