/*
 * Feeds altered JSON objects to the wire readers, turns the filled structs back into JSON fields
 * and compares those with a stored fixture. A Kind supplies one full object and a reader, addCases
 * derives the altered texts from it, and the Fields overloads make the result comparable for
 * checkRecord. The same texts then go through the page reader wrapped as one-record pages, and a
 * table of handwritten pages is compared with Qt's parser instead of the fixture. The fixture is
 * loaded once into golden_, which has to happen before a record is checked. Names of kinds and
 * changes tie the rows to the fixture, so both sides must spell them alike.
 */
#include "ApiCoreTests.h"

#include "ItemReaders.h"
#include "WireRead.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

// Every record reader against what it gave when each field was looked up by its key: each key of a
// full object in turn missing, null, of every other JSON type, given twice, or among unknown keys.
// What each case reads is kept in fixtures/record_readers.json as the fields that differ from the
// full object's record.

namespace {

// As text, 18446744073709551615 keeps its twenty digits. The fixture has to hold ids as strings
// too, because a JSON string and a JSON number compare as different.
QString Id(quint64 value)
{
    return QString::number(value); // a JSON number would round the all-ones id
}

// Keeps order and duplicates, so a reader that sorted or merged the ids would show up as a
// difference.
QJsonArray Ids(const QVector<quint64>& ids)
{
    QJsonArray out;
    for (quint64 id : ids)
        out.append(Id(id));
    return out;
}

// Length is deduced from the shortened_text base of the record passed in, so one template serves
// records whatever the type of their len. The length is written as text, unlike the plain counts
// beside it.
template<class Length>
void AddText(QJsonObject& fields, const shortened_text<Length>& text)
{
    fields.insert("len", QString::number(text.len));
    fields.insert("content", text.content);
    fields.insert("shortened", text.shortened);
}

// Stands above the overloads that nest it, since a function that is no template sees only the
// overloads declared before it.
QJsonObject Fields(const thumbnail_info& t)
{
    return {{"host", t.host}, {"path", t.path}, {"width", t.width}, {"height", t.height}};
}

// The comparison covers just what is listed here: a struct field without an entry can change
// unnoticed, and a new entry has to be added to the fixture's records as well, because checkRecord
// compares the key lists too.
QJsonObject Fields(const file_info& f)
{
    return {{"id", f.id},
            {"owner", Id(f.owner)},
            {"type", f.type},
            {"name", f.name},
            {"size", Id(f.size)},
            {"thumbnail", Fields(f.thumbnail)},
            {"created", Id(f.created)},
            {"modified", Id(f.modified)},
            {"msg", Id(f.msg)},
            {"feed", Id(f.feed)},
            {"user", Id(f.user)},
            {"feedcount", f.feedcount},
            {"chatcount", f.chatcount},
            {"spare", f.spare}};
}

QJsonObject Fields(const feed_info& f)
{
    QJsonArray files;
    // The files end up in one array under one key, so a change in a single file shows as a
    // difference of the whole files value.
    for (const file_info& file : f.files)
        files.append(Fields(file));
    QJsonObject fields{{"feed", Id(f.feed)},
                       {"type", f.type},
                       {"user", Id(f.user)},
                       {"push", f.push},
                       {"removable", f.removable},
                       {"watch", f.watch},
                       {"liked", f.liked},
                       {"tagfeeds", f.tagfeeds},
                       {"tagusers", f.tagusers},
                       {"replycount", f.replycount},
                       {"likecount", f.likecount},
                       {"filecount", f.filecount},
                       {"mediacount", f.mediacount},
                       {"feedgroup", Id(f.feedgroup)},
                       {"groupname", f.groupname},
                       {"team", Id(f.team)},
                       {"created", Id(f.created)},
                       {"readcount", f.readcount},
                       {"files", files}};
    AddText(fields, f);
    return fields;
}

// The attachment is written out even when the message had none; its fields then show what the
// record holds without one.
QJsonObject Fields(const msg_info& m)
{
    QJsonObject fields{{"msg", Id(m.msg)},       {"user", Id(m.user)},       {"type", m.type},
                       {"tagfeeds", m.tagfeeds}, {"created", Id(m.created)}, {"file", Fields(m.file)},
                       {"users", Ids(m.users)},  {"team", Id(m.team)},       {"room", Id(m.room)}};
    AddText(fields, m);
    return fields;
}

QJsonObject Fields(const reply_info& r)
{
    QJsonObject fields{{"reply", Id(r.reply)},   {"user", Id(r.user)},     {"removable", r.removable},
                       {"tagfeeds", r.tagfeeds}, {"tagusers", r.tagusers}, {"created", Id(r.created)}};
    AddText(fields, r);
    return fields;
}

QJsonObject Fields(const room_info& r)
{
    QJsonObject fields{{"team", Id(r.team)},       {"room", Id(r.room)},     {"roomtype", r.roomtype},
                       {"state", r.state},         {"alert", r.alert},       {"name", r.name},
                       {"msgtype", r.msgtype},     {"msg", Id(r.msg)},       {"user", Id(r.user)},
                       {"newcount", r.newcount},   {"newmsg", Id(r.newmsg)}, {"users", Ids(r.users)},
                       {"created", Id(r.created)}, {"file", Fields(r.file)}};
    AddText(fields, r);
    return fields;
}

// A record kind: a full object as the service sends it, and its reader's record as fields.
struct Kind
{
    // Also the key of this kind in the fixture, the text FindKind matches, and the first part of
    // the row names.
    const char* name;
    const char* full;
    // Holds either an instance of ReadWith or a lambda, for a reader that is not called through
    // wire::read.
    std::function<QJsonObject(const QJsonObject&)> read;
};

// The record is new for each call, so nothing carries over from an earlier case, and a field the
// reader leaves alone shows its starting value. Record also selects the overloads of wire::read
// and Fields.
template<class Record>
QJsonObject ReadWith(const QJsonObject& object)
{
    Record record;
    wire::read(object, record);
    return Fields(record);
}

// Shared by two kinds, so both readers get the same cases. Keys absent from this text, such as
// modified or feedcount, are not varied; the record shows what it holds without them.
const char* const kFile = R"({"id":"f1","owner":1001,"type":"image","name":"a.png","size":"123",
    "created":1766200000,"thumbnail":{"host":"h","path":"/p","width":3,"height":4}})";

