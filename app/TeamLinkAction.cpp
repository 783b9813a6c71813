#include "TeamLinkAction.h"

#include "TeamLinkActionHandler.h"

TeamLinkAction::TeamLinkAction(const QString& text, QObject* parent)
    : QAction(text, parent)
{}

void TeamLinkAction::SetHandler(TeamLinkActionHandler* handler)
{
    handler_ = handler;
    if (handler_)
        connect(this, &QAction::triggered, this, &TeamLinkAction::OnClicked, Qt::UniqueConnection);
}

void TeamLinkAction::OnClicked()
{
    if (handler_)
        handler_->OpenLink(index_);
}
