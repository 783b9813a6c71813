/*
 * Compares the web addresses built from a base and values such as tokens, team numbers and times
 * with their exact encoded text, and checks what of them reaches the log. The placeholders of the
 * launcher command and the size limit for images are covered too. The tests only call functions
 * and compare their results, without opening a page or sharing state, so their order does not
 * matter.
 */
#include "HeadBarTests.h"

#include "app/HeadWidget.h"
#include "app/WebAddresses.h"

#include "common/widgets/TeamLinkWebView.h"

#include <QtTest>

class TestWebAddresses : public QObject
{
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void teamLinkId_data();
    void teamLinkId();
    void completePage_data();
    void completePage();
    void logHidesTokens();
    void launcherPlaceholders();
    void imageSize_data();
    void imageSize();
};

// The addresses are built while this table is filled, so the functions under test run here and
// addresses() only judges the results. An empty expected text stands for a refused address.
void TestWebAddresses::addresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("expected");
    using namespace WebAddresses;
    QTest::newRow("notice page") << NoticePage("https://w.example/notice") << "https://w.example/notice?device=pc";
    QTest::newRow("notice count") << NoticeCount("https://w.example/notice", "2024-05-01T10:00:00")
                                  << "https://w.example/notice/new?device=pc&time=2024-05-01T10%3A00%3A00";
    // Without an earlier check the time parameter is still sent, with an empty value.
    QTest::newRow("notice, never checked")
        << NoticeCount("https://w.example/notice", "") << "https://w.example/notice/new?device=pc&time=";
    QTest::newRow("team make") << TeamMakePage("https://w.example/make", "t0k") << "https://w.example/make?token=t0k";
    // Left as it is, the & in the token would begin a new parameter and the + could be read as a
    // space by the server.
    QTest::newRow("team make, token with delimiters")
        << TeamMakePage("https://w.example/make", "a&b=c+d") << "https://w.example/make?token=a%26b%3Dc%2Bd";
    QTest::newRow("invite") << TeamInvitePage("https://w.example/invite", 42, "t")
                            << "https://w.example/invite/42?token=t";
    // The slash at the end of the base is not doubled: the result equals that of the row above.
    QTest::newRow("invite, base ends with slash")
        << TeamInvitePage("https://w.example/invite/", 42, "t") << "https://w.example/invite/42?token=t";
    // Location 0 means the top folder, so no number is added to the path.
    QTest::newRow("cloud top") << CloudPage("https://c.example", 0) << "https://c.example/my";
    QTest::newRow("cloud location") << CloudPage("https://c.example", 12345) << "https://c.example/my/12345";
    // The slash in the session value becomes %2F and stays inside one path segment. The whole
    // cloud address is encoded as a single parameter value, so its own slashes and colon cannot be
    // mistaken for parts of the outer address.
    QTest::newRow("sso") << CloudSignOn("https://w.example", "s/1", CloudPage("https://c.example", 12345))
                         << "https://w.example/sso/s%2F1?redirect_to=https%3A%2F%2Fc.example%2Fmy%2F12345";
    QTest::newRow("http refused") << TeamMakePage("http://w.example/make", "t") << "";
    QTest::newRow("no scheme refused") << CloudPage("c.example", 0) << "";
    QTest::newRow("empty refused") << NoticePage("") << "";
}

void TestWebAddresses::addresses()
{
    QFETCH(QUrl, url);
    QFETCH(QString, expected);
    // A refusal has to be an invalid QUrl, which callers can test for, so there is no text to
    // compare afterwards.
    if (expected.isEmpty()) {
        QVERIFY(!url.isValid());
        return;
    }
    QVERIFY(url.isValid());
    // FullyEncoded keeps the escapes visible; the default form of toString() decodes some of them
    // for reading.
    QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
}

