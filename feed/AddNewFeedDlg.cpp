/*
 * Lets a member pick a feed group, write a text and post it. SetFeedGroupList fills the combo, and
 * the button or Alt+S leads to OnStartWrite, which checks the input and hands over to SendFeed.
 * The reply arrives in _post_feed_finished_callback, which either announces the post and closes
 * the dialog or shows a notice and leaves the text in place. lastGroupIndex_ remembers the chosen
 * row, and forceClose_ tells closeEvent not to ask.
 */
#include "AddNewFeedDlg.h"

#include "MainFeedWidget.h"
#include "common/session/ShellServices.h"

#include "common/foundation/ReentryGuard.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "directory/TeamComboBox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One post is started at a time in the whole program.
bool writing = false;

// Pause between two attempts of Close() while a modal window is open.
constexpr int kModalRetryMs = 100;

} // namespace

AddNewFeedDlg::AddNewFeedDlg(QWidget* parent)
    : QDialog(parent)
    , teamCombo_(new TeamComboBox(this))
    , inputEdit_(new QPlainTextEdit(this))
    , writetButton_(new QSkinButton(this))
{
    setObjectName(QStringLiteral("AddNewFeedDlg"));
    setStyleSheet(QStringLiteral("QDialog#AddNewFeedDlg{ background-color: rgb(240, 240, 240); }"));
    resize(639, 464);
    setMinimumSize(500, 400);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(10, 10, 10, 10);

    teamCombo_->setObjectName(QStringLiteral("teamCombo_"));
    teamCombo_->setMinimumSize(111, 30);
    teamCombo_->setFixedHeight(30);
    layout->addWidget(teamCombo_);
    layout->addSpacing(5);

    inputEdit_->setObjectName(QStringLiteral("inputEdit_"));
    inputEdit_->setMinimumHeight(28);
    inputEdit_->setFrameShape(QFrame::NoFrame);
    inputEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputEdit_->setStyleSheet(QStringLiteral("QPlainTextEdit{ background-color: rgb(255, 255, 255); }"));
    layout->addWidget(inputEdit_, 1);

    auto* buttonWidget = new QWidget(this);
    buttonWidget->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget->setFixedHeight(50);
    buttonWidget->setAttribute(Qt::WA_StyledBackground);
    buttonWidget->setStyleSheet(QStringLiteral("QWidget#buttonWidget_{ background-color: rgb(249, 249, 249); }"));
    auto* row = new QHBoxLayout(buttonWidget);
    row->setContentsMargins(8, 0, 0, 0);
    row->addStretch();
    writetButton_->setObjectName(QStringLiteral("writetButton_"));
    writetButton_->setFixedSize(54, 30);
    writetButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    writetButton_->setText(tr("Post"));
    writetButton_->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_blue_s.png"), 15);
    writetButton_->pointSize = 9;
    writetButton_->bold = true;
    writetButton_->textColor = Qt::white;
    row->addWidget(writetButton_);
    layout->addWidget(buttonWidget);

    connect(teamCombo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AddNewFeedDlg::OnGroupComboChanged);
    connect(writetButton_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnWriteFeedButtonClicked);
    auto* write = new QAction(this);
    write->setShortcut(QKeySequence(Qt::ALT + Qt::Key_S));
    write->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(write, &QAction::triggered, this, &AddNewFeedDlg::OnStartWrite);
    addAction(write);
    // Escape goes through close(), so closeEvent can still ask before a written text is dropped.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);

    // The combo is still empty here, so the record is empty too and the hint asks for a group.
    UpdatePlaceholder();
    ApplyMenuStyle(this);
    ScaleWidgetTreeByDpi(this);
}

void AddNewFeedDlg::InitFeedMode(int mode)
{
    feedMode_ = mode;
    setWindowTitle(tr("Add Feed"));
    // The news feed shows the new post at once.
    const ShellServices* shell = ShellServices::GetInstance();
    // Without a shell or a feed area of this type the connection is left out; posting itself does
    // not depend on it.
    if (auto* feedArea = shell ? qobject_cast<MainFeedWidget*>(shell->GetFeedArea()) : nullptr)
        connect(this, &AddNewFeedDlg::sig_PostFeed, feedArea, &MainFeedWidget::LoadRecentFeeds);
}

void AddNewFeedDlg::SetFeedGroupList(const QVector<feedgroups_info>& groups, qulonglong feedGroup)
{
    // Clearing and filling change the current index. Unblocked, that would run OnGroupComboChanged
    // on a half-filled list, so the placeholder is updated by hand at the end instead.
    const QSignalBlocker quiet(teamCombo_);
    teamCombo_->clear();
    // Row 0 carries no record, so ItemRecord gives feed group 0 for it, which the other methods
    // read as "nothing chosen".
    teamCombo_->addItem(QIcon(), tr("Select group."), QVariant());
    lastGroupIndex_ = 0;
    teamCombo_->setCurrentIndex(0);
    for (const feedgroups_info& group : groups) {
        // Entries without a feed group are not offered, so combo rows and positions in groups
        // differ. With a team entry followed by groups A and B, the combo holds "Select group.",
        // A, B; preselecting B stores count() - 1 = 2, which is also its position only by the hint
        // row making up for the skipped entry.
        if (group.feedgroup == 0)
            continue;
        teamCombo_->addItem(QIcon(), group.groupname, QVariant::fromValue(group));
        if (feedGroup != 0 && group.feedgroup == feedGroup) {
            lastGroupIndex_ = teamCombo_->count() - 1;
            teamCombo_->setCurrentIndex(lastGroupIndex_);
        }
    }
    UpdatePlaceholder();
    inputEdit_->update();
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
    // A combo without a current item reports -1.
    if (index < 0)
        return;
    if (TeamComboBox::ItemRecord(teamCombo_->itemData(index)).feedgroup == 0) {
        // Once a group was chosen the combo does not go back to "Select group.".
        const QSignalBlocker quiet(teamCombo_);
        // With row 3 chosen, picking row 0 puts the combo back on 3. The blocker keeps this change
        // from calling the slot again.
        teamCombo_->setCurrentIndex(lastGroupIndex_);
        return;
    }
    lastGroupIndex_ = index;
    UpdatePlaceholder();
}

