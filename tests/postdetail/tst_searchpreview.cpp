/*
 * Runs the search window's post pane against the shared service: a search fills the list, the
 * first hit opens in a preview without a click, and the link button hands the post to the shell.
 * The team list is set before the pane is shown and searched. List, preview and the post's details
 * arrive one after another through the event loop, so each stage is waited for before the next is
 * read.
 */
#include "PostDetailTests.h"

#include "common/widgets/QSkinButton.h"
#include "feed/detail/FeedDetailView.h"
#include "search/SearchRetFeedList.h"
#include "search/SearchRetFeedListItem.h"
#include "search/SearchRetFeedWidget.h"

#include <QPointer>
#include <QtTest>

namespace {

// Two entries of the same team: number 0 with the name of the whole, and DemoGroup, whose name the
// preview has to show for the post it finds.
QVector<feedgroups_info> TeamList()
{
    QVector<feedgroups_info> list;
    for (const auto& [group, name] :
         {std::pair<quint64, const char*>{0, "Norvane Demo"}, {DemoGroup, "Desktop client"}}) {
        feedgroups_info entry;
        entry.team = DemoTeam;
        entry.feedgroup = group;
        entry.groupname = QString::fromLatin1(name);
        list.append(entry);
    }
    return list;
}

} // namespace

// A post found by the search window: its preview, and "Goto" to the post itself.
class TestSearchPreview : public QObject
{
    Q_OBJECT
private slots:
    void init() { Service().reset(); }

    void postHitOpensItsPreview_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("post number") << "#3155";
        QTest::newRow("word") << "posters";
    }
    void postHitOpensItsPreview()
    {
        QFETCH(QString, word);
        RecordingShell shell;
        SearchRetFeedWidget pane;
        pane.resize(900, 600);
        pane.SetTeamList(TeamList(), DemoTeam);
        pane.show();
        pane.Search(word);
        QTRY_VERIFY_WITH_TIMEOUT(pane.GetList()->count() > 0, kWaitMs);
        const quint64 post = static_cast<SearchRetFeedListItem*>(pane.GetList()->item(0))->feed;
        QTRY_VERIFY_WITH_TIMEOUT(pane.GetPreview() != nullptr, kWaitMs);
        QPointer<FeedDetailView> preview = pane.GetPreview();
        QCOMPARE(preview->GetFeedIndex(), post);
        QCOMPARE(preview->parentWidget(), pane.GetViewWidget());
        // The preview takes the word from the list, not from the text typed.
        QCOMPARE(preview->highlightText, pane.GetList()->GetSearchWord());
        // The reduced view: no reply box.
        QVERIFY(!preview->findChild<QWidget*>(QStringLiteral("replyPanel_"))->isVisible());
        // Opening the preview alone marks the post as read, and does so once.
        QTRY_COMPARE_WITH_TIMEOUT(shell.readPosts, QList<qulonglong>{post}, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(preview->GetFeed().groupname, QStringLiteral("Desktop client"), kWaitMs);
        QVERIFY(pane.GetInfoBar()->isVisible());

        QTest::mouseClick(pane.GetLinkButton(), Qt::LeftButton);
        // One click does two things: it asks the shell for the post and closes the search once.
        QCOMPARE(shell.feedDetails, (QList<QPair<qulonglong, bool>>{{post, false}}));
        QCOMPARE(shell.searchClosed, 1);
    }

    void anotherHitReplacesThePreview()
    {
        RecordingShell shell;
        SearchRetFeedWidget pane;
        pane.resize(900, 600);
        pane.SetTeamList(TeamList(), DemoTeam);
        pane.show();
        pane.Search(QStringLiteral("the"));
        // The test needs a second hit to move to, so one result is not enough.
        QTRY_VERIFY_WITH_TIMEOUT(pane.GetList()->count() > 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(pane.GetPreview() != nullptr, kWaitMs);
        QPointer<FeedDetailView> first = pane.GetPreview();
        // Changing the current row is enough to change the preview.
        pane.GetList()->setCurrentRow(1);
        const quint64 second = static_cast<SearchRetFeedListItem*>(pane.GetList()->item(1))->feed;
        // The QPointer turns null when the first preview is destroyed, which tells a replaced view
        // from one that is merely hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!first, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(pane.GetPreview() && pane.GetPreview()->GetFeedIndex() == second, kWaitMs);
    }
};

QObject* NewSearchPreviewTest()
{
    return new TestSearchPreview;
}

#include "tst_searchpreview.moc"