// Only the top-level keys of these texts are altered by addCases. Variety further down has to be
// in the text itself: in the feed, one file has no thumbnail, the other has a null owner, and
// their sizes are a number and a text.
const Kind kKinds[] = {
    {"thumbnail", R"({"host":"files.test","path":"/t/1","width":320,"height":200})", ReadWith<thumbnail_info>},
    {"file", kFile, ReadWith<file_info>},
    {"file core", kFile,
     [](const QJsonObject& object) {
         // Written out with the same keys as the full file record, so whatever readFileCore does
         // not fill appears at its starting value. That is why this kind needs a fixture entry of
         // its own.
         file_info file;
         wire::readFileCore(object, file);
         return Fields(file);
     }},
    {"feed", R"({"feed":"3001","type":1,"user":1001,"push":1,"len":5,"content":"hello","removable":1,"watch":0,
        "liked":1,"tagfeeds":"#12","tagusers":"@1002","replycount":4,"likecount":9,"filecount":2,"mediacount":18,
        "feedgroup":500,"groupname":"Announcements","team":10,"created":1766200000,
        "files":[{"id":"f1","owner":1001,"type":"image","name":"a.png","size":12,"created":1766200000},
                 {"id":"f2","owner":null,"type":"normal","name":"b.txt","size":"34",
                  "thumbnail":{"host":"h","path":"/p","width":3,"height":4}}]})",
     ReadWith<feed_info>},
    {"msg", R"({"msg":"90001","user":1002,"type":0,"len":3,"content":"a\ud83d\ude00b","tagfeeds":"#4",
        "created":1766300000,"users":[1001,"1002"],
        "file":{"id":"f9","owner":1003,"type":"video","name":"v.mp4","size":77,
                "thumbnail":{"host":"h","path":"/v","width":16,"height":9}}})",
     ReadWith<msg_info>},
    {"reply", R"({"reply":"501","user":1004,"len":2,"content":"ok","removable":1,"tagfeeds":"#1","tagusers":"@2",
        "created":1766400000})",
     ReadWith<reply_info>},
    {"room", R"({"team":10,"roomtype":2,"room":"70","state":0,"alert":1,"name":"Room","msgtype":1,"msg":"88",
        "user":1005,"len":4,"content":"last","newcount":3,"newmsg":"89","users":["1001",1005],
        "created":1766500000,"file":{"id":"f7","owner":1005,"type":"normal","name":"n.txt","size":5}})",
     ReadWith<room_info>},
};

