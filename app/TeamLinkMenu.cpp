#include "TeamLinkMenu.h"

#include "TeamLinkAction.h"

#include "common/widgets/TeamLinkWebView.h"
#include "common/widgets/WindowPlacement.h"

#include <algorithm>

TeamLinkMenu::TeamLinkMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{}

TeamLinkMenu::~TeamLinkMenu()
{
    ClearLinks();
    CloseLinkViews();
}

bool TeamLinkMenu::AddLink(qulonglong team, const QString& teamName, const QString& accountId, const QString& url,
                           int width, int height)
{
    if (url.isEmpty() || width <= 0 || height <= 0)
        return false;
    links_.append(TeamLink{url, width, height, accountId, team, teamName});
    auto* action = new TeamLinkAction(teamName, parent());
    action->SetIndex(actions_.size());
    action->SetHandler(this);
    addAction(action);
    actions_.append(action);
    return true;
}

void TeamLinkMenu::ClearLinks()
{
    links_.clear();
    for (TeamLinkAction* action : qAsConst(actions_)) {
        removeAction(action);
        delete action;
    }
    actions_.clear();
    clear();
}

void TeamLinkMenu::CloseLinkViews()
{
    // Each window leaves the vector through its destroyed signal once deleted; work on a copy.
    const QVector<TeamLinkWebView*> views = webViews_;
    webViews_.clear();
    for (TeamLinkWebView* view : views)
        view->close();
}

void TeamLinkMenu::OpenLink(int index)
{
    if (index < 0 || index >= links_.size())
        return;
    const TeamLink& link = links_.at(index);
    for (TeamLinkWebView* view : qAsConst(webViews_)) {
        if (view->LinkId() == link.teamIndex) {
            ActivateWindowToFront(view, true);
            return;
        }
    }
    auto* view = new TeamLinkWebView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    connect(view, &QObject::destroyed, this, &TeamLinkMenu::OnDestroyedWidget);
    view->Open(link.teamIndex, link.teamName, link.accountId, link.linkUrl, link.linkWidth, link.linkHeight);
    view->show();
    webViews_.append(view);
}

void TeamLinkMenu::OnDestroyedWidget(QObject* obj)
{
    // Compared as objects: the window is already past its own destructor.
    webViews_.erase(std::remove_if(webViews_.begin(), webViews_.end(),
                                   [obj](TeamLinkWebView* view) { return static_cast<QObject*>(view) == obj; }),
                    webViews_.end());
}
