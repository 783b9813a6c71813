#include "FGConfigBanishPage.h"

#include "FGConfigDlg.h"
#include "FGUserBanishList.h"
#include "FGUserBanishListItem.h"
#include "FeedGroupDetail.h"
#include "FeedGroupMembers.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kMember = 1;

} // namespace

FGConfigBanishPage::FGConfigBanishPage(const FeedGroupDetail* detail, QWidget* parent)
    : FGConfigPage(detail, parent)
{
    BuildForm();
    thumbs_ = std::make_unique<ProfileThumbQueue>(retList_, &api_, ProfileThumbQueue::MemberOf<FGUserBanishListItem>());
    inputWidget_->installEventFilter(this);
    inputEdit_->installEventFilter(this);
    connect(inputEdit_, &QLineEdit::returnPressed, this, &FGConfigBanishPage::OnSearchEditReturnPressed);
    connect(retList_, &FGUserBanishList::sig_BanishButtonClicked, this, &FGConfigBanishPage::OnBanishButtonClicked);
    connect(retList_, &FGUserBanishList::sig_scrollStop, this, &FGConfigBanishPage::OnRetListScrollStop);
}

void FGConfigBanishPage::BuildForm()
{
    QVBoxLayout* outer = StartForm("FGConfigBanishPage", 337, tr("Remove from Group"));
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    searchIcon_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_search.png"), 0, 0, 0, 0);
    w1_ = new QWidget(this);
    w1_->setObjectName(QStringLiteral("w1_"));
    outer->addWidget(w1_);
    auto* column = new QVBoxLayout(w1_);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    inputEdit_ = BuildSearchRow(w1_, "inputWidget_", inputWidget_);
    column->addWidget(inputWidget_);

    retList_ = new FGUserBanishList(w1_);
    retList_->setObjectName(QStringLiteral("retList_"));
    retList_->setFrameShape(QFrame::NoFrame);
    retList_->setFrameShadow(QFrame::Plain);
    retList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    retList_->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(retList_);
}

bool FGConfigBanishPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return FGConfigPage::eventFilter(watched, event);
    if (watched == inputWidget_) {
        QPainter painter(inputWidget_);
        const QRect r = inputWidget_->rect();
        painter.setPen(QColor(208, 208, 208));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        return true;
    }
    if (watched == inputEdit_)
        return PaintSearchHint(inputEdit_, event, focusWidget() == inputEdit_, searchIcon_, tr("Name search"));
    return FGConfigPage::eventFilter(watched, event);
}

void FGConfigBanishPage::showEvent(QShowEvent* event)
{
    FGConfigPage::showEvent(event);
    if (!firstShow_)
        return;
    get_feedgroup_users_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    if (!api_.get_feedgroup_users(arg, this, Callback(&_get_feedgroup_users_finished_callback)))
        WriteLog(1, QStringLiteral("FGConfigBanishPage::showEvent"), "request not sent");
    firstShow_ = false;
}

void FGConfigBanishPage::_get_feedgroup_users_finished_callback(void* context, get_feedgroup_users_Ret* ret)
{
    static_cast<FGConfigBanishPage*>(context)->OnMembersLoaded(*ret);
}

// Administrators cannot be removed, and the member leaves on the leave page instead.
void FGConfigBanishPage::OnMembersLoaded(const get_feedgroup_users_Ret& ret)
{
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigBanishPage::OnMembersLoaded"), "code %d", ret.code);
        return;
    }
    QVector<feedgroup_user_info> members = ret.users;
    FillMemberNames(members, detail_->info.team);
    SortMembersByName(members);
    retList_->clear();
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    for (const feedgroup_user_info& member : qAsConst(members)) {
        if (member.user == me || member.membertype != kMember)
            continue;
        auto* row = new FGUserBanishListItem;
        row->name = member.spare1;
        row->user = member.user;
        row->team = detail_->info.team;
        row->department = member.spare2;
        row->setText(member.spare1);
        retList_->insertItem(retList_->count(), row);
    }
    retList_->RestartScrollTimer();
}

void FGConfigBanishPage::OnSearchEditReturnPressed()
{
    FilterRowsByName<FGUserBanishListItem>(retList_, inputEdit_->text().trimmed());
}

void FGConfigBanishPage::OnRetListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    thumbs_->Request(firstIndex, lastIndex);
}

void FGConfigBanishPage::OnBanishButtonClicked(QModelIndex index)
{
    const FGUserBanishListItem* row = index.isValid() ? retList_->Row(index.row()) : nullptr;
    if (!row)
        return;
    const quint64 user = row->user;
    QPointer<FGConfigBanishPage> self(this);
    const int answer =
        MsgBox::Question(this, tr("Banish"), tr("Do you banish selected members? When you invite can join again."),
                         QMessageBox::Yes | QMessageBox::No);
    if (!self || answer != QMessageBox::Yes)
        return;
    delete_feedgroup_user_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    arg.user = user;
    if (!api_.delete_feedgroup_user(arg, this, Callback(&_delete_feedgroup_user_finished_callback)))
        WriteLog(1, QStringLiteral("FGConfigBanishPage::OnBanishButtonClicked"), "request not sent");
}

void FGConfigBanishPage::_delete_feedgroup_user_finished_callback(void* context, delete_feedgroup_user_Ret* ret)
{
    static_cast<FGConfigBanishPage*>(context)->OnBanishFinished(*ret);
}

// Removals may overlap: each reply takes out the row of its own member, wherever it now stands.
void FGConfigBanishPage::OnBanishFinished(const delete_feedgroup_user_Ret& ret)
{
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigBanishPage::OnBanishFinished"), "code %d", ret.code);
        return;
    }
    const int row = retList_->RowOfUser(ret.arg.user);
    if (row >= 0)
        delete retList_->takeItem(row);
    emit sig_UserBanished();
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        navigator->RepaintGroupFeedPage();
    if (auto* dialog = qobject_cast<FGConfigDlg*>(ConfigDialog())) {
        dialog->DecreaseUserCount();
        dialog->GetGroupInfoWidget()->update();
    }
}