// Rows carry the kind by name, and this leads back to its reader. An unknown name gives null,
// which the caller checks before use.
const Kind* FindKind(const QString& name)
{
    for (const Kind& kind : kKinds) {
        if (name == QLatin1String(kind.name))
            return &kind;
    }
    return nullptr;
}

// The values a key is given in turn: every JSON type, numbers as texts, fractions and negatives.
const char* const kOtherValues[] = {"null", R"("7x")", R"("12")", "12",         "1.5",
                                    "-3",   "true",    "{}",      R"({"k":1})", R"([1,"2"])"};

// The members of an object as JSON text without its braces.
QByteArray Members(const QJsonObject& object)
{
    // Dropping the first and last byte removes the braces; an empty object leaves an empty list,
    // which Object skips. QJsonObject keeps its keys sorted, so the members come out in key order,
    // not in the order of the literals above.
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

QByteArray Member(const QString& key, const QByteArray& value)
{
    // For the key owner the text is "owner":"" and chopping the two quotes leaves "owner": for the
    // value to follow. The value goes in as raw JSON text, so 1.5 stays a number and null a
    // literal.
    return Members(QJsonObject{{key, QString()}}).chopped(2) + value; // the key as JSON writes it
}

// An object of the given member lists, any of them empty, in this order.
QByteArray Object(std::initializer_list<QByteArray> parts)
{
    // Empty parts are left out because joining them would leave a stray comma, as in {,"a":1}.
    // Repeated keys are kept, which the cases with a key given twice depend on.
    QByteArrayList members;
    for (const QByteArray& part : parts) {
        if (!part.isEmpty())
            members.append(part);
    }
    return '{' + members.join(',') + '}';
}

// Keys no reader knows, among and around the known ones: empty, short, long, near misses, not ASCII.
const QByteArray kUnknownKeys = R"("":1,"a":"x","zzzz":[1],"Content":"X","created2":5,"id ":"y","\u00fc":2,)"
                                R"("\ud83d\ude00":3,"users_":[7],"msgs":{"msg":1})";

// Gives an empty object when the file cannot be opened or does not parse; initTestCase turns that
// into a failure.
QJsonObject Golden()
{
    QFile file(QStringLiteral(NORVANE_TEST_DATA "/fixtures/record_readers.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The kinds that come in long pages, and the key of their list.
const QStringList kPageKeys{QStringLiteral("feed"), QStringLiteral("msg"), QStringLiteral("room")};

// Whatever is neither feed nor room counts as msg, so a further paged kind needs a branch here and
// in both ReadPage and ParsedPage.
QLatin1String PageKey(const QString& kind)
{
    if (kind == QLatin1String("feed"))
        return QLatin1String("feeds");
    return kind == QLatin1String("room") ? QLatin1String("rooms") : QLatin1String("msgs");
}

// Joins bytes without parsing them, so duplicate keys and the exact spelling of numbers reach the
// page reader unchanged.
QByteArray PageOf(const QString& kind, const QByteArray& record)
{
    return "{\"" + QByteArray(PageKey(kind).data()) + "\":[" + record + "]}";
}

template<class Record>
QJsonArray PageFields(const QVector<Record>& records)
{
    QJsonArray fields;
    for (const Record& record : records)
        fields.append(Fields(record));
    return fields;
}

template<class Record>
bool ReadPageOf(const QString& kind, const QByteArray& body, QJsonArray& out)
{
    QVector<Record> records;
    const bool read = wire::readPage(body, PageKey(kind), records);
    // Filled whatever the result, so callers must look at the returned bool before they use the
    // records.
    out = PageFields(records);
    return read;
}

// A page's records from its bytes, as fields; false where the bytes are left to the parse.
bool ReadPage(const QString& kind, const QByteArray& body, QJsonArray& out)
{
    // The record type is a template argument while the kind is known only at run time, hence the
    // branches.
    if (kind == QLatin1String("feed"))
        return ReadPageOf<feed_info>(kind, body, out);
    if (kind == QLatin1String("room"))
        return ReadPageOf<room_info>(kind, body, out);
    return ReadPageOf<msg_info>(kind, body, out);
}

// The same page parsed and read as the look-up readers read it.
QJsonArray ParsedPage(const QString& kind, const QJsonObject& parsed)
{
    const QJsonValue list = parsed[PageKey(kind)];
    if (kind == QLatin1String("feed"))
        return PageFields(wire::array<feed_info>(list));
    if (kind == QLatin1String("room"))
        return PageFields(wire::array<room_info>(list));
    return PageFields(wire::array<msg_info>(list));
}

class RecordReadersTest : public QObject
{
    Q_OBJECT

private slots:
    // When this check fails Qt Test runs none of the test functions, so a missing fixture gives
    // one failure instead of one for each row.
    void initTestCase()
    {
        golden_ = Golden();
        QVERIFY(!golden_.isEmpty());
    }

    void readsAsBefore_data() { addCases(nullptr); }

    void readsAsBefore()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(QByteArray, json);
        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
        // The parse error is checked, not whether the object is empty, because the "empty" case is
        // valid JSON with no members.
        QVERIFY2(error.error == QJsonParseError::NoError, json.constData());
        const Kind* reader = FindKind(kind);
        QVERIFY(reader);
        checkRecord(reader->read(object), kind, change);
    }

    // The same objects as the one record of a page, read from the bytes where they are in the plain
    // form (and parsed by the caller where not).
    void pagesReadAsBefore_data() { addCases(&kPageKeys); }

    void pagesReadAsBefore()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(QByteArray, json);
        QJsonArray records;
        const bool fromBytes = ReadPage(kind, PageOf(kind, json), records);
        // Without this a page reader that declined everything would pass, as declined rows compare
        // nothing. The "unknown keys" case is not demanded here: it holds an object under an
        // unknown key, which pageMatchesParse expects to be left to the parse. The names tested
        // must match those addCases gives.
        if (change == QLatin1String("full") || change.endsWith(QLatin1String(" missing")))
            QVERIFY(fromBytes);
        if (fromBytes) {
            // Also guards first() below, which needs a record to return.
            QCOMPARE(records.size(), 1);
            checkRecord(records.first().toObject(), kind, change);
        }
    }

    // Pages the byte reader must read as the parse does, or leave to the parse.
    void pageMatchesParse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("body");
        // Whether the byte reader has to take the page itself. False covers broken JSON as well as
        // valid JSON that it leaves to the parse.
        QTest::addColumn<bool>("fromBytes");
        // Ends in a comma, so whatever follows must add at least one member or the record is no
        // longer valid JSON.
        const QByteArray msg = R"("msg":7,"user":"8","type":0,"created":9,"len":1,)";
        // The text is inserted raw and brings its own quotes, which lets a row pass a literal, an
        // object or broken bytes in place of a text.
        const auto content = [&msg](const QByteArray& text) {
            return "{\"msgs\":[{" + msg + "\"content\":" + text + "}]}";
        };
        const auto member = [&msg](const QByteArray& members) { return "{\"msgs\":[{" + msg + members + "}]}"; };
        const auto row = [](const char* name, const char* kind, const QByteArray& body, bool fromBytes) {
            QTest::newRow(name) << QString::fromLatin1(kind) << body << fromBytes;
        };
        // Texts.
        row("escapes", "msg", content("\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9\\u4E2D\\uFFFE\""), true);
        // Valid JSON, yet left to the parse, like the escaped zero below. The same kind of
        // character is taken when it comes as raw four-byte UTF-8, as the "raw utf-8" row shows.
        row("escaped surrogate pair", "msg", content(R"("a\ud83d\ude00b")"), false);
        row("lone escaped surrogate", "msg", content(R"("a\udc00")"), false);
        row("escaped zero", "msg", content(R"("a\u0000")"), false);
        row("unknown escape", "msg", content(R"("a\qb")"), false);
        row("short unicode escape", "msg", content(R"("a\u12")"), false);
        row("raw utf-8", "msg", content("\"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xEF\xBF\xBF\""), true);
        // Four ways to break UTF-8: C3 followed by 28, which is no continuation byte; C0 AF, a
        // two-byte form of a character that fits in one; ED A0 80, which would encode a surrogate;
        // and E4 B8 with the closing quote where the third byte belongs.
        row("invalid utf-8", "msg", content("\"a\xC3\x28\""), false);
        row("overlong utf-8", "msg", content("\"a\xC0\xAF\""), false);
        row("utf-8 surrogate", "msg", content("\"a\xED\xA0\x80\""), false);
        row("truncated utf-8", "msg", content("\"a\xE4\xB8\""), false);
        // The literal is split because a hex escape takes every hex digit after it: written in one
        // piece, the a would become part of \xBF.
        row("byte-order mark in a text", "msg",
            content("\"\xEF\xBB\xBF"
                    "a\""),
            false);
        // This sequence is well-formed UTF-8, unlike the four broken ones above, and still has to
        // go to the parse. A reader that took every well-formed sequence would fail here.
        row("replacement character", "msg", content("\"a\xEF\xBF\xBD\""), false);
        row("control character", "msg", content("\"a\x01\""), false);
        row("unterminated text", "msg", "{\"msgs\":[{\"content\":\"abc", false);
        // Numbers.
        row("zero and negative zero", "msg", member(R"("content":"x","users":[0,-0])"), true);
        row("fifteen digits", "msg", member(R"("content":"x","users":[999999999999999,-999999999999999])"), true);
        // A double holds integers exactly up to 9007199254740992, so fifteen digits always fit.
        // This value has sixteen and would become 10000000000000000 in the parse, so a reader
        // keeping the exact digits would disagree with it.
        row("sixteen digits", "msg", member(R"("content":"x","users":[9999999999999999])"), false);
        row("fraction", "msg", member(R"("content":"x","users":[1.0])"), false);
        row("exponent", "msg", member(R"("content":"x","users":[1e3])"), false);
        // This and the lone minus are not JSON at all, while the fraction and the exponent above
        // are valid numbers; all four are declined.
        row("leading zero", "msg", member(R"("content":"x","users":[01])"), false);
        row("lone minus", "msg", member(R"("content":"x","users":[-])"), false);
        row("literals", "msg", member(R"("content":true,"tagfeeds":null,"users":[false,null,true])"), true);
        row("misspelt literal", "msg", member(R"("content":nul)"), false);
        // Nesting.
        row("attachment", "msg",
            member(R"("file":{"id":"f","size":3,"created":4,"thumbnail":{"host":"h","width":2}},"content":"x")"), true);
        row("empty attachment and thumbnail", "msg", member(R"("file":{"id":"f","thumbnail":{}},"content":"x")"), true);
        row("thumbnail of unknown keys", "msg", member(R"("file":{"thumbnail":{"k":1}},"content":"x")"), true);
        row("attachment of unknown keys", "msg", member(R"("file":{"k":1},"content":"x")"), true);
        row("array for an attachment", "msg", member(R"("file":[1],"content":"x")"), false);
        row("nested array of members", "msg", member(R"("content":"x","users":[[1]])"), false);
        // Differs from the rows above, where the object stands under the known key file and may
        // hold unknown keys with plain values.
        row("object under an unknown key", "msg", member(R"("content":"x","extra":{"a":1})"), false);
        row("object for a text", "msg", member(R"("content":{"a":1})"), false);
        row("files", "feed",
            R"({"feeds":[{"feed":5,"content":"p","len":1,"files":[{"id":"a","type":"video"},{"id":"b","owner":null}]},)"
            R"({"feed":6,"files":[]}]})",
            true);
        row("a file that is no object", "feed", R"({"feeds":[{"feed":5,"files":[1]}]})", false);
        row("rooms", "room",
            R"({"rooms":[{"room":70,"name":"R","users":[1,"2"],"file":{"id":"f","thumbnail":{"host":"h"}},"msg":8},)"
            R"({"room":71,"state":1,"file":{}}]})",
            true);
        // Keys.
        row("unknown key twice", "msg", member(R"("zz":1,"zz":2,"content":"x")"), true);
        // Which of the two values the parse keeps is not for the byte reader to guess, so it
        // declines. An unknown key given twice does not matter, since neither value is read.
        row("known key twice", "msg", member(R"("content":"x","content":"y")"), false);
        // Unescaped, this key is msg, which the record already has with the value 7. A reader
        // comparing raw bytes would take it for an unknown key and miss the duplicate.
        row("escaped key", "msg", member(R"("content":"x","m\u0073g":8)"), false);
        row("key not ascii", "msg", member("\"content\":\"x\",\"\xC3\xBC\":8"), false);
        // The page around the records.
        row("white space", "msg", " \r\n\t{ \"msgs\" : [ { \"msg\" : 1 , \"content\" : \"x\" } , { } ] } \n", true);
        row("empty page", "msg", R"({"msgs":[]})", true);
        row("byte-order mark", "msg", "\xEF\xBB\xBF{\"msgs\":[{\"msg\":1}]}", false);
        row("trailing garbage", "msg", R"({"msgs":[{"msg":1}]}x)", false);
        row("trailing comma", "msg", R"({"msgs":[{"msg":1},]})", false);
        row("trailing comma in a record", "msg", R"({"msgs":[{"msg":1,}]})", false);
        row("second page key", "msg", R"({"msgs":[{"msg":1}],"more":1})", false);
        // A reader that stopped at the end of the list would return the record and hide the error
        // from its caller.
        row("error beside the page", "msg", R"({"msgs":[{"msg":1}],"error":"token_expired"})", false);
        row("other list", "msg", R"({"feeds":[{"msg":1}]})", false);
        row("null list", "msg", R"({"msgs":null})", false);
        row("record not an object", "msg", R"({"msgs":[1]})", false);
        row("empty body", "msg", "", false);
        // The record itself is complete, but the list and the page are not closed, so it must not
        // pass for a whole page.
        row("cut short", "msg", R"({"msgs":[{"msg":1})", false);
    }

    void pageMatchesParse()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, body);
        QFETCH(bool, fromBytes);
        QJsonArray actual;
        // Checks both directions: a page newly taken fails just as one newly declined does.
        QCOMPARE(ReadPage(kind, body, actual), fromBytes);
        if (!fromBytes)
            return;
        const QJsonObject parsed = QJsonDocument::fromJson(body).object();
        // A failed parse gives an empty object, so this catches bytes the page reader accepts and
        // Qt's parser rejects. The empty page still passes, as its object has the list's key.
        QVERIFY2(!parsed.isEmpty(), "the parse takes what the byte reader takes");
        QCOMPARE(actual, ParsedPage(kind, parsed));
    }

