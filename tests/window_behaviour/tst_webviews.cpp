/*
 * Checks how the web views treat links, loading, failures and team addresses, mostly by acting on
 * the QWebView inside them. A test loads HTML or an address, waits for sig_LoadFinished, then
 * clicks or runs script in the page and compares where the address went: to the LinkRecorder,
 * which stands in for the browser, or into the view itself. The HTML is given directly with a
 * made-up base address, and real loads go to the loopback address, so no outside server is needed.
 * The address building of the team links is checked separately, without a window.
 */
#include "TestRegistry.h"
#include "WindowFixtures.h"

#include "common/widgets/TeamLinkWebView.h"
#include "common/widgets/WebView.h"
#include "tests/support/LinkRecorder.h"

#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

// The browser's last address once everything asked of the page before has been dealt with: a
// new-window link to it is followed last.
const QUrl Sentinel(QStringLiteral("https://sentinel.example/"));

// A page with a link that asks for a new window, and one to the sentinel.
QString PageWithNewWindowLinks(const QString& target)
{
    // With no margin and blocks 100 pixels high, the links cover y 0 to 100 and 100 to 200, so
    // both lie inside the 250 pixel high view and can be clicked without scrolling. The
    // two-argument arg() fills both places in one pass, so a percent sign in the target is not
    // taken for a place marker. The target goes in unescaped and must not contain a single quote.
    return QStringLiteral("<html><body style='margin:0'>"
                          "<a id='l' href='%1' target='_blank' style='display:block;height:100px'>go</a>"
                          "<a id='s' href='%2' target='_blank' style='display:block;height:100px'>sentinel</a>"
                          "</body></html>")
        .arg(target, Sentinel.toString());
}

// A person's click in the middle of an element (a script's click may not open windows).
void Click(QWebView& view, const char* id)
{
    // The element's geometry is in page coordinates, which match the widget's only while the page
    // is not scrolled.
    const QWebElement element = view.page()->mainFrame()->findFirstElement(QStringLiteral("#%1").arg(id));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, element.geometry().center());
}

// The web engine module's view inside the view.
QWebView* PageOf(WebView& view)
{
    // Null if the view holds no QWebView, so callers check it before use.
    return view.findChild<QWebView*>();
}

} // namespace

class TestWebViews : public QObject
{
    Q_OBJECT
private slots:
    void newWindowLinksGoToTheBrowser_data();
    void newWindowLinksGoToTheBrowser();
    void ordinaryLinksLoadInTheView();
    void loadingCoverAndEscape();
    void pageThatCannotLoadSaysSo();
    void teamLinkAddress_data();
    void teamLinkAddress();
    void teamLinkWindow();
};

void TestWebViews::newWindowLinksGoToTheBrowser_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("handedOn");
    QTest::newRow("https") << "https://example.com/team?x=1" << true;
    QTest::newRow("http") << "http://example.com/" << true;
    // From here on the rows are schemes that must not reach the browser: only http and https links
    // are handed on.
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://example.com/a" << false;
    QTest::newRow("data") << "data:text/html,hi" << false;
}

void TestWebViews::newWindowLinksGoToTheBrowser()
{
    QFETCH(QString, target);
    QFETCH(bool, handedOn);
    LinkRecorder browser;
    WebView view;
    view.resize(300, 250);
    view.show();
    // The clicks are real mouse events at positions in the view, so it has to be shown at its size
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy loaded(&view, &WebView::sig_LoadFinished);
    view.setHtml(PageWithNewWindowLinks(target), QUrl(QStringLiteral("https://pages.example/")));
    QTRY_VERIFY(!loaded.isEmpty());
    QWebView* page = PageOf(view);
    QVERIFY(page);
    const QUrl before = page->page()->mainFrame()->url();
    Click(*page, "l");
    // A new window for "about:blank" opens nothing.
    page->page()->mainFrame()->evaluateJavaScript(QStringLiteral("window.open('about:blank')"));
    Click(*page, "s");
    // A refused link leaves no trace to wait for. The sentinel, clicked last, marks the point
    // where the earlier requests have been decided, so the list can be compared as a whole.
    QTRY_VERIFY(!browser.opened.isEmpty() && browser.opened.last() == Sentinel);
    QList<QUrl> expected;
    if (handedOn)
        expected << QUrl(target);
    // For the "file" row the list is the sentinel alone; for "https" it is the target and then the
    // sentinel. An entry for about:blank would fail either row.
    QCOMPARE(browser.opened, expected << Sentinel);
    // The view must not follow the links itself either, whether or not they were handed on.
    QCOMPARE(page->page()->mainFrame()->url(), before);
}

void TestWebViews::ordinaryLinksLoadInTheView()
{
    LinkRecorder browser;
    WebView view;
    QSignalSpy loaded(&view, &WebView::sig_LoadFinished);
    QSignalSpy moved(&view, &WebView::sig_UrlChanged);
    view.setHtml(QStringLiteral("<a id='l' href='#second'>in page</a><p id='second'>x</p>"),
                 QUrl(QStringLiteral("https://pages.example/first")));
    QTRY_VERIFY(!loaded.isEmpty());
    // A script's click is enough here, because the link stays in the page and opens no window.
    PageOf(view)->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('l').click()"));
    QTRY_COMPARE(view.url().fragment(), QStringLiteral("second"));
    QCOMPARE(moved.last().first().toUrl().fragment(), QStringLiteral("second"));
    QVERIFY(browser.opened.isEmpty());
}

