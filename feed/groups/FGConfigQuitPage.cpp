/*
 * Takes the member out of the group with two requests chained by callbacks. A click on the red
 * button, once confirmed, sends the prepare request; its answer makes the page refuse, ask a
 * second question or go straight on to Leave(), which sends the request that removes. Only a zero
 * code from that second request drops the group from the feed area and ends the window. Both
 * requests read the group from detail_ and pass the page as the context that the static callbacks
 * cast back. The text above the button is painted through an event filter.
 */
#include "FGConfigQuitPage.h"

#include "FeedGroupDetail.h"
#include "feed/FeedNavigator.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/Log.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

FGConfigQuitPage::FGConfigQuitPage(const FeedGroupDetail* detail, QWidget* parent)
    : FGConfigPage(detail, parent)
{
    // The style sheet below selects by this object name, so the two must change together or the
    // white background is lost.
    setObjectName(QStringLiteral("FGConfigQuitPage"));
    resize(560, 317);
    setFixedWidth(560);
    setStyleSheet(QStringLiteral("QWidget#FGConfigQuitPage{background-color: rgb(255, 255, 255);}"));
    setWindowTitle(tr("Leave Group"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    w1_ = new QWidget(this);
    w1_->setObjectName(QStringLiteral("w1_"));
    w1_->setFixedHeight(140);
    auto* w2 = new QWidget(this);
    w2->setObjectName(QStringLiteral("w2_"));
    auto* row = new QHBoxLayout(w2);
    row->setSpacing(6);
    row->setContentsMargins(15, 0, 15, 11);
    quitButton_ = new QSkinButton(w2);
    quitButton_->setObjectName(QStringLiteral("quitButton_"));
    quitButton_->setFixedSize(265, 40);
    quitButton_->setText(tr("Leave Group."));
    quitButton_->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_red.png"), 15);
    quitButton_->textColor = Qt::white;
    quitButton_->pointSize = 13;
    row->addWidget(quitButton_, 0, Qt::AlignHCenter);
    verticalLayout->addWidget(w1_);
    verticalLayout->addWidget(w2);
    verticalLayout->addStretch();

    w1_->installEventFilter(this);
    connect(quitButton_, &QSkinButton::clicked, this, &FGConfigQuitPage::OnQuitButtonClicked);
}

bool FGConfigQuitPage::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true replaces the widget's own painting; events of other types go through
    // unchanged.
    if (watched == w1_ && event->type() == QEvent::Paint) {
        PaintExplanation();
        return true;
    }
    return false;
}

void FGConfigQuitPage::PaintExplanation()
{
    QPainter painter(w1_);
    const QRect r = w1_->rect();
    QFont title = painter.font();
    title.setPointSize(10);
    title.setWeight(75);
    painter.setFont(title);
    painter.setPen(Qt::black);
    QRect titleBounds;
    // The last argument receives the rectangle the title really took up, so the grey text can
    // follow it at any font size. With titleBounds.bottom() at 55, the body starts at 65.
    painter.drawText(r.translated(0, 40), Qt::AlignHCenter | Qt::AlignTop, tr("FeedGroup quit way..?"), &titleBounds);
    QFont body = painter.font();
    body.setPointSize(9);
    body.setWeight(50);
    painter.setFont(body);
    painter.setPen(QColor(150, 150, 150));
    painter.drawText(QRect(r.left(), titleBounds.bottom() + 10, r.width(), r.height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     tr("To leave the group, this group of articles, files, comments, etc, then You can not view or "
                        "delete."));
}

bool FGConfigQuitPage::Confirm(const QString& title, const QString& text)
{
    // Any answer other than Yes counts as a refusal, so the callers simply stop.
    return MsgBox::QuestionWithTexts(this, title, text, tr("yes"), tr("no")) == QMessageBox::Yes;
}

void FGConfigQuitPage::OnQuitButtonClicked()
{
    if (!Confirm(tr("Notice"), tr("Are you sure you want to leave the group?")))
        return;
    delete_feedgroup_user_prepare_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    // A request that could not be sent is only logged. The page keeps no pending state, so the
    // button can be clicked again.
    if (!api_.delete_feedgroup_user_prepare(arg, this, Callback(&_delete_feedgroup_user_prepare_finished_callback)))
        WriteLog(1, QStringLiteral("FGConfigQuitPage::OnQuitButtonClicked"), "request not sent");
}

void FGConfigQuitPage::_delete_feedgroup_user_prepare_finished_callback(void* context,
                                                                        delete_feedgroup_user_prepare_Ret* ret)
{
    // The context is the page passed with the request, so the type named here must stay the class
    // that sends it.
    static_cast<FGConfigQuitPage*>(context)->OnPrepareFinished(*ret);
}

void FGConfigQuitPage::OnPrepareFinished(const delete_feedgroup_user_prepare_Ret& ret)
{
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigQuitPage::OnPrepareFinished"), "code %d", ret.code);
        return;
    }
    // Only an administrator meets a further check; other members go straight to Leave(). With
    // needadmin set and removegroup clear the page refuses, because another administrator must be
    // named first. With both set, the question warns that the group will be deleted. With
    // needadmin clear, it asks about giving up the privileges.
    if (ret.membertype == 2) {
        if (ret.needadmin && !ret.removegroup) {
            MsgBox::InformationWithIcon(this, tr("Notice"), tr("After specifying the new administrator can quit."),
                                        QMessageBox::Ok, QMessageBox::NoButton, QPixmap());
            return;
        }
        const QString question =
            ret.needadmin ? tr("Last members leave because the group will be deleted.\nAre you sure you want to leave?")
                          : tr("Are you sure you want to give up and leave with administrator privileges?");
        if (!Confirm(tr("Question"), question))
            return;
    }
    Leave();
}

void FGConfigQuitPage::Leave()
{
    // Reached only after a successful prepare answer and the questions that go with it; nothing is
    // asked again here.
    delete_feedgroup_user_Arg arg;
    arg.feedgroup = detail_->info.feedgroup;
    if (!api_.delete_feedgroup_user(arg, this, Callback(&_delete_feedgroup_user_finished_callback)))
        WriteLog(1, QStringLiteral("FGConfigQuitPage::Leave"), "request not sent");
}

void FGConfigQuitPage::_delete_feedgroup_user_finished_callback(void* context, delete_feedgroup_user_Ret* ret)
{
    static_cast<FGConfigQuitPage*>(context)->OnLeaveFinished(*ret);
}

void FGConfigQuitPage::OnLeaveFinished(const delete_feedgroup_user_Ret& ret)
{
    if (ret.code != 0) {
        WriteLog(1, QStringLiteral("FGConfigQuitPage::OnLeaveFinished"), "code %d", ret.code);
        return;
    }
    // The group comes from the answer's copy of the request. The feed area is updated before
    // done() ends the window that holds this page; without a navigator, only the window closes.
    if (FeedNavigator* navigator = FeedNavigator::OfSession())
        navigator->QuitFeedGroup(ret.arg.feedgroup);
    if (QDialog* dialog = ConfigDialog())
        dialog->done(0);
}