private:
    // Every case of the record kinds, or of those `only` names.
    static void addCases(const QStringList* only)
    {
        // Types and names must match the QFETCH calls of both tests that use these rows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("json");
        const auto add = [](const char* kind, const QString& change, const QByteArray& json) {
            QTest::addRow("%s: %s", kind, qPrintable(change)) << QString::fromLatin1(kind) << change << json;
        };
        for (const Kind& kind : kKinds) {
            // A null list means no filter, so all kinds are used.
            if (only && !only->contains(QLatin1String(kind.name)))
                continue;
            // Parsing and writing again brings the text into Qt's compact form. The escaped
            // surrogate pair in the msg content comes out as raw UTF-8, and only so can the page
            // reader take the full msg record from its bytes.
            const QJsonObject full = QJsonDocument::fromJson(kind.full).object();
            // On failure this returns from addCases alone, so the kinds after this one get no
            // rows.
            QVERIFY2(!full.isEmpty(), kind.name);
            const QByteArray all = Members(full);
            add(kind.name, "full", Object({all}));
            add(kind.name, "unknown keys", Object({kUnknownKeys, all}));
            add(kind.name, "empty", "{}");
            // A plain key gives thirteen rows: one missing, ten other values, two duplicates. The
            // thumbnail with its four plain keys thus has 3 + 4 * 13 = 55 rows. A key holding an
            // object or array gives eleven.
            for (auto it = full.constBegin(); it != full.constEnd(); ++it) {
                QJsonObject without = full;
                without.remove(it.key());
                const QByteArray rest = Members(without);
                add(kind.name, it.key() + " missing", Object({rest}));
                for (const char* value : kOtherValues)
                    add(kind.name, it.key() + ' ' + value, Object({Member(it.key(), value), rest}));
                // Given twice: the parse keeps one of the two (in a large object not always the later).
                // Qt's parser leaks an object or array it drops, so only plain values are given twice.
                if (it.value().isObject() || it.value().isArray())
                    continue;
                const QByteArray own = Members(QJsonObject{{it.key(), it.value()}});
                const QByteArray null = Member(it.key(), "null");
                // The two copies sit at opposite ends with the other members between them, and the
                // pair of rows swaps the ends, so both orders of null and the real value are
                // covered.
                add(kind.name, it.key() + " twice, null first", Object({null, rest, own}));
                add(kind.name, it.key() + " twice, null last", Object({own, rest, null}));
            }
        }
    }

    // Both tests call this as their last step. A failed check returns only from here, so anything
    // placed after the call would still run.
    void checkRecord(const QJsonObject& actual, const QString& kind, const QString& change) const
    {
        const QJsonObject golden = golden_[kind].toObject();
        QJsonObject expected = golden["record"].toObject();
        QVERIFY(!expected.isEmpty());
        // A change without an entry gives no differences and so expects the full record unchanged.
        // A new case therefore needs an entry as soon as it reads differently.
        const QJsonObject differences = golden["changes"].toObject()[change].toObject();
        // With an entry of {"push":0}, for example, push alone departs from the full feed's 1.
        for (auto it = differences.constBegin(); it != differences.constEnd(); ++it)
            expected.insert(it.key(), it.value());

        QJsonObject wrong; // what this record reads where it differs
        for (auto it = actual.constBegin(); it != actual.constEnd(); ++it) {
            // A key the fixture record lacks reads as null here, so the value of an extra field is
            // reported too.
            if (expected[it.key()] != it.value())
                wrong.insert(it.key(), it.value());
        }
        // The loop visits just the keys of the actual record; comparing the key lists also catches
        // a key the fixture has and the record lacks.
        QVERIFY2(actual.keys() == expected.keys() && wrong.isEmpty(),
                 QJsonDocument(wrong).toJson(QJsonDocument::Compact).constData());
    }

    // Set in initTestCase and only read afterwards, so the rows do not depend on each other.
    QJsonObject golden_;
};

} // namespace

// The class is in an unnamed namespace, so other sources get the test through this function. The
// object has no parent; deleting it is up to the caller.
QObject* NewRecordReadersTest()
{
    return new RecordReadersTest;
}

#include "tst_recordreaders.moc"
