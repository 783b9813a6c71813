#pragma once

#include <QAction>

class TeamLinkActionHandler;

// One team's entry of the team-link menu: it hands its index to the handler when chosen.
class TeamLinkAction : public QAction
{
    Q_OBJECT
public:
    TeamLinkAction(const QString& text, QObject* parent);
    void SetHandler(TeamLinkActionHandler* handler);
    void SetIndex(int index) { index_ = index; }
    int GetIndex() const { return index_; }

public slots:
    void OnClicked();

private:
    TeamLinkActionHandler* handler_ = nullptr;
    int index_ = 0;
};
