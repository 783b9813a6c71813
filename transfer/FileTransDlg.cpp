/*
 * Runs the window around one FileTransfer: the transfer's signals drive the status line, bar,
 * button text and closing, while the window passes the socket, peer name and session down to it.
 * Each way of closing first asks whether the transfer is done or cancelled, then whether a message
 * box is still open, and then lets the transfer finish. A cancel or a lost connection can start a
 * single delayed close instead. The transfer is held through a guarded pointer, because it may be
 * gone while the window still handles events.
 */
#include "FileTransDlg.h"

#include "FileTransfer.h"
#include "FileTreeWidget.h"
#include "P2P_SessionWidget.h"
#include "TransferProgressBar.h"

#include "common/foundation/Log.h"
#include "common/foundation/TimeFormat.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"
#include "common/widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

// Shared by all transfer windows. The close delay is read when a close timer starts and the stall
// limit at each check, so changes to them reach open windows too.
int FileTransDlg::closeDelayMs_ = FileTransDlg::DefaultCloseDelayMs;
int FileTransDlg::stallCheckMs_ = FileTransDlg::DefaultStallCheckMs;
int FileTransDlg::stallMs_ = FileTransDlg::DefaultStallMs;

namespace {

// The sizes here are unscaled; the constructor scales the whole widget tree once at its end.
QSkinButton* MakeButton(QWidget* parent, const char* name, const QString& image, const QColor& text, bool bold)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(120, 40);
    button->SetImage(LoadPixmapRect(image, 0, 0, 0, 0), false);
    button->textColor = text;
    button->pointSize = 11;
    button->bold = bold;
    button->leftWidth = 20;
    button->middleWidth = 1;
    button->rightWidth = 20;
    return button;
}

} // namespace

void FileTransDlg::SetCloseDelayMs(int ms)
{
    closeDelayMs_ = ms;
}

// checkMs is read once, in the constructor, so it affects windows created afterwards; stallMs also
// applies to those already open.
void FileTransDlg::SetStallDelays(int checkMs, int stallMs)
{
    stallCheckMs_ = checkMs;
    stallMs_ = stallMs;
}

FileTransDlg::FileTransDlg(FileTransfer* transfer, QWidget* parent)
    : QDialog(parent)
    , transfer_(transfer)
{
    // BuildForm needs transfer_ set, as the tree view is made on its model, and the connections
    // below need the widgets BuildForm creates.
    transfer->setParent(this);
    BuildForm();
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    // Lets eventFilter take over the painting of the bar.
    progressBar_->installEventFilter(this);
    connect(cancelButton_, &QAbstractButton::clicked, this, &FileTransDlg::OnButtonCancel);
    connect(transfer, &FileTransfer::sig_Progress, this, &FileTransDlg::OnProgress);
    connect(transfer, &FileTransfer::sig_Completed, this, &FileTransDlg::OnCompleted);
    // Boxes open from the event loop, never inside the transfer's own handlers: the session may end
    // while one is open, and the transfer with it.
    connect(transfer, &FileTransfer::sig_Cancelled, this, &FileTransDlg::OnCancelled, Qt::QueuedConnection);
    connect(transfer, &FileTransfer::sig_ConnectionLost, this, &FileTransDlg::OnSocketLost);
    connect(transfer, &FileTransfer::sig_Message, this, &FileTransDlg::OnMessage, Qt::QueuedConnection);
    stallTimer_ = new QTimer(this);
    connect(stallTimer_, &QTimer::timeout, this, &FileTransDlg::OnStallCheck);
    stallTimer_->start(stallCheckMs_);
    // The title bar gets no close button, which leaves the Cancel button as the visible way out.
    setWindowFlags((windowFlags() | Qt::WindowMinMaxButtonsHint) & ~Qt::WindowContextHelpButtonHint &
                   ~Qt::WindowCloseButtonHint);
    // Comes last so that every widget made above is scaled.
    ScaleWidgetTreeByDpi(this);
}

FileTransDlg::~FileTransDlg()
{
    // The walk of a send is stopped and waited for, and the open file closed, before the rows go.
    delete transfer_.data();
}

