#pragma once

#include "settings/SettingsShell.h"

// The settings pages' services, answered by the head bar, the main window and its side window.
class HeadSettingsShell : public SettingsShell
{
public:
    void SetFeedGroupListSide(bool left) override;
    void SetIdleThreshold(qint64 seconds) override;
    void SetShowExitRoom(bool show) override;
    void RepaintColleagueTree() override;
    QVector<feedgroups_info> GetFeedGroups() const override;
    bool GetFeedGroupInfo(quint64 feedgroup, feedgroups_info& info) const override;
    void UpdateFeedGroupInfo(const feedgroups_info& info) override;
    void ReloadNewsFeed() override;
    QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
    void Warn(QWidget* parent, const QString& title, const QString& text) override;
};
