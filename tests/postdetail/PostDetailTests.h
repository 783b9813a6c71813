#pragma once

#include "ApiTestSupport.h"
#include "FakeShellServices.h"

#include "common/session/FileDownloadOrder.h"
#include "feed/FeedNavigator.h"

#include <QList>
#include <QPair>
#include <QStringList>

class QObject;
class QWidget;

constexpr quint64 DemoTeam = 10;
constexpr quint64 DemoGroup = 501;
constexpr quint64 DemoUser = 1001; // the signed-in member
constexpr quint64 Colleague = 1002;

// The loopback service of every test of the area, signed in as the demo member.
ServiceFixture& Service();
// The demo team's members in the team pool and the demo member as the signed-in one.
void FillTeamPool();
// Waits until every request sent so far has been answered: a request of its own comes back after them.
void WaitForService();

// A shell that keeps what the windows asked of it.
class RecordingShell : public FakeShellServices
{
public:
    void ShowFeedDetail(qulonglong post, bool scrollBottom) override { feedDetails.append({post, scrollBottom}); }
    void CloseSearchWidget() override { ++searchClosed; }
    void NotifyFeedRead(qulonglong post) override { readPosts.append(post); }
    bool StartFileDownload(QWidget*, const FileDownloadOrder& order) override
    {
        downloads.append(order);
        return acceptDownloads;
    }
    void SendAnalyticsEvent(const QString& category, const QString& action, const QString& label,
                            const QVariantMap&) override
    {
        events.append(QStringList{category, action, label}.join(QLatin1Char('/')));
    }

    QList<QPair<qulonglong, bool>> feedDetails;
    QList<QPair<qulonglong, qulonglong>> profiles;
    int searchClosed = 0;
    QList<qulonglong> readPosts;
    QList<FileDownloadOrder> downloads;
    bool acceptDownloads = true;
    QStringList events;

private:
    // The feed area's windows ask its navigator for profile cards; they are kept with the rest.
    class Navigator : public FeedNavigator
    {
    public:
        explicit Navigator(RecordingShell* shell)
            : shell_(shell)
        {}
        void ShowProfileDlg(qulonglong team, qulonglong user, QWidget*) override
        {
            shell_->profiles.append({team, user});
        }

    private:
        RecordingShell* shell_;
    };
    Navigator navigator_{this};
};

QObject* NewFileListTest();
QObject* NewLikesTest();
QObject* NewReplyEditTest();
QObject* NewTagPickerTest();
QObject* NewReplyListTest();
QObject* NewLazyRepliesTest();
QObject* NewSearchPreviewTest();
QObject* NewTwoViewsTest();