void AddNewFeedDlg::OnWriteFeedButtonClicked()
{
    // A click while a request is under way does nothing. OnStartWrite repeats the test because the
    // shortcut reaches it directly.
    if (api_.GetRequestCount() == 0)
        OnStartWrite();
}

void AddNewFeedDlg::Notice(const QString& title, const QString& text)
{
    MsgBox::Information(this, title, text);
}

void AddNewFeedDlg::OnStartWrite()
{
    // The flag is shared by all composers and is tested before anything else; the guard then holds
    // it for the rest of the method, notices included.
    if (!TryEnter(writing))
        return;
    ReentryGuard guard(&writing);
    if (api_.GetRequestCount() != 0)
        return;
    // Trimming serves this test only: blank text is refused, but SendFeed sends the text with its
    // outer spaces and line breaks. The checks run in order and the first that fails shows the
    // only notice.
    if (inputEdit_->toPlainText().trimmed().isEmpty()) {
        Notice(tr("Notice"), tr("Please input contents."));
        return;
    }
    const feedgroups_info group = CurrentRecord();
    if (group.team == 0 || group.feedgroup == 0) {
        Notice(tr("Notice"), tr("Please select feed group."));
        return;
    }
    if (!group.writable) {
        Notice(tr("Notice"), tr("Select group is no have to a permission."));
        return;
    }
    SendFeed();
}

// Does not check the input again: OnStartWrite has to have accepted the text and the group first.
void AddNewFeedDlg::SendFeed()
{
    const feedgroups_info group = CurrentRecord();
    post_feed_Arg arg;
    arg.team = group.team;
    arg.feedgroup = group.feedgroup;
    arg.type = 1;
    arg.content = inputEdit_->toPlainText();
    // The cast hides the callback's signature from the compiler, so the two must be kept in step
    // by hand. The context is this dialog, which the callback casts back to the same type. A false
    // result is reported at once and leaves the dialog open.
    if (!api_.post_feed(arg, this, reinterpret_cast<void*>(&AddNewFeedDlg::_post_feed_finished_callback)))
        Notice(tr("Error"), tr("Post fail. Please try again."));
}

void AddNewFeedDlg::_post_feed_finished_callback(void* context, post_feed_Ret* ret)
{
    auto* self = static_cast<AddNewFeedDlg*>(context);
    switch (ret->code) {
    case 0:
        // The signal and the analytics event come before Close(), and nothing touches self after
        // it.
        emit self->sig_PostFeed(qlonglong(ret->arg.feedgroup));
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->SendAnalyticsEvent(QStringLiteral("02_Groupfeed"), QStringLiteral("0202_Post_Create"),
                                      QStringLiteral("020201_All"),
                                      {{QStringLiteral("cd1"), qulonglong(ret->arg.team)}});
        self->Close();
        return;
    case 403:
        self->Notice(tr("Notice"), tr("Select group is no have to a permission."));
        // The refusal suggests that the shell's group list is out of date, so it is reloaded; the
        // combo of this dialog keeps its rows.
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ReloadFeedGroupList();
        break;
    case 9:
        self->Notice(tr("Notice"), tr("You can not upload capacity is insufficient."));
        break;
    case 413:
        self->Notice(tr("Notice"), tr("Cannot send because contents is too much."));
        break;
    default:
        self->Notice(tr("Error"), tr("Post fail. Please try again."));
        break;
    }
}

void AddNewFeedDlg::Close()
{
    // Closes one modal window per attempt and comes back through the event loop, so that a call
    // still waiting on that window can return first. With two stacked boxes the attempts at 0 and
    // 100 ms close one each, and the dialog follows at about 200 ms. The timer is bound to this
    // dialog and does not fire once it is destroyed.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(kModalRetryMs, this, &AddNewFeedDlg::Close);
        return;
    }
    // Must be set before close(), which runs closeEvent before it returns.
    forceClose_ = true;
    close();
}

void AddNewFeedDlg::closeEvent(QCloseEvent* event)
{
    // The question comes last, so a forced close or an empty text never shows it. The text is not
    // trimmed here: a single space is enough to be asked. Any answer but Yes keeps the dialog
    // open.
    if (!forceClose_ && !inputEdit_->toPlainText().isEmpty() &&
        MsgBox::Question(this, tr("Post cancel"), tr("Do you cancel a post?")) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