void TestWebViews::loadingCoverAndEscape()
{
    WebView view;
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The load handlers are called directly, so the cover stays up for the picture however fast a
    // real load would be.
    view.OnLoadSatrted();
    QVERIFY(view.IsLoading());
    const QImage cover = view.grab().toImage();
    SaveShot(QPixmap::fromImage(cover), QStringLiteral("webview-loading"));
    QCOMPARE(cover.pixelColor(5, 5), QColor(Qt::white));
    bool dark = false;
    // Looks along the row at half the view's height, over the middle third of its width, for one
    // dark pixel. That holds for different fonts and wordings, as long as some stroke of the text
    // crosses the row.
    for (int x = 100; x < 200 && !dark; ++x)
        dark = cover.pixelColor(x, 100).lightness() < 100;
    QVERIFY2(dark, "the loading text is drawn in the middle");
    view.OnLoadFinished(true);
    QVERIFY(!view.IsLoading());

    QVERIFY(view.isVisible());
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_Escape);
    QTRY_VERIFY(!view.isVisible());
}

void TestWebViews::pageThatCannotLoadSaysSo()
{
    WebView view;
    QSignalSpy loaded(&view, &WebView::sig_LoadFinished);
    // Nothing listens on port 1 of the loopback address: the connection is refused at once.
    view.load(QUrl(QStringLiteral("http://127.0.0.1:1/shortcuts")));
    // The signal is expected for a failed load too; the page's text then shows what went wrong.
    QTRY_VERIFY(!loaded.isEmpty());
    const QString text = PageOf(view)->page()->mainFrame()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("could not be loaded from 127.0.0.1")), qPrintable(text));
    // QtWebKit names the network layer this way as the source of an error; the reader of the page
    // should not see it.
    QVERIFY(!text.contains(QStringLiteral("QtNetwork")));
}

void TestWebViews::teamLinkAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("address");
    QTest::newRow("base with slash, e-mail account") << "https://links.example/team/"
                                                     << "alice@example.com"
                                                     << "https://links.example/team/?id=alice";
    QTest::newRow("base without slash") << "https://links.example/team"
                                        << "bob"
                                        << "https://links.example/team/?id=bob";
    // The account is cut at the first @, so nothing is left here and the id is empty, but the
    // parameter stays.
    QTest::newRow("account beginning with @") << "https://links.example/"
                                              << "@example.com"
                                              << "https://links.example/?id=";
    // The part before the @ is "a&b=c#d+e%f". Left as they are, & would begin a second parameter,
    // # would end the query, and + could be read as a space, so each is percent-encoded, as is the
    // percent sign itself.
    QTest::newRow("query delimiters stay in the value") << "https://links.example/"
                                                        << "a&b=c#d+e%f@x"
                                                        << "https://links.example/?id=a%26b%3Dc%23d%2Be%25f";
}

void TestWebViews::teamLinkAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, account);
    QFETCH(QString, address);
    const QUrl url = TeamLinkWebView::TeamLinkUrl(base, account);
    // Compared fully encoded, because toString() by default may show some escapes decoded and hide
    // a missing one.
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);
    // Decoded, the query holds the = after "id" plus those of the account: 1 + 1 = 2 for
    // "a&b=c#d+e%f". Without an @, indexOf gives -1 and left(-1) returns the whole account, so
    // "bob" gives 1 + 0.
    QCOMPARE(url.query(QUrl::FullyDecoded).count(QLatin1Char('=')), 1 + account.left(account.indexOf('@')).count('='));
}

void TestWebViews::teamLinkWindow()
{
    TeamLinkWebView view;
    QWebView* page = PageOf(view);
    QVERIFY(page);
    // Checked before Open, so the scroll bars are off from construction on.
    QCOMPARE(page->page()->mainFrame()->scrollBarPolicy(Qt::Vertical), Qt::ScrollBarAlwaysOff);
    QCOMPARE(page->page()->mainFrame()->scrollBarPolicy(Qt::Horizontal), Qt::ScrollBarAlwaysOff);
    view.Open(42, QStringLiteral("Team page"), QStringLiteral("carol@example.com"),
              QStringLiteral("http://127.0.0.1:9/"), 400, 300);
    QCOMPARE(view.LinkId(), quint64(42));
    QCOMPARE(view.windowTitle(), QStringLiteral("Team page"));
    QCOMPARE(view.size(), QSize(400, 300));
    // Equal minimum and maximum sizes mean that the window cannot be resized; the page is laid out
    // for the same 400 x 300.
    QCOMPARE(view.minimumSize(), view.maximumSize());
    QCOMPARE(page->page()->preferredContentsSize(), QSize(400, 300));
    // requestedUrl() is the address asked for, so the check does not depend on the load
    // succeeding.
    QCOMPARE(page->page()->mainFrame()->requestedUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/?id=carol")));
}

NORVANE_REGISTER_TEST(TestWebViews);
#include "tst_webviews.moc"
