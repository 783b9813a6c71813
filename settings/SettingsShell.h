#pragma once

#include "api/ItemRecords.h"

#include <QString>
#include <QVector>

class QWidget;

// What the settings pages ask of the main window and the head bar: moving the feed-group list,
// the idle threshold, the lists beside the main window, the feed area's group records, and the two
// dialogs a page opens. The shell implements it; tests hand the dialog a fake.
class SettingsShell
{
public:
    virtual ~SettingsShell() = default;

    // true: the feed-group list on the left of the feed area.
    virtual void SetFeedGroupListSide(bool left) = 0;
    // Seconds without input after which the PC counts as idle, from the next check on.
    virtual void SetIdleThreshold(qint64 seconds) = 0;
    virtual void SetShowExitRoom(bool show) = 0;
    virtual void RepaintColleagueTree() = 0;

    // The feed area's group list in list order: team headers (feed group 0) and groups.
    virtual QVector<feedgroups_info> GetFeedGroups() const = 0;
    virtual bool GetFeedGroupInfo(quint64 feedgroup, feedgroups_info& info) const = 0;
    virtual void UpdateFeedGroupInfo(const feedgroups_info& info) = 0;
    virtual void ReloadNewsFeed() = 0;

    // The chosen folder, or an empty text when the member cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
    // A warning with one Ok button, modal to parent.
    virtual void Warn(QWidget* parent, const QString& title, const QString& text) = 0;
};
