// The head bar's two web windows (creating a team, inviting to a team) and the checks that tell the
// feed-group list which team buttons to offer.
#include "HeadWidget.h"

#include "MainWindow.h"
#include "WebAddresses.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/WebView.h"
#include "common/widgets/WindowPlacement.h"
#include "directory/MyProfileWidget.h"

// Does the setup both web windows share; size, title and loading are left to the caller. The
// caller must store the returned pointer in the member that the destroyed slot compares, or that
// slot will not recognise the window.
WebView* HeadWidget::CreateWebView(void (HeadWidget::*destroyed)(QObject*), void (HeadWidget::*urlChanged)(const QUrl&))
{
    auto* view = new WebView;
    connect(view, &QObject::destroyed, this, destroyed);
    connect(view, &WebView::sig_UrlChanged, this, urlChanged);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->SetDelegateAllLinks();
    view->SetScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAsNeeded);
    return view;
}

// Brings an open window forward instead of loading the page again. Without an edition, a page
// address or a valid URL it returns before a window is created, so teamMakeView_ stays null and a
// later click tries again.
void HeadWidget::OnTeamAction()
{
    if (teamMakeView_) {
        ActivateWindowToFront(teamMakeView_, true);
        return;
    }
    const EditionConfig* edition = GetEditionConfig();
    if (!edition || edition->GetTeamMakeUrl().isEmpty())
        return;
    const QUrl url = WebAddresses::TeamMakePage(edition->GetTeamMakeUrl(), Norvaneapi::GetAccessToken());
    // The URL was built with the access token, so the log gets the text from ForLog and not the
    // URL itself.
    WriteLog(2, QStringLiteral("HeadWidget::OnTeamAction"), "[url:%ls]", qUtf16Printable(WebAddresses::ForLog(url)));
    if (!url.isValid())
        return;
    teamMakeView_ = CreateWebView(&HeadWidget::OnDestroyedTeamMakeView, &HeadWidget::OnTeamUrlChanged);
    const QSize size(ScaleByDpi(600), ScaleByDpi(560));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    teamMakeView_->setMinimumSize(size);
    teamMakeView_->setMaximumSize(size);
    teamMakeView_->setWindowTitle(QStringLiteral("%1 - %2").arg(edition->GetProductName(), tr("Make Team")));
    teamMakeView_->load(url);
    teamMakeView_->show();
    ActivateWindowToFront(teamMakeView_, true);
}

void HeadWidget::ShowTeamInviteView(qulonglong team)
{
    if (teamInviteView_) {
        ActivateWindowToFront(teamInviteView_, true);
        return;
    }
    const EditionConfig* edition = GetEditionConfig();
    if (!edition || edition->GetTeamInviteUrl().isEmpty())
        return;
    const QUrl url = WebAddresses::TeamInvitePage(edition->GetTeamInviteUrl(), team, Norvaneapi::GetAccessToken());
    if (!url.isValid())
        return;
    teamInviteView_ = CreateWebView(&HeadWidget::OnDestroyedTeamInviteView, &HeadWidget::OnInviteUrlChanged);
    teamInviteView_->setFixedSize(ScaleByDpi(600), ScaleByDpi(550));
    teamInviteView_->setWindowTitle(QStringLiteral("%1 - %2").arg(edition->GetProductName(), tr("Invite Team")));
    teamInviteView_->load(url);
    teamInviteView_->show();
}

// Closing on the completion page sets off the rest: the view deletes itself, and
// OnDestroyedTeamMakeView then clears the pointer and requests the teams. Closing the window by
// hand takes the same path.
void HeadWidget::OnTeamUrlChanged(const QUrl& url)
{
    if (teamMakeView_ && WebAddresses::IsCompletePage(url))
        teamMakeView_->close();
}

void HeadWidget::OnInviteUrlChanged(const QUrl& url)
{
    if (teamInviteView_ && WebAddresses::IsCompletePage(url))
        teamInviteView_->close();
}

void HeadWidget::OnDestroyedTeamMakeView(QObject* obj)
{
    if (obj != teamMakeView_)
        return;
    teamMakeView_ = nullptr;
    // Whether or not the page reached its end, the member may belong to a team now.
    MainWindow::GetInstance()->RequestTeams(true, true);
}

void HeadWidget::OnDestroyedTeamInviteView(QObject* obj)
{
    if (obj == teamInviteView_)
        teamInviteView_ = nullptr;
}

// Needs a configured admin address, a team other than 0 and the member's admin role in that team.
bool HeadWidget::CanOpenTeamAdmin(qulonglong team) const
{
    const EditionConfig* edition = GetEditionConfig();
    return edition && !edition->GetAdminUrl().isEmpty() && team != 0 && profileWidget_->IsTeamAdmin(team);
}

// Decides by the team's invite_user value: "all" admits every member, "admin" only those who pass
// CanOpenTeamAdmin, and other values nobody. An unknown team or an edition without an invite
// address gives false.
bool HeadWidget::CanInviteToTeam(qulonglong team) const
{
    const EditionConfig* edition = GetEditionConfig();
    if (!edition || edition->GetTeamInviteUrl().isEmpty())
        return false;
    const team_info* record = TeamPool::GetInstance()->FindTeam(team);
    if (!record)
        return false;
    if (record->invite_user == QLatin1String("all"))
        return true;
    // Because of CanOpenTeamAdmin, the "admin" setting also depends on the admin address: if that
    // is empty, even a team admin gets false.
    return record->invite_user == QLatin1String("admin") && CanOpenTeamAdmin(team);
}
