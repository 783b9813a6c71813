/*
 * Tests the search window as a whole: its tabs, the edit with its placeholder and clear icon, the
 * team combos, and the head bar that keeps a single window. OpenWindow hands back a shown window
 * whose search is already under way, and WaitIdle lets the requests of both panes end before a
 * test reads their results. What the edit paints is checked on the pixels of a grabbed image. Only
 * the head bar test goes through MainWindow and HeadWidget; the others make the window themselves.
 */
#include "SearchFixture.h"

#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/QSkinButton.h"
#include "directory/TeamComboBox.h"
#include "search/SearchRetFeedList.h"
#include "search/SearchRetFeedWidget.h"
#include "search/SearchRetMsgList.h"
#include "search/SearchRetMsgWidget.h"
#include "search/SearchWidget.h"

#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A shown search window over the demo team with the text searched on the tab.
std::unique_ptr<SearchWidget> OpenWindow(int tab, const QString& text)
{
    auto window = std::make_unique<SearchWidget>();
    // Teams and text are set before SelectTab, which searches with them. The tab test counts a
    // single request for this whole sequence, so setting the teams or the text must not send one
    // of its own.
    window->SetTeamList(DemoTeamList(), DemoTeam);
    window->SetSearchText(text);
    window->SelectTab(tab);
    window->show();
    return window;
}

bool WaitIdle(SearchWidget* window)
{
    return QTest::qWaitFor(
        [window] {
            // The panes have separate APIs, and a hidden pane may still have a request open after
            // a change of tab, so both are asked.
            return window->GetFeedPane()->GetApi().GetRequestCount() == 0 &&
                   window->GetMsgPane()->GetApi().GetRequestCount() == 0;
        },
        kWaitMs);
}

QAbstractButton* TabButton(SearchWidget* window, const char* name)
{
    // Callers use the result without a check, so the name has to be the object name of a button in
    // the window.
    return window->findChild<QAbstractButton*>(QLatin1String(name));
}

} // namespace

class TestSearchWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FillDemoTeamPool(); }
    void init() { Service().reset(); }
    void selectTabSearchesText_data();
    void selectTabSearchesText();
    void editDecorations_data();
    void editDecorations();
    void clearIcon_data();
    void clearIcon();
    void spacesOnlyClearResults();
    void teamChangeSearchesAgain();
    void escapeCloses();
    void headBarKeepsOneWindow();
    void teamPickedInEitherPaneIsTold_data();
    void teamPickedInEitherPaneIsTold();
    void pictures();
};

void TestSearchWindow::selectTabSearchesText_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("groups") << 0 << QByteArray("/feed/search/10/20/0/build");
    QTest::newRow("messages") << 1 << QByteArray("/message/search/10/20/0/build");
}

void TestSearchWindow::selectTabSearchesText()
{
    QFETCH(int, tab);
    QFETCH(QByteArray, path);
    // The spaces around the word must be gone from the request: the expected path ends in
    // "/0/build".
    auto window = OpenWindow(tab, QStringLiteral("  build "));
    QVERIFY(WaitIdle(window.get()));

    QCOMPARE(window->GetCurrentView(), tab);
    QCOMPARE(window->GetFeedPane()->isVisible(), tab == 0);
    QCOMPARE(window->GetMsgPane()->isVisible(), tab == 1);
    // The selected tab is the disabled one.
    QCOMPARE(TabButton(window.get(), "feedButton_")->isEnabled(), tab != 0);
    QCOMPARE(TabButton(window.get(), "msgButton_")->isEnabled(), tab != 1);
    const QList<RecordedRequest> sent = SearchRequests();
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent[0].path.endsWith(path), sent[0].path);

    // The other tab searches the same text; the hidden pane keeps its hits.
    SearchRetPane* first = tab == 0 ? static_cast<SearchRetPane*>(window->GetFeedPane()) : window->GetMsgPane();
    const int kept = first->GetResultList()->count();
    // Without hits the last comparison would hold for an emptied pane too, as 0 equals 0.
    QVERIFY(kept > 0);
    // 1 - tab is the other tab: 0 gives 1 and 1 gives 0.
    window->SelectTab(1 - tab);
    QVERIFY(WaitIdle(window.get()));
    QCOMPARE(SearchRequests().size(), 2);
    QCOMPARE(first->GetResultList()->count(), kept);
}

