// The profile windows the feed area keeps: one card per member and at most one own-profile editor.
#include "MainFeedWidget.h"

#include "common/session/ShellServices.h"
#include "common/widgets/WindowPlacement.h"
#include "directory/ProfileDlg.h"
#include "directory/ProfileEditWidget.h"

void MainFeedWidget::ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent)
{
    for (ProfileDlg* card : qAsConst(profileDlgs_)) {
        if (card->GetTeam() == team && card->GetUser() == user) {
            ActivateWindowToFront(card, true);
            return;
        }
    }
    auto* card = new ProfileDlg(team, user, parent ? parent : this);
    card->setAttribute(Qt::WA_DeleteOnClose);
    // When destroyed() comes the card is a plain QObject: it is known by its address, never cast to
    // what it was.
    connect(card, &QObject::destroyed, this, [this, card] { profileDlgs_.removeAll(card); });
    profileDlgs_.append(card);
    card->show();
}

void MainFeedWidget::RefreshProfileDlgs()
{
    const ShellServices* shell = ShellServices::GetInstance();
    if (!shell || !shell->IsSessionStarted())
        return;
    for (ProfileDlg* card : qAsConst(profileDlgs_)) {
        card->UpdateCustomProfile();
        card->update();
    }
}

void MainFeedWidget::ShowProfileEdit()
{
    if (profileEdit_) {
        ActivateWindowToFront(profileEdit_, true);
        return;
    }
    profileEdit_ = new ProfileEditWidget(nullptr);
    profileEdit_->setAttribute(Qt::WA_DeleteOnClose);
    connect(profileEdit_, &QObject::destroyed, this, &MainFeedWidget::OnProfileEditDestroyed);
    profileEdit_->show();
}

void MainFeedWidget::OnProfileEditDestroyed(QObject* obj)
{
    if (obj == profileEdit_)
        profileEdit_ = nullptr;
}
