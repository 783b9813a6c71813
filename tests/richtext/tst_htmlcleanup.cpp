/*
 * Checks how pasted HTML is cut down to what an editor accepts. SanitizeHtml filters tags in the
 * text by a list of names; NormalizePastedHtml then passes the markup through a web page and
 * filters attributes, link targets and style declarations. A server on the local host counts
 * connections to show that handling a paste loads nothing. Its count runs on across slots, so
 * their order matters: pastedPageMakesNoRequest makes one control connection, and
 * isolatedPageRefusesLoads, declared after it, expects the total still to be one.
 */
#include "TestRegistry.h"

#include "common/foundation/LinkText.h"
#include "common/foundation/ProgramModule.h"
#include "common/foundation/RefusingNetworkManager.h"
#include "common/widgets/HtmlCleanup.h"
#include "common/widgets/PastedHtmlCleaner.h"
#include "common/widgets/WebEngine.h"
#include "common/widgets/WebEngineModule.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

namespace {

// Used as alternatives of a regular expression, not as plain names: h[1-6] lets h2 through and
// leaves h7 out.
const QString EditorTags = QStringLiteral("a|b|br|font|h[1-6]|p|s|span|strike|strong|style|table|tbody|td|tfoot|th|"
                                          "thead|tr|u|div");
const QStringList EditorAttributes{"bgcolor", "border", "cellspacing", "class", "colspan", "href", "rowspan", "style"};
const QStringList EditorStyles{"background-color", "color",           "font-size",
                               "font-weight",      "text-decoration", "-qt-paragraph-type:empty"};

// Stands in for a remote host: counts every connection made to it.
class CountingServer : public QTcpServer
{
public:
    // Total since the server began to listen; it is not reset between slots.
    int connections = 0;

protected:
    // QTcpServer calls this from the event loop, so the count moves only while events are
    // processed; a test has to wait for it.
    void incomingConnection(qintptr socket) override
    {
        ++connections;
        // Held open without an answer: a closed connection would make a client send again.
        auto* peer = new QTcpSocket(this);
        // The socket takes over the descriptor, and its parent, the server, deletes it.
        peer->setSocketDescriptor(socket);
    }
};

// The body's inner HTML of what the page wrote out.
QString bodyOf(const QString& html)
{
    // The dot has to match line breaks too, as a body may span lines. The greedy group runs up to
    // the last closing tag, and without a body element the result is empty.
    const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    return body.match(html).captured(1);
}

} // namespace

class TestHtmlCleanup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sanitize_data();
    void sanitize();
    void removeBlocks();
    void styleDeclarations_data();
    void styleDeclarations();
    void attributesOfCleanedKinds();
    void unsafeMarkup_data();
    void unsafeMarkup();
    void pastedPageMakesNoRequest();
    void isolatedPageRefusesLoads();
    void keptPageForgetsEarlierPastes_data();
    void keptPageForgetsEarlierPastes();
    void containsAnyOf();

private:
    // A member, so that it goes on listening and counting through the whole run.
    CountingServer server_;
    QString origin_;
};

void TestHtmlCleanup::initTestCase()
{
    // No port is given, so the system picks a free one; origin_ can therefore be put together only
    // after this call.
    QVERIFY(server_.listen(QHostAddress::LocalHost));
    origin_ = QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void TestHtmlCleanup::sanitize_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("clean");

    QTest::newRow("script block") << "<p>a<script type=\"x\">y</script>b</p>"
                                  << "p"
                                  << "<p>ab</p>";
    QTest::newRow("script in capitals") << "<p>a<SCRIPT>y</SCRIPT>b</p>"
                                        << "p"
                                        << "<p>ab</p>";
    // For script, xml and title the content goes along with the tags. Other tags outside the list
    // lose just the tags, as h7 and em show further down.
    QTest::newRow("xml and title blocks") << "<xml><o:x>1</o:x></xml><title>T</title><p>a</p>"
                                          << "p"
                                          << "<p>a</p>";
    // Without an end tag there is no block to cut out, so the start tag goes and its text stays.
    QTest::newRow("title without end") << "<title>T<p>a</p>"
                                       << "p"
                                       << "T<p>a</p>";
    // "pre" begins with the listed "p" but is another name, so it goes. "< /p>" with its blank is
    // no tag and stays as text, and the kept tag retains its capitals and attributes.
    QTest::newRow("word boundary") << "<pre>x</pre>< /p><P class=x>y"
                                   << "p"
                                   << "x< /p><P class=x>y";
    QTest::newRow("nested unknown tags") << "<div><img src=x onerror=y><span><iframe src=z></iframe>t</span></div>"
                                         << "div|span"
                                         << "<div><span>t</span></div>";
    // The attribute a=1 is still there: this stage judges tag names and leaves attributes to
    // NormalizePastedHtml.
    QTest::newRow("editor list") << "<h2 a=1>h</h2><h7>x</h7><table><tr><td>c</td></tr></table><em>e</em>" << EditorTags
                                 << "<h2 a=1>h</h2>x<table><tr><td>c</td></tr></table>e";
    // The unclosed script tag goes, and its code remains as ordinary text in the paragraph.
    QTest::newRow("script without end") << "<p>a<script>alert(1)</p>"
                                        << "p"
                                        << "<p>aalert(1)</p>";
    // Taking out each <x> leaves <script>alert(1)</script>a<bimg src=x>. The filter has to look
    // again at what its own removals have joined: then the script block and the unlisted bimg go,
    // and "a" is left.
    QTest::newRow("tag joined by a removal") << "<s<x>cript>alert(1)</s<x>cript>a<b<x>img src=x>"
                                             << "b|p|s"
                                             << "a";
    // Here removal first gives <pre>t<P>, and then pre goes as well. <P> is listed, regardless of
    // case, and stays.
    QTest::newRow("unknown tag joined by a removal") << "<p<x>re>t<P<y>>"
                                                     << "p"
                                                     << "t<P>";
}