// Whether anything but the edit's background is painted between the columns.
bool PaintedBetween(const QImage& image, int from, int to)
{
    // One pixel near the top of the middle column stands for the background, so that spot has to
    // stay clear of text and frame. The column "to" itself is not looked at.
    const QColor background = image.pixelColor(image.width() / 2, 1);
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

void TestSearchWindow::editDecorations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("composing");
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<bool>("clearIcon");
    QTest::newRow("empty") << ""
                           << "" << true << false;
    // Spaces count as typed text for the placeholder, which goes away, but not for the clear icon,
    // which stays hidden.
    QTest::newRow("spaces only") << "   "
                                 << "" << false << false;
    // A character still being composed is not yet part of the edit's text(), which is empty here;
    // the placeholder has to give way to it all the same.
    QTest::newRow("composing the first character") << "" << QStringLiteral("\u314E") << false << false;
    QTest::newRow("text") << "build"
                          << "" << false << true;
}

void TestSearchWindow::editDecorations()
{
    QFETCH(QString, text);
    QFETCH(QString, composing);
    QFETCH(bool, placeholder);
    QFETCH(bool, clearIcon);
    auto window = OpenWindow(1, text);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(WaitIdle(window.get()));
    QLineEdit* edit = window->GetSearchEdit();
    // The first argument is the text being composed. In the rows that compose nothing it is empty
    // and the event leaves the text as it is.
    QInputMethodEvent compose(composing, {});
    QCoreApplication::sendEvent(edit, &compose);

    const QImage image = edit->grab().toImage();
    const int w = image.width();
    // The middle of the edit is where the placeholder shows, the strip near the right edge where
    // the icon does. Typed text must end left of column 60 or it would pass for a placeholder, so
    // the texts in the table have to stay short.
    QCOMPARE(PaintedBetween(image, 60, w - 60), placeholder);
    QCOMPARE(PaintedBetween(image, w - 40, w - 5), clearIcon);
    // An event without text ends the composition before the window is destroyed.
    QInputMethodEvent done;
    QCoreApplication::sendEvent(edit, &done);
}

void TestSearchWindow::clearIcon_data()
{
    QTest::addColumn<bool>("releaseOnIcon");
    QTest::newRow("press and release on the icon") << true;
    QTest::newRow("release elsewhere") << false;
}

