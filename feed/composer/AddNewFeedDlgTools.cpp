/*
 * Keeps the composer's head and tool bar in step with the text editor. SetFeedGroupList fills the
 * combo with its signals blocked and OnGroupComboChanged handles later choices; both leave the
 * editor's team and group ids and lastGroupIndex_ matching the combo. The formatting slots each
 * build a format holding one property and pass it to ApplyCharFormat, while
 * CurrentCharFormatChanged goes the other way, from the text to the buttons. The colour and emoji
 * popups are parentless windows that delete themselves on close, so their raw pointers, reset by
 * the destroyed slots, also tell whether a popup is open.
 */
#include "AddNewFeedDlg.h"

#include "ColorPeekWidget.h"
#include "feed/FeedNavigator.h"

#include "common/widgets/ContentsEdit.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinColorButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "common/widgets/QSkinToggleButton.h"
#include "directory/TeamComboBox.h"

#include <QTextCursor>

namespace {

// How far around a formatted selection runs are marked again.
constexpr int ReapplyMargin = 10;

} // namespace

// Needs the form built, since modify mode hides two of its controls. Call it once per dialog: each
// call in new mode adds another connection to the navigator, and each connection would load the
// recent feeds again.
void AddNewFeedDlg::InitFeedMode(int mode)
{
    feedMode_ = mode;
    if (mode == ModifyFeedMode) {
        setWindowTitle(tr("Modify Feed"));
        teamCombo_->hide();
        forcingPushButton_->hide();
        return;
    }
    setWindowTitle(tr("Add Feed"));
    // The news feed shows the new post at once.
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        connect(this, &AddNewFeedDlg::sig_PostFeed, navigator, &FeedNavigator::LoadRecentFeeds);
}

// With groups 0, 7 and 9 and feedGroup 9, the 0 is skipped, 7 lands at index 1 behind the prompt
// and 9 at index 2, which becomes both the current index and lastGroupIndex_. A feedGroup that
// matches nothing leaves the prompt selected.
void AddNewFeedDlg::SetFeedGroupList(const QVector<feedgroups_info>& groups, qulonglong feedGroup)
{
    const QSignalBlocker quiet(teamCombo_);
    teamCombo_->clear();
    // The prompt carries a plain number rather than no data: the combo leaves its closed face
    // blank for an item without data, and the prompt must show. It reads as an empty record.
    teamCombo_->addItem(QIcon(), tr("Select group."), QVariant::fromValue(qulonglong(0)));
    lastGroupIndex_ = 0;
    teamCombo_->setCurrentIndex(0);
    for (const feedgroups_info& group : groups) {
        if (group.feedgroup == 0)
            continue;
        teamCombo_->addItem(QIcon(), group.groupname, QVariant::fromValue(group));
        if (feedGroup != 0 && group.feedgroup == feedGroup) {
            lastGroupIndex_ = teamCombo_->count() - 1;
            teamCombo_->setCurrentIndex(lastGroupIndex_);
        }
    }
    // The blocked signals kept OnGroupComboChanged from running, so the editor's ids and
    // placeholder are set by hand here. With the prompt selected the record is empty.
    const feedgroups_info chosen = CurrentRecord();
    inputEdit_->teamIndex_ = chosen.team;
    inputEdit_->feedGroupIndex_ = chosen.feedgroup;
    UpdatePlaceholder();
    inputEdit_->update();
}

// The group combo is hidden in modify mode, so the editor takes its team and group from the post
// itself.
void AddNewFeedDlg::SetModifyFeed(const Feed& feed)
{
    modifyFeed_ = feed;
    inputEdit_->teamIndex_ = feed.team;
    inputEdit_->feedGroupIndex_ = feed.feedgroup;
}

void AddNewFeedDlg::SetStorageLimits(quint64 capacity, quint64 fileSizeLimit)
{
    storageCapacity_ = capacity;
    fileSizeLimit_ = fileSizeLimit;
}

feedgroups_info AddNewFeedDlg::CurrentRecord() const
{
    return TeamComboBox::ItemRecord(teamCombo_->currentData());
}

