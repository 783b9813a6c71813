#pragma once

#include "TeamLinkActionHandler.h"

#include <QMenu>
#include <QVector>

class TeamLinkAction;
class TeamLinkWebView;

// A team's own web page as the menu lists it.
struct TeamLink
{
    QString linkUrl;
    int linkWidth = 0;
    int linkHeight = 0;
    QString accountId;
    qulonglong teamIndex = 0;
    QString teamName;
};

// The submenu of the teams that carry a link of their own; an entry opens the team's page in a
// fixed-size web window, one window per team, which outlives a rebuild of the entries.
class TeamLinkMenu : public QMenu, public TeamLinkActionHandler
{
    Q_OBJECT
public:
    TeamLinkMenu(const QString& title, QWidget* parent);
    ~TeamLinkMenu() override;

    // Adds an entry when the link has an address and a size; returns whether it did.
    bool AddLink(qulonglong team, const QString& teamName, const QString& accountId, const QString& url, int width,
                 int height);
    virtual void ClearLinks();
    void CloseLinkViews();
    void OpenLink(int index) override;

    int LinkCount() const { return links_.size(); }
    const QVector<TeamLinkWebView*>& OpenViews() const { return webViews_; }

public slots:
    void OnDestroyedWidget(QObject* obj);

private:
    QVector<TeamLinkWebView*> webViews_;
    QVector<TeamLink> links_;
    QVector<TeamLinkAction*> actions_;
};