void TestSearchWindow::clearIcon()
{
    QFETCH(bool, releaseOnIcon);
    auto window = OpenWindow(1, QStringLiteral("build"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(WaitIdle(window.get()));
    QLineEdit* edit = window->GetSearchEdit();
    QTRY_VERIFY(window->GetClearIconRect().isValid());
    QVERIFY(window->GetMsgPane()->GetResultList()->count() > 0);

    const QPoint icon = window->GetClearIconRect().center();
    QTest::mousePress(edit, Qt::LeftButton, {}, icon);
    // A press on the icon that is let go at x = 5 is a click called off: text and hits both stay.
    // Let go on the icon, it empties the two together.
    QTest::mouseRelease(edit, Qt::LeftButton, {}, releaseOnIcon ? icon : QPoint(5, icon.y()));
    QCOMPARE(edit->text().isEmpty(), releaseOnIcon);
    QCOMPARE(window->GetMsgPane()->GetResultList()->count() == 0, releaseOnIcon);
    QCOMPARE(edit->cursor().shape(), Qt::IBeamCursor);
}

void TestSearchWindow::spacesOnlyClearResults()
{
    auto window = OpenWindow(0, QStringLiteral("build"));
    QVERIFY(WaitIdle(window.get()));
    QVERIFY(window->GetFeedPane()->GetResultList()->count() > 0);
    Service().reset();
    // setText alone is not relied on to search; the Return key does that. Text made of spaces is
    // treated as an empty word, so the hits go, no request is sent and no missing result is
    // reported.
    window->GetSearchEdit()->setText(QStringLiteral("   "));
    QTest::keyClick(window->GetSearchEdit(), Qt::Key_Return);
    QCOMPARE(window->GetFeedPane()->GetResultList()->count(), 0);
    QVERIFY(!window->GetFeedPane()->IsNoResult());
    QVERIFY(SearchRequests().isEmpty());
}

void TestSearchWindow::teamChangeSearchesAgain()
{
    auto window = OpenWindow(0, QStringLiteral("notes"));
    QVERIFY(WaitIdle(window.get()));
    SearchRetFeedWidget* posts = window->GetFeedPane();
    QCOMPARE(posts->GetResultList()->count(), 2);
    Service().reset();

    // The group's entry searches the window's text in that group only.
    posts->GetTeamCombo()->setCurrentIndex(2);
    QVERIFY(WaitIdle(window.get()));
    const QList<RecordedRequest> sent = SearchRequests();
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent[0].path.endsWith("/feed/search/10/20/0/notes"), sent[0].path);
    QCOMPARE(sent[0].query, QByteArray("group=501"));
    // The group's search finds as many posts as the team's did, so it is the query above, not this
    // count, that shows the narrower search.
    QCOMPARE(posts->GetResultList()->count(), 2);

    // With the edit emptied, a change of team clears the pane.
    window->GetSearchEdit()->clear();
    posts->GetTeamCombo()->setCurrentIndex(0);
    QCOMPARE(posts->GetResultList()->count(), 0);
    // Still the one request of the group's search: clearing a pane asks the service nothing.
    QCOMPARE(SearchRequests().size(), 1);
}

void TestSearchWindow::escapeCloses()
{
    // The window deletes itself on closing, so the test holds it by a QPointer, which turns null
    // then where a plain pointer would dangle.
    QPointer<SearchWidget> window = new SearchWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->GetSearchEdit(), Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
}

void TestSearchWindow::headBarKeepsOneWindow()
{
    MainWindow::GetInstance();
    HeadWidget* head = HeadWidget::GetInstance();
    // Nothing before the session's feed area exists.
    head->ShowSearchWidget(true, QStringLiteral("build"), 0);
    QVERIFY(!head->GetSearchWidget());

    QVERIFY(head->Start());
    CreateUserConfig(QStringLiteral("demo@example.test"));
    head->ShowSearchWidget(false, QStringLiteral("first text"), DemoTeam);
    QPointer<SearchWidget> window = head->GetSearchWidget();
    QVERIFY(window);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->GetCurrentView(), 1);
    QCOMPARE(window->GetSearchEdit()->text(), QStringLiteral("first text"));

    window->showMinimized();
    // With a window already open, the call just brings that one back from its minimized state. The
    // text and the tab it asks for are ignored, so the member's own search is not replaced.
    head->ShowSearchWidget(true, QStringLiteral("second text"), 0);
    QCOMPARE(head->GetSearchWidget(), window.data());
    QCOMPARE(window->GetSearchEdit()->text(), QStringLiteral("first text"));
    QCOMPARE(window->GetCurrentView(), 1);
    QVERIFY(!window->isMinimized());

    head->CloseSearchWidget();
    // The window is destroyed some time after it closes, so this is polled. The head bar must have
    // dropped its pointer by then, or it would hand out a destroyed window.
    QTRY_VERIFY(window.isNull());
    QVERIFY(!head->GetSearchWidget());
    // The bar's search action opens a new one on the posts tab.
    head->OnSearchWidgetAction();
    QVERIFY(head->GetSearchWidget());
    QCOMPARE(head->GetSearchWidget()->GetCurrentView(), 0);
    head->CloseSearchWidget();
    QTRY_VERIFY(!head->GetSearchWidget());
    head->Stop();
}

void TestSearchWindow::teamPickedInEitherPaneIsTold_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("posts") << 0;
    QTest::newRow("messages") << 1;
}

void TestSearchWindow::teamPickedInEitherPaneIsTold()
{
    QFETCH(int, tab);
    // An empty text keeps the pane from searching, as the signal alone matters here.
    auto window = OpenWindow(tab, QString());
    TeamComboBox* combo = tab == 0 ? window->GetFeedPane()->GetTeamCombo() : window->GetMsgPane()->GetTeamCombo();
    QVERIFY(combo->count() > 0);
    QSignalSpy picked(window.get(), &SearchWidget::sig_TeamChosen);
    // A change made by the program is no choice of the member's.
    combo->setCurrentIndex(combo->count() - 1);
    QCOMPARE(picked.count(), 0);
    // Qt's combo box emits activated when the user picks an entry and not when setCurrentIndex
    // changes it. Emitting it by hand stands for the member's pick.
    emit combo->activated(combo->count() - 1);
    QCOMPARE(picked.count(), 1);
    // On the posts tab the last entry is a feed group, yet the signal carries the number of its
    // team, 10.
    QCOMPARE(picked.at(0).at(0).toULongLong(), quint64(DemoTeam));
}

void TestSearchWindow::pictures()
{
    AddMessages(QStringLiteral("release"), 6);
    // The third entry has an empty word, so its picture shows the window without a search.
    for (const auto& [tab, word, name] :
         {std::make_tuple(0, "release", "search-groups.png"), std::make_tuple(1, "release", "search-messages.png"),
          std::make_tuple(0, "", "search-empty.png")}) {
        auto window = OpenWindow(tab, QLatin1String(word));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(WaitIdle(window.get()));
        QVERIFY(SavePicture(window.get(), QLatin1String(name)));
    }
}

QObject* NewWindowTest()
{
    return new TestSearchWindow;
}

#include "tst_searchwindow.moc"
