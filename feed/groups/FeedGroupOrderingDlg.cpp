#include "FeedGroupOrderingDlg.h"

#include "FeedGroupOrderingList.h"
#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/WidgetLook.h"
#include "feed/FeedNavigator.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kAccent(0, 168, 255);
constexpr int kAborted = 6;

} // namespace

FeedGroupOrderingDlg::FeedGroupOrderingDlg(QWidget* parent)
    : QDialog(parent)
    , groupListWidget_(new FeedGroupOrderingList(this))
    , saveButton_(new QPushButton(this))
{
    setObjectName(QStringLiteral("FeedGroupOrderingDlg"));
    resize(320, 400);
    setMinimumSize(320, 400);
    setMaximumSize(320, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    groupListWidget_->setObjectName(QStringLiteral("groupListWidget_"));
    groupListWidget_->setFrameShape(QFrame::NoFrame);
    groupListWidget_->setSpacing(0);
    saveButton_->setObjectName(QStringLiteral("saveButton_"));
    saveButton_->setMinimumHeight(40);
    saveButton_->setMaximumHeight(40);
    layout->addWidget(groupListWidget_);
    layout->addWidget(saveButton_);

    SetWidgetColors(saveButton_, Qt::white, kAccent);
    SetWidgetFont(saveButton_, 10, true, false);
    connect(saveButton_, &QPushButton::clicked, this, &FeedGroupOrderingDlg::OnSaveButtonClicked);
    saveButton_->installEventFilter(this);

    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("FeedGroupOrderingCation"));
    ScaleWidgetTreeByDpi(this);
}

void FeedGroupOrderingDlg::SetFeedGroups(const QVector<feedgroups_info>& groups)
{
    for (const feedgroups_info& group : groups)
        groupListWidget_->AddFeedGroup(group);
    openedOrder_ = groupListWidget_->FeedGroupOrder();
}

// An order the member did not change is not sent again: Save then only closes the dialog.
void FeedGroupOrderingDlg::OnSaveButtonClicked()
{
    if (groupListWidget_->count() == 0)
        return;
    put_feedgroups_star_Arg arg;
    arg.feedgroups = groupListWidget_->FeedGroupOrder();
    if (arg.feedgroups == openedOrder_) {
        WriteLog(2, QStringLiteral("FeedGroupOrderingDlg::OnSaveButtonClicked"), "order unchanged");
        close();
        return;
    }
    if (!api_.put_feedgroups_star(arg, this, Callback(&_put_feedgroups_star_finished_callback))) {
        WriteLog(1, QStringLiteral("FeedGroupOrderingDlg::OnSaveButtonClicked"), "request not sent");
        ShowFailure();
        close();
    }
}

void FeedGroupOrderingDlg::_put_feedgroups_star_finished_callback(void* context, put_feedgroups_star_Ret* ret)
{
    auto* dlg = static_cast<FeedGroupOrderingDlg*>(context);
    if (ret->code == kAborted)
        return;
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("FeedGroupOrderingDlg::_put_feedgroups_star_finished_callback"), "code %d",
                 ret->code);
        dlg->ShowFailure();
        return;
    }
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        navigator->ReloadFavoriteList();
    dlg->close();
}

void FeedGroupOrderingDlg::ShowFailure()
{
    MsgBox::Information(this, tr("Notice"), tr("unkown error. try again."), QMessageBox::Ok, QMessageBox::NoButton);
}

void FeedGroupOrderingDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

bool FeedGroupOrderingDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != saveButton_)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        saveButton_->setCursor(Qt::PointingHandCursor);
        return false;
    case QEvent::Leave:
        saveButton_->setCursor(Qt::ArrowCursor);
        return false;
    case QEvent::Paint: {
        QPainter painter(saveButton_);
        painter.fillRect(saveButton_->rect(), kAccent);
        painter.setFont(saveButton_->font());
        painter.setPen(saveButton_->palette().color(saveButton_->foregroundRole()));
        painter.drawText(saveButton_->rect(), Qt::AlignCenter, tr("Save"));
        return true;
    }
    default:
        return false;
    }
}