void FileTransDlg::BuildForm()
{
    setObjectName(QStringLiteral("FileTransDlg"));
    resize(568, 377);
    setMinimumSize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 20);
    fileTreeWidget_ = new FileTreeWidget(transfer_->Model(), this);
    fileTreeWidget_->setObjectName(QStringLiteral("fileTreeWidget_"));
    // Stretch 1 gives the list all the spare height; the label below it has a fixed height.
    layout->addWidget(fileTreeWidget_, 1);
    infoLabel_ = new QLabel(this);
    infoLabel_->setObjectName(QStringLiteral("infoLabel_"));
    infoLabel_->setFixedHeight(15);
    infoLabel_->setAlignment(Qt::AlignCenter);
    layout->addWidget(infoLabel_);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar_"));
    progressBar_->setMinimumHeight(20);
    layout->addWidget(progressBar_);
    layout->addSpacerItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Fixed));
    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    auto* row = new QHBoxLayout(buttonWidget_);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    // This stretch and the one after the last button keep the row centred, whichever buttons a
    // side hides.
    row->addStretch();
    autoAcceptCheck_ = new QSkinCheckButton(buttonWidget_);
    autoAcceptCheck_->setObjectName(QStringLiteral("autoAcceptCheck_"));
    autoAcceptCheck_->setMinimumSize(90, 40);
    autoAcceptCheck_->setMaximumSize(200, 40);
    autoAcceptCheck_->setFocusPolicy(Qt::StrongFocus);
    autoAcceptCheck_->setText(tr("Auto Accept"));
    row->addWidget(autoAcceptCheck_);
    const QString blue = QStringLiteral(":/Norvane/image/btn_round_blue.png");
    acceptButton_ = MakeButton(buttonWidget_, "acceptButton_", blue, Qt::white, true);
    acceptButton_->setText(tr("Accept"));
    row->addWidget(acceptButton_);
    openButton_ = MakeButton(buttonWidget_, "openButton_", blue, Qt::white, true);
    openButton_->setText(tr("Open"));
    row->addWidget(openButton_);
    cancelButton_ = MakeButton(buttonWidget_, "cancelButton_", QStringLiteral(":/Norvane/image/btn_round_white.png"),
                               Qt::black, false);
    cancelButton_->setText(tr("Cancel"));
    row->addWidget(cancelButton_);
    row->addStretch();
    layout->addWidget(buttonWidget_);
}

void FileTransDlg::SetSocket(QAbstractSocket* socket, bool relay, const QByteArray& pending)
{
    if (transfer_)
        transfer_->SetSocket(socket, relay, pending);
}

void FileTransDlg::SetPeerName(const QString& name)
{
    // Kept here as well as in the transfer, because the status line and the closing title use it
    // later.
    peerName_ = name;
    if (transfer_)
        transfer_->SetPeerName(name);
    SetTitle(Caption(), ConnectedText().replace(QStringLiteral("%0"), name));
}

void FileTransDlg::SetSessionInfo(P2P_SessionWidget* manager, const QString& session)
{
    if (transfer_)
        transfer_->SetSessionInfo(manager, session);
}

void FileTransDlg::SetTitle(const QString& caption, const QString& text)
{
    // Both texts go into one arg call, so a "%2" inside the caption is not taken for a place
    // marker.
    setWindowTitle(QStringLiteral("%1 (%2)").arg(caption, text));
}

void FileTransDlg::CloseDialogTimer(const char* reason)
{
    WriteLog(2, QStringLiteral("FileTransDlg::CloseDialogTimer"), "- %s -> CloseDialogTimer", reason);
    // The first reason wins: a later call neither restarts nor extends the running delay.
    if (closeTimer_)
        return;
    closeTimer_ = new QTimer(this);
    closeTimer_->setSingleShot(true);
    connect(closeTimer_, &QTimer::timeout, this, &FileTransDlg::OnTimerClose);
    closeTimer_->start(closeDelayMs_);
}

void FileTransDlg::OnTimerClose()
{
    delete closeTimer_;
    // Cleared before close(), so that a new delay can be started if the close is put off.
    closeTimer_ = nullptr;
    close();
}

// A transfer that no longer exists counts as over, so the window can still be closed.
bool FileTransDlg::IsDoneOrCancelled() const
{
    return !transfer_ || transfer_->IsDone() || transfer_->IsCancelled();
}

