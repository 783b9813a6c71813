/*
 * Checks offline how requests are put together and how replies are read: base URLs, paths and
 * queries on one side, the JSON readers and their helpers on the other. Access token, service
 * port, server roles and dispatcher version are set through static Norvaneapi calls and outlive a
 * slot, so each slot sets the ones it depends on, apart from the token and port that cleanup()
 * restores. Slots with a _data twin run once for each row of it.
 */
#include "ApiCoreTests.h"
#include "TestApi.h"

#include "ApiRequest.h"
#include "ItemReaders.h"
#include "JsonVariant.h"
#include "WireRead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <algorithm>
#include <iterator>

namespace {

QJsonObject Json(const char* text)
{
    // Malformed text or a top level that is not an object gives an empty object, so a typo in a
    // literal shows up as failed values, not as a parse error.
    return QJsonDocument::fromJson(text).object();
}

// Equal values of equal types all the way down: QVariant's own == takes 1 and 1.0 as equal.
bool SameVariant(const QVariant& a, const QVariant& b)
{
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        // Map iterators yield values in key order, so the keys are compared separately. Equal key
        // lists also guarantee equal lengths, which this form of std::equal needs to stay inside
        // the second range.
        return x.keys() == y.keys() && std::equal(x.cbegin(), x.cend(), y.cbegin(), SameVariant);
    }
    if (a.userType() == QMetaType::QVariantList) {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        return x.size() == y.size() && std::equal(x.cbegin(), x.cend(), y.cbegin(), SameVariant);
    }
    return a == b;
}

server_info Role(int scheme, const QString& host)
{
    server_info info;
    info.scheme = scheme;
    info.host = host;
    return info;
}

class RequestBuildingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each slot and each data row. noTokenSendsNothing() sets no token of
    // its own and relies on the empty one left here.
    void cleanup()
    {
        Norvaneapi::SetAccessToken(QString());
        Norvaneapi::SetServicePort(443);
    }

    void baseUrl_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("url");
        // Scheme 2 takes its port from SetServicePort(), and QUrl keeps it in the text even when
        // it is the default 443. With scheme 1 the host brings its own port and the service port
        // does not appear.
        QTest::newRow("https") << 2 << "edge.example" << 443 << "https://edge.example:443";
        QTest::newRow("https, other port") << 2 << "127.0.0.3" << 8443 << "https://127.0.0.3:8443";
        QTest::newRow("http with port") << 1 << "edge.example:8080" << 443 << "http://edge.example:8080";
        QTest::newRow("no scheme") << 0 << "edge.example" << 443 << "";
        // Appending the service port to a host that already has one cannot give a valid URL, so
        // the expected result is empty, as it is for scheme 0.
        QTest::newRow("https host with port") << 2 << "edge.example:8080" << 443 << "";
    }

    void baseUrl()
    {
        QFETCH(int, scheme);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, url);
        Norvaneapi::SetServicePort(port);
        const QUrl base = TestApi::GetRequestUrl(Role(scheme, host));
        QCOMPARE(base.isValid() ? base.toString() : QString(), url);
    }

    void dispatcherSetsTheVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("path");
        QTest::newRow("1") << 1 << "/v1/feeds/10/-1/7";
        QTest::newRow("2") << 2 << "/v3/feeds/10/-1/7";
        // Values other than 1 give v3, including 0 and 7.
        QTest::newRow("0") << 0 << "/v3/feeds/10/-1/7";
        QTest::newRow("7") << 7 << "/v3/feeds/10/-1/7";
    }

    void dispatcherSetsTheVersion()
    {
        QFETCH(int, version);
        QFETCH(QString, path);
        Norvaneapi::SetDispatcherInfo(api_version(version), QStringLiteral("dispatch.example"));
        // The version fills %0 and the arguments start at %1, so row "1" turns 10, -1 and 7 into
        // /v1/feeds/10/-1/7.
        QCOMPARE(ApiPath("/%0/feeds/%1/%2/%3", 10u, -1, quint64(7)), path);
    }

    void pathValuesStayOneSegment()
    {
        Norvaneapi::SetDispatcherInfo(api_version_3, QString());
        // The percent sign inside the value becomes %25, so its "%1" ends up as "%251" and is not
        // taken for a placeholder. The escaped slash and question mark keep the value from
        // starting a new segment or a query.
        QCOMPARE(ApiPath("/%0/relay/%1", QStringLiteral("a/b?c %1")), QStringLiteral("/v3/relay/a%2Fb%3Fc%20%251"));
        QCOMPARE(ApiPath("/%0/x/%1/%2", quint64(18446744073709551615ull), -5),
                 QStringLiteral("/v3/x/18446744073709551615/-5"));
        // Without a %0 the path stays as written, although the dispatcher version is 3 here.
        QCOMPARE(ApiPath("/v1/fixed"), QStringLiteral("/v1/fixed"));
    }

    void query()
    {
        ApiQuery q;
        QVERIFY(q.isEmpty());
        q.addIfNonZero("team", quint64(0)).addIfNonZero("group", quint64(5)).addIfNotEmpty("keyword", QString());
        // For addIfSet() the unset value is -1, not 0: "reverse" is dropped while "own=0" is sent.
        // The keyword is escaped as UTF-8, so é becomes %C3%A9, and the unreserved ~-._ stay as
        // they are.
        q.addIfSet("reverse", -1).addIfSet("own", 0).add("keyword", QStringLiteral("a b&c=d/é~-._"));
        QCOMPARE(q.encoded(), QByteArray("group=5&own=0&keyword=a%20b%26c%3Dd%2F%C3%A9~-._"));
    }

    void noTokenSendsNothing()
    {
        // Four usable roles leave the missing token as the reason for the refusal.
        Norvaneapi::SetServerInfo(Role(2, "127.0.0.2"), Role(2, "127.0.0.3"), Role(2, "127.0.0.4"),
                                  Role(2, "127.0.0.5"));
        TestApi api;
        QVERIFY(!api.SessionExist());
        int context = 0;
        // The unary plus turns the lambda into a function pointer, which can then be cast to
        // void*; a lambda object cannot. A false return must go with a request count of 0.
        QVERIFY(!api.read_news(get_news_Arg(), &context, reinterpret_cast<void*>(+[](void*, get_news_Ret*) {})));
        QCOMPARE(api.GetRequestCount(), 0);
    }

    void invalidRoleSendsNothing()
    {
        Norvaneapi::SetAccessToken(QStringLiteral("token"));
        // The second role has scheme 0, for which baseUrl() expects no URL. The token is set, so
        // SessionExist() holds and the refusal has to come from the role.
        Norvaneapi::SetServerInfo(Role(2, "a"), Role(0, "127.0.0.3"), Role(2, "b"), Role(2, "c"));
        TestApi api;
        QVERIFY(api.SessionExist());
        int context = 0;
        QVERIFY(!api.read_news(get_news_Arg(), &context, reinterpret_cast<void*>(+[](void*, get_news_Ret*) {})));
        QCOMPARE(api.GetRequestCount(), 0);
    }

    void storageFolders()
    {
        // Starts with one entry so that appending can be told from replacing. Of the three
        // top-level elements, {} and 5 are skipped, which gives 1 + 1 = 2; the empty folder nested
        // in "a" is skipped too.
        QVector<folder_info> folders{folder_info()};
        TestApi::LoadStorageFolders(
            folders, Json(R"({"folders":[{"id":"a","name":"A","folders":[{"id":"b","name":"B"},{}]},{},5]})"));
        QCOMPARE(folders.size(), 2); // appended, not replaced
        const folder_info& a = folders[1];
        QCOMPARE(a.id, QStringLiteral("a"));
        QCOMPARE(a.name, QStringLiteral("A"));
        // The JSON has no type, so the loader sets 4 itself, on nested folders as well.
        QCOMPARE(a.type, 4);
        QCOMPARE(a.folders.size(), 1);
        QCOMPARE(a.folders[0].id, QStringLiteral("b"));
        QCOMPARE(a.folders[0].type, 4);
        QVERIFY(a.folders[0].folders.isEmpty());
    }

    void wireRules()
    {
        const QJsonObject o = Json(R"({"n":42,"s":"18446744073709551615","t":true,"one":1,"half":1.5,"x":"x"})");
        // An id may come as a number or as decimal text, and text can carry the full 64 bits.
        // Unreadable or missing values give 0.
        QCOMPARE(wire::id(o["n"]), quint64(42));
        QCOMPARE(wire::id(o["s"]), ~quint64(0));
        QCOMPARE(wire::id(o["x"]), quint64(0));
        QCOMPARE(wire::id(o["missing"]), quint64(0));
        // flag() wants the number 1: JSON true and 42 both read as false. JSON true is for
        // boolean().
        QCOMPARE(wire::flag(o["one"]), true);
        QCOMPARE(wire::flag(o["t"]), false);
        QCOMPARE(wire::flag(o["n"]), false);
        QCOMPARE(wire::boolean(o["t"]), true);
        // A fraction gives 0 and is not truncated to 1.
        QCOMPARE(wire::integer(o["half"]), 0);
        QCOMPARE(wire::integer(o["s"]), 0);
        QCOMPARE(wire::text(o["n"]), QString());
        // The null keeps its place as 0, so positions in the result match those in the array.
        QCOMPARE(wire::ids(Json(R"({"a":[1,"2",null]})")["a"]), (QVector<quint64>{1, 2, 0}));
    }

    void idsReadAsTheVariantDoes_data()
    {
        QTest::addColumn<QJsonValue>("value");
        // Up to here a double holds every whole number; the next one it can hold is 2^53 + 2,
        // hence the step of 2 in the list. Further on, 1e19 lies between 2^63 and 2^64, while 1e20
        // and 3e30 exceed 64 bits.
        const double exact = 9007199254740992.0; // 2^53
        for (double d : {0.0, -0.0, 1.0, 42.0, exact - 1, exact, exact + 2, 1.5, 0.5, -1.0, -2.5, 1e19, 1e20, 3e30})
            QTest::addRow("number %.17g", d) << QJsonValue(d);
        QTest::newRow("number 2^63 + 2^11") << QJsonDocument::fromJson("[9223372036854777856]").array().at(0);
        // Parsed from text because a double constant would already be rounded to 2^60.
        QTest::newRow("number 2^60 + 1") << QJsonDocument::fromJson("[1152921504606846977]").array().at(0);
        // The long rows go from 18 to 20 digits and end with the largest 64-bit value and the one
        // after it, which overflows.
        for (const char* text : {"0", "007", "42", "123456789012345678", "1234567890123456789", "18446744073709551615",
                                 "18446744073709551616", "", " 5", "5 ", "+5", "-5", "5x", "0x10", "1e3", "1.0"})
            QTest::addRow("text \"%s\"", text) << QJsonValue(QLatin1String(text));
        QTest::newRow("text of other digits") << QJsonValue(QStringLiteral("\u0663\u0664"));
    }

    // Ids are read without a variant where that is safe; the value is the variant's all the same.
    void idsReadAsTheVariantDoes()
    {
        QFETCH(QJsonValue, value);
        // The rows hold no expected value; QVariant's own conversion is the reference, for
        // overflow and malformed text too.
        QCOMPARE(wire::id(value), value.toVariant().toULongLong());
    }

    void sortAscending_data()
    {
        QTest::addColumn<QVector<quint64>>("ids");
        QTest::newRow("empty") << QVector<quint64>{};
        QTest::newRow("one") << QVector<quint64>{5};
        QTest::newRow("newest first") << QVector<quint64>{9, 7, 7, 3, 1};
        QTest::newRow("oldest first") << QVector<quint64>{1, 3, 7, 7, 9};
        QTest::newRow("mixed") << QVector<quint64>{7, 1, 9, 3, 7};
        QTest::newRow("all alike") << QVector<quint64>{4, 4, 4};
    }

    void sortAscending()
    {
        QFETCH(QVector<quint64>, ids);
        QVector<msg_info> msgs;
        for (int i = 0; i < ids.size(); ++i) {
            msg_info m;
            m.msg = ids[i];
            // The content records the original position, so a record can be traced after sorting.
            // For 7, 1, 9, 3, 7 the ids become 1, 3, 7, 7, 9 with contents 1, 3, then 0 and 4 in
            // either order, then 2.
            m.content = QString::number(i);
            msgs.append(m);
        }
        wire::sortAscending(msgs, &msg_info::msg);
        QVector<quint64> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        QStringList contents;
        for (int i = 0; i < msgs.size(); ++i) {
            QCOMPARE(msgs[i].msg, sorted[i]);
            contents << msgs[i].content;
        }
        // Every record is still there once, with its own content.
        contents.sort();
        QStringList expected;
        for (int i = 0; i < ids.size(); ++i)
            expected << QString::number(i);
        // Both lists are sorted as text, where "10" comes before "2", so they stay comparable at
        // any length.
        expected.sort();
        QCOMPARE(contents, expected);
        // Looks up the original id by the recorded position, which proves that id and content
        // moved together.
        for (const msg_info& m : msgs)
            QCOMPARE(m.msg, ids[m.content.toInt()]);
    }

    void replyAsVariantMap_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray("{}");
        // The value of "big" is 2^53 + 1, which a double cannot hold, so reading it through one
        // would change it.
        QTest::newRow("scalars") << QByteArray(R"({"i":7,"big":9007199254740993,"neg":-3,"d":1.5,"e":1e300,
            "s":"text","u":"\u00e9\ud83d\ude00","empty":"","t":true,"f":false,"n":null})");
        QTest::newRow("nested") << QByteArray(R"({"users":[{"index":1,"name":"a"},{"name":"b","index":"2"},[],{},
            [1,[2,{"x":null}]],null,"s"],"department":[{"users":[],"department":[{"index":3}]}]})");
        QTest::newRow("repeated key, last wins") << QByteArray(R"({"a":1,"a":"two"})");
    }

    // The shared keys change nothing that a reader of the map could see.
    void replyAsVariantMap()
    {
        QFETCH(QByteArray, json);
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
        // Without this, a row that fails to parse would compare two empty maps and pass.
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QVariantMap ours = wire::toVariantMap(object);
        // Catches a changed type as well as a changed value, which the plain comparison after it
        // can miss.
        QVERIFY(SameVariant(ours, object.toVariantMap()));
        QCOMPARE(ours, object.toVariantMap());
    }

    void shortened_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("len");
        QTest::addColumn<bool>("cut");
        // One code point, but two UTF-16 units. The length is compared in code points, so this
        // text is complete for len 1 and cut for len 2.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("one emoji, len 1") << emoji << 1 << false;
        QTest::newRow("one emoji, len 2") << emoji << 2 << true;
        QTest::newRow("120 of 120") << QString(119, QLatin1Char('a')) + emoji << 120 << false;
        // 118 letters and the emoji make 119 code points but 120 units; counting units would
        // wrongly report the text as complete.
        QTest::newRow("119 of 120") << QString(118, QLatin1Char('a')) + emoji << 120 << true;
        // Lone surrogates count one code point each, as QString::toUcs4() counts them.
        const QChar high(0xD83D), low(0xDE00);
        const QString odd[] = {QString(high),
                               QString(low),
                               QString(low) + high,
                               QStringLiteral("a") + high,
                               QString(high) + high + low,
                               emoji + low + QLatin1Char('b')};
        // Here len is the exact code point count, for example 2 for high + high + low, where the
        // last two form a pair. Counting even one fewer would report a cut.
        for (int i = 0; i < int(std::size(odd)); ++i)
            QTest::addRow("lone surrogate %d", i) << odd[i] << odd[i].toUcs4().size() << false;
    }

    void shortened()
    {
        QFETCH(QString, text);
        QFETCH(int, len);
        QFETCH(bool, cut);
        QCOMPARE(wire::shortened(text, len), cut);
    }

    void postReader()
    {
        feed_info post;
        // Mixes the forms the reader has to accept: the post id and a size as text, other numbers
        // as numbers, and an owner that is null.
        wire::read(Json(R"({"feed":"30","push":true,"watch":1,"len":2,"content":"ab","created":1700000000,
                            "files":[{"id":"f1","owner":null,"type":"audio","thumbnail":{}},
                                     {"id":"f2","owner":9,"type":"image","size":"123",
                                      "thumbnail":{"host":"h","path":"/p","width":3,"height":4}}]})"),
                   post);
        QCOMPARE(post.feed, quint64(30));
        // Sent as true, but read by the rule of flag(), which wants the number 1; "watch" is sent
        // as 1 and holds.
        QCOMPARE(post.push, false);
        QCOMPARE(post.watch, true);
        QCOMPARE(post.shortened, false);
        QCOMPARE(post.created, quint64(1700000000));
        QCOMPARE(post.files.size(), 2);
        // A null owner gives the all-ones default, whereas a null inside an id list gives 0.
        QCOMPARE(post.files[0].owner, ~quint64(0));
        QCOMPARE(post.files[0].type, 0);
        // The file entries carry no feed, so this value comes from the post around them.
        QCOMPARE(post.files[0].feed, quint64(30));
        QVERIFY(post.files[0].thumbnail.host.isEmpty());
        QCOMPARE(post.files[1].owner, quint64(9));
        QCOMPARE(post.files[1].type, 2);
        QCOMPARE(post.files[1].size, quint64(123));
        QCOMPARE(post.files[1].thumbnail.path, QStringLiteral("/p"));
        QCOMPARE(post.files[1].thumbnail.height, 4);
    }
};

} // namespace

// The caller owns the returned object, which has no parent.
QObject* NewRequestBuildingTest()
{
    return new RequestBuildingTest;
}

#include "tst_requestbuilding.moc"
