#pragma once

#include "ApiTestSupport.h"

#include "FakeShellServices.h"
#include "settings/SettingsPrompts.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

class MainConfigDlg;

QObject* NewPagesTest();
QObject* NewFilePageTest();
QObject* NewGroupPageTest();

ServiceFixture& Service();
class FakeKeyPresses;
// The hot keys of the session the dialog belongs to: the keyboard hook watches them unless a test
// makes them unavailable.
FakeKeyPresses& Keys();

// The shell and the dialogs as the pages see them: it records what they ask and answers from its
// fields. It is the registered shell while it lives.
class FakeShell : public FakeShellServices, public SettingsPrompts
{
public:
    void SetFeedGroupListSide(bool left) override { calls << QStringLiteral("side %0").arg(left); }
    void SetIdleThreshold(qint64 seconds) override { calls << QStringLiteral("idle %0").arg(seconds); }
    void RepaintUserViews() override { calls << QStringLiteral("repaint lists"); }
    void SetShowExitRoom(bool show) override { calls << QStringLiteral("left rooms %0").arg(show); }
    void GetCurrentFeedGroup(QVector<feedgroups_info>& list, qulonglong&, qulonglong&) const override { list = groups; }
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