void AddNewFeedDlg::UpdatePlaceholder()
{
    const feedgroups_info group = CurrentRecord();
    inputEdit_->setPlaceholderText(group.team != 0 && group.feedgroup != 0
                                       ? tr("Leave a message for colleagues in %0!").arg(group.groupname)
                                       : tr("After you select a group to post convey to your colleagues!"));
}

void AddNewFeedDlg::OnGroupComboChanged(int index)
{
    // An emptied combo reports index -1, which is no choice of the member.
    if (index < 0)
        return;
    const feedgroups_info group = TeamComboBox::ItemRecord(teamCombo_->itemData(index));
    bool accept = group.feedgroup != 0;
    // The old team is still in teamIndex_ here, which is why it is overwritten only at the end.
    // ReleaseTags(false) merely decides whether the question is needed; the tags go with
    // ReleaseTags(true), after a yes. A change of group within one team asks nothing.
    if (accept && group.team != inputEdit_->teamIndex_ && inputEdit_->ReleaseTags(false)) {
        accept = boxes_.Run([this] {
            return MsgBox::QuestionWithTexts(this, tr("Notice"),
                                             tr("If you change the team applied the tag to be published it "
                                                "will be released. Do you want to continue?"),
                                             tr("yes"), tr("no"));
        }) == QMessageBox::Yes;
        if (accept)
            inputEdit_->ReleaseTags(true);
    }
    if (!accept) {
        // Once a group was chosen the combo does not go back to "Select group.", and tags of
        // one team never travel to another.
        const QSignalBlocker quiet(teamCombo_);
        teamCombo_->setCurrentIndex(lastGroupIndex_);
        return;
    }
    UpdatePlaceholder();
    lastGroupIndex_ = index;
    inputEdit_->teamIndex_ = group.team;
    inputEdit_->feedGroupIndex_ = group.feedgroup;
}

// Merging touches only the properties set in the format, so making text bold keeps its colour and
// size. Without a selection the word under the cursor is formatted; that selection lives in a copy
// of the cursor, so the member doesn't see it.
void AddNewFeedDlg::ApplyCharFormat(const QTextCharFormat& format)
{
    QTextCursor cursor = inputEdit_->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Sets the format for text typed next as well, which matters when the cursor stands on no
    // word.
    inputEdit_->mergeCurrentCharFormat(format);
    // The anchor may lie behind the position when text was selected backwards, hence qMin and
    // qMax. Anchor 20 and position 12 give the range 2 to 30.
    inputEdit_->ReapplyTagFormat(qMin(cursor.anchor(), cursor.position()) - ReapplyMargin,
                                 qMax(cursor.anchor(), cursor.position()) + ReapplyMargin);
    inputEdit_->setFocus(Qt::OtherFocusReason);
}

void AddNewFeedDlg::OnToolBold()
{
    QTextCharFormat format;
    // The button has already toggled when this runs, so its checked state is the wanted one.
    // Normal is set explicitly, as a merge could not remove bold by leaving the weight out.
    format.setFontWeight(btnBold_->isChecked() ? QFont::Bold : QFont::Normal);
    ApplyCharFormat(format);
}

void AddNewFeedDlg::OnToolUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(btnUnderLine_->isChecked());
    ApplyCharFormat(format);
}

void AddNewFeedDlg::OnToolStrikeOut()
{
    QTextCharFormat format;
    format.setFontStrikeOut(btnStrikeOut_->isChecked());
    ApplyCharFormat(format);
}

void AddNewFeedDlg::OnToolSize(const QString& size)
{
    // Text that is no number converts to 0 and is dropped here, as a font needs a point size above
    // 0.
    const qreal points = size.toFloat();
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    ApplyCharFormat(format);
}

void AddNewFeedDlg::OnApplyColor(QColor colour)
{
    QTextCharFormat format;
    format.setForeground(QBrush(colour));
    ApplyCharFormat(format);
    btnColor_->SetColor(colour);
}

