#pragma once

#include "ApiTestSupport.h"

#include "settings/SettingsShell.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

class MainConfigDlg;

QObject* NewPagesTest();
QObject* NewFilePageTest();
QObject* NewGroupPageTest();

ServiceFixture& Service();

// The shell as the pages see it: it records what they ask and answers from its fields.
class FakeShell : public SettingsShell
{
public:
    void SetFeedGroupListSide(bool left) override { calls << QStringLiteral("side %0").arg(left); }
    void SetIdleThreshold(qint64 seconds) override { calls << QStringLiteral("idle %0").arg(seconds); }
    void SetShowExitRoom(bool show) override { calls << QStringLiteral("exit rooms %0").arg(show); }
    void RepaintColleagueTree() override { calls << QStringLiteral("repaint tree"); }
    QVector<feedgroups_info> GetFeedGroups() const override { return groups; }
    bool GetFeedGroupInfo(quint64 feedgroup, feedgroups_info& info) const override;
    void UpdateFeedGroupInfo(const feedgroups_info& info) override;
    void ReloadNewsFeed() override { calls << QStringLiteral("reload news"); }
    QString ChooseFolder(QWidget*, const QString&, const QString& start) override
    {
        calls << QStringLiteral("choose from %0").arg(start);
        return chosenFolder;
    }
    void Warn(QWidget*, const QString&, const QString& text) override { warnings << text; }

    QStringList calls;
    QStringList warnings;
    QVector<feedgroups_info> groups;
    QString chosenFolder;
};

// Both stores emptied on disk and in memory, the autostart entry gone.
void ResetStores();
// The dialog as the head bar opens it, shown; the shell stays readable through the pointer.
std::unique_ptr<MainConfigDlg> OpenDialog(FakeShell** shell);
// Shows a tab as a click on its button does.
void ShowTab(MainConfigDlg* dialog, int tab);
// A key as the file on disk holds it now ("Group/Key"); invalid when absent.
QVariant UserKeyOnDisk(const QString& key);
QVariant GlobalKeyOnDisk(const QString& key);
QByteArray UserFileBytes();
QByteArray GlobalFileBytes();