void TestHtmlCleanup::sanitize()
{
    QFETCH(QString, html);
    QFETCH(QString, tags);
    QTEST(SanitizeHtml(html, tags), "clean");
}

void TestHtmlCleanup::removeBlocks()
{
    const QString text = QStringLiteral("a<x>1</x>b<X>2</X>c<x>3");
    // Blocks match without regard to case and end at the nearest end tag, or "b" would be lost
    // between the two. The last <x> has no end and is kept.
    QCOMPARE(RemoveRegExpMatches(text, QStringLiteral("<x>"), QStringLiteral("<\\/x>")), QStringLiteral("abc<x>3"));
    QCOMPARE(RemoveRegExpMatches(QString(), QStringLiteral("<x>"), QStringLiteral("<\\/x>")), QString());
}

void TestHtmlCleanup::styleDeclarations_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("clean");

    // large becomes 12pt, margin is dropped as it is not on the list, and a kept declaration ends
    // in a semicolon even where the input had none.
    QTest::newRow("keywords to points") << "font-size: large; color: red; margin: 0"
                                        << "font-size: 12pt; color: red;";
    // Keywords are replaced inside longer words: small gives 8pt, which turns x-small into x-8pt.
    // By contrast xx-large in the next row is taken whole and gives 20pt, so the order of
    // replacement shows in the results.
    QTest::newRow("order of keywords") << "font-size: x-small"
                                       << "font-size: x-8pt;";
    QTest::newRow("xx-large") << "font-size:xx-large"
                              << "font-size:20pt;";
    QTest::newRow("larger") << "font-size: larger"
                            << "font-size: 12ptr;";
    QTest::newRow("smaller") << "font-size: smaller"
                             << "font-size: 8pter;";
    QTest::newRow("nothing allowed") << "margin: 0; background-image: url(x)" << QString();
    // The same word under another property is left as it is.
    QTest::newRow("keywords outside font-size") << "color: medium"
                                                << "color: medium;";
}

void TestHtmlCleanup::styleDeclarations()
{
    QFETCH(QString, style);
    // These shorter lists, not the editor's, decide here: one attribute and two style properties.
    const QString html = NormalizePastedHtml(QStringLiteral("<span style=\"%1\">t</span>").arg(style),
                                             {QStringLiteral("style")}, {"font-size", "color"});
    QWebPage page;
    // The result is parsed again and the attribute read from the element, so the comparison does
    // not hang on how the surrounding page is written.
    page.mainFrame()->setHtml(html);
    const QWebElement span = page.mainFrame()->findFirstElement(QStringLiteral("span"));
    QVERIFY(!span.isNull());
    // The engine writes an emptied style attribute out as no attribute at all.
    QTEST(span.attribute(QStringLiteral("style")), "clean");
}

void TestHtmlCleanup::attributesOfCleanedKinds()
{
    const QString html = NormalizePastedHtml(
        QStringLiteral("<p STYLE=\"color: red; margin: 1px\" id=\"k\" align=\"left\">a</p>"
                       "<font style=\"margin: 2px\" face=\"x\">b</font><table border=\"1\" width=\"9\"><tr><td "
                       "colspan=\"2\" nowrap>c</td></tr></table>"),
        EditorAttributes, EditorStyles);
    const QString body = bodyOf(html);
    // The name given as STYLE is found regardless of case. Its margin goes, as do id and align,
    // which are not in EditorAttributes.
    QVERIFY2(body.contains(QStringLiteral("<p style=\"color: red;\">a</p>")), qPrintable(body));
    // Kinds outside the cleaned set keep every attribute as it was.
    QVERIFY2(body.contains(QStringLiteral("<font style=\"margin: 2px\" face=\"x\">b</font>")), qPrintable(body));
    QVERIFY2(body.contains(QStringLiteral("<table border=\"1\">")), qPrintable(body));
    QVERIFY2(body.contains(QStringLiteral("<td colspan=\"2\">c</td>")), qPrintable(body));
}