// Despite the name this acts: it finishes the transfer, so callers ask it last, when nothing else
// can hold the close back.
bool FileTransDlg::IsCloseable()
{
    if (transfer_)
        transfer_->Finish();
    return true;
}

void FileTransDlg::closeEvent(QCloseEvent* event)
{
    // A running transfer refuses the close; OnButtonCancel cancels it first and closes later.
    if (!IsDoneOrCancelled()) {
        event->ignore();
        return;
    }
    // With a box open the close is only noted, and takes place after the outermost box has
    // returned.
    if (boxes_.Defer(WindowBoxes::End::Close)) {
        event->ignore();
        return;
    }
    // For a visible dialog QDialog::closeEvent calls reject(), which comes through IsCloseable
    // again, so the transfer's Finish() must stand being called twice.
    if (IsCloseable())
        QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the same checks are made again in the same order
// as in closeEvent.
void FileTransDlg::reject()
{
    if (!IsDoneOrCancelled())
        return;
    if (!boxes_.Defer(WindowBoxes::End::Close) && IsCloseable())
        QDialog::reject();
}

// Unlike a close, this does not ask whether the transfer is still running. deleteLater leaves the
// deletion to the event loop, so a handler still on the stack can return first.
void FileTransDlg::Release()
{
    hide();
    if (!boxes_.Defer(WindowBoxes::End::Delete))
        deleteLater();
}

void FileTransDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show brings the window to the front; restoring it later must not do so again.
    if (!firstShow_)
        return;
    firstShow_ = false;
    ActivateWindowToFront(this, true);
}

void FileTransDlg::paintEvent(QPaintEvent* event)
{
    // The temporary painter ends with this statement, before the base class paints.
    QPainter(this).fillRect(rect(), Qt::white);
    QDialog::paintEvent(event);
}