// The id is the part of the account before the at sign, or all of it when there is none. A base
// with or without a final slash leads to the same "/?id=" form.
void TestWebAddresses::teamLinkId_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mail form") << "https://t.example/page"
                               << "kim@x.example"
                               << "https://t.example/page/?id=kim";
    QTest::newRow("ends with slash") << "https://t.example/page/"
                                     << "kim@x.example"
                                     << "https://t.example/page/?id=kim";
    QTest::newRow("no at sign") << "https://t.example/page"
                                << "kim"
                                << "https://t.example/page/?id=kim";
    QTest::newRow("delimiters encoded") << "https://t.example/page"
                                        << "a&b@x"
                                        << "https://t.example/page/?id=a%26b";
}

void TestWebAddresses::teamLinkId()
{
    QFETCH(QString, base);
    QFETCH(QString, account);
    QFETCH(QString, expected);
    const QUrl url = TeamLinkWebView::TeamLinkUrl(base, account);
    QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    // Reading the value back shows that encoding lost nothing: "a&b@x" must give "a&b", while an
    // unescaped & would cut it to "a".
    QCOMPARE(QUrlQuery(url).queryItemValue("id", QUrl::FullyDecoded), account.section('@', 0, 0));
}

// The decision rests on the end of the path: a query behind it does not disturb the match, but a
// capital letter does.
void TestWebAddresses::completePage_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("complete");
    QTest::newRow("complete") << "https://w.example/make/complete" << true;
    QTest::newRow("complete with query") << "https://w.example/complete?x=1" << true;
    QTest::newRow("other page") << "https://w.example/make/step2" << false;
    QTest::newRow("case matters") << "https://w.example/Complete" << false;
}

void TestWebAddresses::completePage()
{
    QFETCH(QString, url);
    QFETCH(bool, complete);
    QCOMPARE(WebAddresses::IsCompletePage(QUrl(url)), complete);
}

void TestWebAddresses::logHidesTokens()
{
    const QUrl sso =
        WebAddresses::CloudSignOn("https://w.example", "secret", WebAddresses::CloudPage("https://c.example", 0));
    // In the sign-on address the secret sits in the path, not in the query, so cutting off the
    // query alone would still log it.
    QVERIFY(!WebAddresses::ForLog(sso).contains("secret"));
    const QUrl make = WebAddresses::TeamMakePage("https://w.example/make", "secret");
    QCOMPARE(WebAddresses::ForLog(make), QStringLiteral("https://w.example/make?..."));
}

// Placeholders are matched with their case, and an unmatched one stays in the text as written. The
// user placeholder takes the full account, including the part from the at sign on, unlike the id
// in the team link.
void TestWebAddresses::launcherPlaceholders()
{
    QCOMPARE(WebAddresses::LauncherProgram("%applicationdir%/tool", "/opt/n"), QStringLiteral("/opt/n/tool"));
    QCOMPARE(WebAddresses::LauncherProgram("%APPLICATIONDIR%/tool", "/opt/n"), QStringLiteral("%APPLICATIONDIR%/tool"));
    QCOMPARE(WebAddresses::LauncherArguments("-u %userid% -x", "kim@x"), QStringLiteral("-u kim@x -x"));
}

void TestWebAddresses::imageSize_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    // The casts are needed because Qt Test demands that each value has exactly the type of its
    // column.
    QTest::newRow("empty") << qint64(0) << false;
    QTest::newRow("one byte") << qint64(1) << true;
    // 100 * 1024 * 1024 = 104857600, and the limit itself is still accepted.
    QTest::newRow("exactly 100 MiB") << qint64(104857600) << true;
    QTest::newRow("one byte more") << qint64(104857601) << false;
}

void TestWebAddresses::imageSize()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    QString refusal;
    QCOMPARE(HeadWidget::CheckImageFileSize(size, &refusal), accepted);
    // The reason is filled in exactly when the size is refused, so a caller can show it without
    // checking for an empty message.
    QCOMPARE(refusal.isEmpty(), accepted);
}

QObject* NewWebAddressesTest()
{
    return new TestWebAddresses;
}

#include "tst_webaddresses.moc"