void TestHtmlCleanup::unsafeMarkup_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QStringList>("present");

    // The scheme is recognised despite a leading blank and mixed case. The href goes, while the
    // link's element and text stay.
    QTest::newRow("javascript link") << "<a href=\"javascript:alert(1)\">x</a><a href=\" JaVaScRiPt:alert(2)\">y</a>"
                                     << QStringList{"href", "alert"} << QStringList{"<a>x</a>", "<a>y</a>"};
    // The relative link loses its target too; what is kept are the schemes of the next row: https,
    // http and mailto.
    QTest::newRow("other link schemes")
        << "<a href=\"file:///etc/passwd\">f</a><a href=\"data:text/html,x\">d</a><a href=\"rel/page\">r</a>"
        << QStringList{"href"} << QStringList{"<a>f</a>", "<a>d</a>", "<a>r</a>"};
    QTest::newRow("kept link schemes")
        << "<a href=\"https://a.io/x\">s</a><a href=\"http://b.io\">h</a><a href=\"mailto:k@c.io\">m</a>"
        << QStringList{} << QStringList{"href=\"https://a.io/x\"", "href=\"http://b.io\"", "href=\"mailto:k@c.io\""};
    // The font element keeps color, which is not in EditorAttributes, yet loses its handler:
    // handlers are removed even from kinds whose other attributes are left alone.
    QTest::newRow("handlers on any element")
        << "<b onclick=\"x()\">b</b><u OnMouseOver=\"y()\">u</u><font onload=\"z()\" color=\"red\">f</font>"
        << QStringList{"onclick", "OnMouseOver", "onmouseover", "onload", "x()", "y()", "z()"}
        << QStringList{"<u>u</u>", "<font color=\"red\">f</font>"};
    QTest::newRow("nested") << "<div><p><span style=\"color: red\" onclick=\"a()\"><a href=\"vbscript:b\" "
                               "onmouseover=\"c()\">n</a></span></p></div>"
                            << QStringList{"onclick", "vbscript", "onmouseover"}
                            << QStringList{"<div><p><span style=\"color: red;\"><a>n</a></span></p></div>"};
    // The search is for "ran</p>" rather than "ran", because that word also stands in the script's
    // own source. Had the script run, the paragraph would read "ran".
    QTest::newRow("script is not run") << "<p id=\"t\">before</p><script>document.getElementById('t')"
                                          ".textContent='ran'</script>"
                                       << QStringList{"ran</p>"} << QStringList{"before</p>"};
}

void TestHtmlCleanup::unsafeMarkup()
{
    QFETCH(QString, html);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, present);
    // Only the body is compared, so what the page puts around it does not matter.
    const QString body = bodyOf(NormalizePastedHtml(html, EditorAttributes, EditorStyles));
    for (const QString& text : absent)
        QVERIFY2(!body.contains(text), qPrintable(text + QStringLiteral(" in ") + body));
    for (const QString& text : present)
        QVERIFY2(body.contains(text), qPrintable(text + QStringLiteral(" not in ") + body));
}

void TestHtmlCleanup::pastedPageMakesNoRequest()
{
    // Each way of loading has a path of its own under the server's address; arg() fills in all the
    // %1 places at once.
    const QString pasted =
        QStringLiteral(
            "<html><head><link rel=\"stylesheet\" href=\"%1/a.css\"><script src=\"%1/a.js\"></script>"
            "<meta http-equiv=\"refresh\" content=\"0; url=%1/away\"></head>"
            "<body onload=\"fetch('%1/onload')\" background=\"%1/bg.png\">"
            "<p style=\"color: red; background-image: url(%1/p.png)\">text</p>"
            "<font style=\"background: url('%1/font.png')\">font</font>"
            "<img src=\"%1/i.png\" onerror=\"fetch('%1/err')\"><iframe src=\"%1/frame\"></iframe>"
            "<object data=\"%1/o.swf\"></object><embed src=\"%1/e.swf\"><video src=\"%1/v.mp4\" autoplay></video>"
            "<a href=\"javascript:fetch('%1/js')\" onclick=\"fetch('%1/click')\">link</a>"
            "<script>new Image().src='%1/script';</script></body></html>")
            .arg(origin_);
    // Both stages in their order: tags are filtered as text before a page gets to see the markup.
    const QString clean = NormalizePastedHtml(SanitizeHtml(pasted, EditorTags), EditorAttributes, EditorStyles);
    const QString body = bodyOf(clean);
    QVERIFY2(body.contains(QStringLiteral("<p style=\"color: red;\">text</p>")), qPrintable(body));
    // The search covers the whole output and not just the body, since the input's head held a
    // script as well.
    for (const char* gone : {"onload", "onclick", "onerror", "javascript", "p.png", "<script", "<img", "<iframe"})
        QVERIFY2(!clean.contains(QLatin1String(gone)), gone);

    // The raw page too, without the text filter in front.
    NormalizePastedHtml(pasted, EditorAttributes, EditorStyles);

    // A request of our own reaches the server; anything the page had sent would have come first.
    QNetworkAccessManager control;
    // The caller owns the reply. It is declared after the manager and so is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(control.get(QNetworkRequest(QUrl(origin_ + QStringLiteral("/control")))));
    // QTRY_COMPARE runs the event loop, in which waiting connections are accepted. A single one
    // from the page would bring the count to 2 and fail the test.
    QTRY_COMPARE(server_.connections, 1);
    QCOMPARE(server_.connections, 1);
}