bool FileTransDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == progressBar_ && event->type() == QEvent::Paint) {
        PaintTransferProgressBar(progressBar_);
        // Returning true keeps QProgressBar from drawing its own look over the custom one.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FileTransDlg::OnButtonCancel()
{
    const bool done = transfer_ && transfer_->IsDone();
    const bool over = IsDoneOrCancelled();
    // The window disappears at once, even though a running transfer still needs the delay below
    // after its cancel.
    hide();
    if (done || over) {
        close();
        return;
    }
    // transfer_ is not null here: a missing transfer made over true and returned above. Cancelling
    // comes before the timer because closeEvent refuses a transfer that is neither done nor
    // cancelled.
    transfer_->Cancel();
    CloseDialogTimer("FileTransDlg::OnButtonCancel");
}

void FileTransDlg::OnProgress(qint64 done, qint64 total)
{
    progressBar_->setValue(transfer_ ? transfer_->ProgressPercent() : 0);
    // With nothing to receive or send there is no remaining time to work out, so only the bar is
    // updated.
    if (total <= 0)
        return;
    // At least 10 ms are assumed, which avoids a division by zero and a wild speed on the first
    // block.
    const qint64 elapsed = transfer_ ? qMax<qint64>(transfer_->ElapsedMs(), 10) : 10;
    // Whole bytes per millisecond, averaged over the entire transfer: 3000000 bytes in 2000 ms
    // give 1500. With 6000000 bytes left, the remaining time is 6000000 / 1500000 = 4 seconds.
    const qint64 speed = done / elapsed;
    // Below 1 byte per millisecond the speed rounds to 0; the last remaining time is then kept
    // instead of dividing by it. The cap keeps a huge estimate within quint32.
    if (speed > 0)
        lastRemain_ = quint32(qMin<qint64>((total - done) / (speed * 1000), UINT_MAX));
    lastSpeed_ = speed;
    ShowStatus(0);
}

void FileTransDlg::OnStallCheck()
{
    // Blocks that stop coming leave no progress to report: the line says how long nothing came.
    const qint64 stalled = transfer_ ? transfer_->StalledMs() : 0;
    if (stalled < stallMs_)
        return;
    // The average speed would still look healthy during a stall, so it is shown as 0 until the
    // next progress sets it again. The remaining time stays as last computed.
    lastSpeed_ = 0;
    ShowStatus(stalled);
}

void FileTransDlg::ShowStatus(qint64 stalledMs)
{
    QString text = StatusText();
    // First, where the cut of a long line does not reach it.
    if (stalledMs > 0)
        text.prepend(tr("No data for %0 seconds. ").replace(QStringLiteral("%0"), QString::number(stalledMs / 1000)));
    // The line keeps its one row: a text wider than the window is cut, and shown whole on hover.
    infoLabel_->setToolTip(text);
    infoLabel_->setText(infoLabel_->fontMetrics().elidedText(text, Qt::ElideRight, infoLabel_->width()));
}

QString FileTransDlg::StatusText() const
{
    // Without a transfer the line still forms, with both sizes 0.
    const qint64 done = transfer_ ? transfer_->BytesDone() : 0;
    const qint64 total = transfer_ ? transfer_->BytesTotal() : 0;
    return tr("user : %0, size : %1 / %2, speed : %3, remain time : %4")
        .replace(QStringLiteral("%0"), peerName_)
        .replace(QStringLiteral("%1"), FormatFileSize(done))
        .replace(QStringLiteral("%2"), FormatFileSize(total))
        .replace(QStringLiteral("%3"), FormatFileSize(lastSpeed_ * 1000) + QStringLiteral("/s"))
        .replace(QStringLiteral("%4"), FormatRemainTime(lastRemain_));
}

// The minutes are taken modulo 60 because the hours are shown apart: 7384 seconds give 2 hours,
// 123 % 60 = 3 minutes and 4 seconds.
QString FileTransDlg::FormatRemainTime(quint32 seconds)
{
    const quint32 hours = seconds / 3600;
    const quint32 minutes = (seconds / 60) % 60;
    const quint32 rest = seconds % 60;
    if (hours > 0)
        return tr("%0 hours %1 minutes %2 seconds")
            .replace(QStringLiteral("%0"), QString::number(hours))
            .replace(QStringLiteral("%1"), QString::number(minutes))
            .replace(QStringLiteral("%2"), QString::number(rest));
    if (seconds < 60)
        return tr("%0 seconds").replace(QStringLiteral("%0"), QString::number(rest));
    return tr("%0 minutes %1 seconds")
        .replace(QStringLiteral("%0"), QString::number(minutes))
        .replace(QStringLiteral("%1"), QString::number(rest));
}

void FileTransDlg::OnCompleted()
{
    cancelButton_->setText(tr("Complete"));
    progressBar_->setValue(100);
    QApplication::alert(this, 0);
}

// Connected as queued, so the transfer may already be gone when this runs; nothing here touches
// it. For a cancel from this window's button, OnButtonCancel starts the close delay itself.
void FileTransDlg::OnCancelled(bool byPeer)
{
    SetCloseButton();
    if (!byPeer)
        return;
    // The member reads why, then the window goes as the peer's did.
    if (isVisible() && !ShowInfo(Caption(), PeerCancelText()))
        return;
    CloseDialogTimer("cmd_file_request_cancel");
}

void FileTransDlg::OnSocketLost(QAbstractSocket::SocketError code)
{
    // A peer that hangs up after completion is a normal end and leaves the title and button as
    // they are.
    if (code == QAbstractSocket::RemoteHostClosedError && transfer_ && !transfer_->IsDone()) {
        SetCloseButton();
        SetTitle(Caption(), ClosedText().replace(QStringLiteral("%0"), peerName_));
    }
    // A visible window stays so that the member can read the new state; a hidden one has nobody to
    // close it.
    if (!isVisible())
        CloseDialogTimer("OnSocketError");
}

void FileTransDlg::OnMessage(const QString& text)
{
    ShowInfo(Caption(), text);
}

void FileTransDlg::SetCloseButton()
{
    cancelButton_->setText(tr("Close"));
    cancelButton_->update();
}

int FileTransDlg::ShowBox(const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    // Going through boxes_ is what lets Defer see that a box is open. The lambda may capture by
    // reference because Run hands back the box's answer before this method returns.
    return boxes_.Run([&] { return MsgBox::Information(this, title, text, buttons); });
}

bool FileTransDlg::ShowInfo(const QString& title, const QString& text)
{
    ShowBox(title, text, QMessageBox::Ok);
    // The answer itself does not matter; what counts is whether a close was asked for while the
    // box was up.
    return !boxes_.IsClosing();
}