// Clicking the button instead of formatting directly flips its checked state first, which
// OnToolBold then reads. The two other shortcuts work the same way.
void AddNewFeedDlg::OnToolShortcutBold()
{
    btnBold_->click();
}

void AddNewFeedDlg::OnToolShortcutUnderline()
{
    btnUnderLine_->click();
}

void AddNewFeedDlg::OnToolShortcutStrikeOut()
{
    btnStrikeOut_->click();
}

void AddNewFeedDlg::CurrentCharFormatChanged(const QTextCharFormat& format)
{
    SyncToolButtons(format.font());
    // Text without a colour of its own has the default brush, whose colour is black, so the button
    // then shows black.
    btnColor_->SetColor(format.foreground().color());
}

void AddNewFeedDlg::SyncToolButtons(const QFont& font)
{
    // A size of 10.0 is looked up as "10" and 10.5 as "10.5". A size that is not in the list gives
    // -1, which leaves the combo without a selection.
    cbSize_->setCurrentIndex(cbSize_->findText(QString::number(font.pointSizeF()), Qt::MatchFixedString));
    // Any weight above Normal counts as bold, so a demi-bold run also checks the button.
    btnBold_->setChecked(font.weight() > QFont::Normal);
    btnUnderLine_->setChecked(font.underline());
    btnStrikeOut_->setChecked(font.strikeOut());
}

void AddNewFeedDlg::OnToolColor()
{
    if (colorPeek_)
        return;
    colorPeek_ = new ColorPeekWidget(nullptr);
    colorPeek_->setAttribute(Qt::WA_DeleteOnClose);
    connect(colorPeek_, &ColorPeekWidget::sig_ApplyColor, this, &AddNewFeedDlg::OnApplyColor);
    connect(colorPeek_, &QObject::destroyed, this, &AddNewFeedDlg::OnDestroyedColorPeekWidget);
    colorPeek_->move(btnColor_->mapToGlobal(btnColor_->rect().bottomLeft()));
    colorPeek_->show();
    colorPeek_->activateWindow();
}

void AddNewFeedDlg::OnDestroyedColorPeekWidget(QObject* object)
{
    // The pointer is only compared, never used: at this point the popup is already being
    // destroyed.
    if (object == colorPeek_)
        colorPeek_ = nullptr;
}

void AddNewFeedDlg::OnEmojiPeek()
{
    inputEdit_->HideTagPopup();
    // A second click closes the popup. The pointer is cleared at once because deletion on close
    // comes later, and a further click must open a new popup.
    if (emojiPeek_) {
        emojiPeek_->close();
        emojiPeek_ = nullptr;
        return;
    }
    emojiPeek_ = new EmojiPeekWidget(nullptr);
    emojiPeek_->setAttribute(Qt::WA_DeleteOnClose);
    connect(emojiPeek_, &QObject::destroyed, this, &AddNewFeedDlg::OnEmojiDlgDestroyed);
    connect(emojiPeek_, &EmojiPeekWidget::sig_InsertEmoji, inputEdit_, &ContentsEdit::OnInsertEmoji);
    emojiPeek_->move(emojiButton_->mapToGlobal(QPoint(0, emojiButton_->height() - 1)));
    emojiPeek_->show();
    emojiPeek_->activateWindow();
}

void AddNewFeedDlg::OnEmojiDlgDestroyed(QObject* object)
{
    // A closed popup can report its destruction after a new one was opened; the comparison keeps
    // that late signal from clearing the new pointer.
    if (object == emojiPeek_)
        emojiPeek_ = nullptr;
}

void AddNewFeedDlg::OnForcingPushButtonClicked()
{
    NoticeWithIcon(tr("Notice"),
                   forcingPushButton_->isChecked() ? tr("It was set the forcing push settings.")
                                                   : tr("It was release the forcing push settings."),
                   LoadPixmap(QStringLiteral(":/Norvane/image/icon_alert_alarm.png")));
}

void AddNewFeedDlg::OnEditEscape()
{
    inputEdit_->HideTagPopup();
}