void TestHtmlCleanup::isolatedPageRefusesLoads()
{
    WebEngine* engine = SharedWebEngine();
    // The engine pointer can be null; the message then gives the module's reason.
    QVERIFY2(engine, qPrintable(WebEngineModule().ErrorText()));
    RefusingNetworkManager network;
    // The spy has to be connected before Clean() runs, or a refusal during the call would go
    // unnoticed.
    QSignalSpy refused(&network, &RefusingNetworkManager::sig_Refused);
    engine->CreateHtmlCleaner(&network)->Clean(
        QStringLiteral("<link rel=\"stylesheet\" href=\"%1/style.css\"><img src=\"%1/i.png\"><p>x</p>").arg(origin_),
        {{}, {}, &IsOpenableLink});
    // Waits with the event loop running, as the refusal need not have been signalled by the time
    // Clean() returns.
    QTRY_VERIFY(!refused.isEmpty());
    // The style sheet is asked of the refusing manager; images are not even asked for.
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().first().toUrl(), QUrl(origin_ + QStringLiteral("/style.css")));
    QCOMPARE(server_.connections, 1); // only the control request of the test before
}

// One cleaner serves every paste of an editor; what a later paste gives must be its own, whatever
// it is, never what the page held from the paste before.
void TestHtmlCleanup::keptPageForgetsEarlierPastes_data()
{
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("kept");
    // contains() is true for an empty "kept", so such rows rest on the other two checks: no trace
    // of the earlier paste, and the same output as a fresh cleaner.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blank") << " \n " << QString();
    QTest::newRow("plain text") << "just words"
                                << "just words";
    // The page closes the open tags when it writes the markup out.
    QTest::newRow("unclosed tags") << "<p><b>x"
                                   << "<b>x</b>";
    // Control characters, a stray "<" and U+00FF, which must not make the cleaner fall back on the
    // page it held before.
    QTest::newRow("not text") << QString::fromLatin1("\x01\x02<\xff>\x7f") << QString();
    QTest::newRow("a whole document") << "<html><body><p>own</p></body></html>"
                                      << "<p>own</p>";
}

void TestHtmlCleanup::keptPageForgetsEarlierPastes()
{
    QFETCH(QString, later);
    QFETCH(QString, kept);
    // A new cleaner for each row, so that the one paste before the tested one is known.
    PastedHtmlCleaner cleaner;
    const QString first =
        cleaner.Normalize(QStringLiteral("<p style=\"color: red\">earlier paste</p>"), EditorAttributes, EditorStyles);
    // Makes sure the first paste really went through; otherwise its absence from the second result
    // would prove nothing.
    QVERIFY2(first.contains(QStringLiteral("earlier paste")), qPrintable(first));
    const QString second = cleaner.Normalize(later, EditorAttributes, EditorStyles);
    QVERIFY2(!second.contains(QStringLiteral("earlier")), qPrintable(second));
    QVERIFY2(second.contains(kept), qPrintable(second));
    // The same as a cleaner of its own gives.
    QCOMPARE(second, NormalizePastedHtml(later, EditorAttributes, EditorStyles));
}

void TestHtmlCleanup::containsAnyOf()
{
    // One matching entry is enough, and the blank before "color" does not hinder the match; case
    // does count, as the next line shows.
    QVERIFY(ContainsAnyOf(QStringLiteral(" color: red"), {"font-size", "color"}));
    QVERIFY(!ContainsAnyOf(QStringLiteral("Color: red"), {"color"}));
    QVERIFY(!ContainsAnyOf(QStringLiteral("color"), {}));
    // An empty string is part of any text, so an empty entry in a list matches everything, whereas
    // an empty list matches nothing.
    QVERIFY(ContainsAnyOf(QStringLiteral("anything"), {QString()}));
}

NORVANE_REGISTER_TEST(TestHtmlCleanup);
#include "tst_htmlcleanup.moc"
