/*
 * Checks the sentence made for notices of types 0 to 9 and for an unknown type, then the bold
 * names inside such a sentence. Each table row fills a noti_info, and MakeSentence turns it into
 * plain text with the people's names from the team pool. That pool must hold team 10 before a row
 * runs, so the first slot waits for it. The last test passes one sentence through PrepareDocument
 * and BoldText and reads the formats back from the document.
 */
#include "NotificationTests.h"

#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "settings/FeedInformListItemDelegate.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

constexpr quint64 kMe = SessionFixture::DemoUser;
constexpr quint64 kMina = 1002;
constexpr quint64 kArun = 1003;

// Whether the text's first occurrence in the document is bold throughout.
bool IsBold(QTextDocument& document, const QString& text)
{
    // Only the first match is examined, and text that is absent counts as not bold.
    const QTextCursor found = document.find(text);
    if (found.isNull())
        return false;
    // A cursor's charFormat describes the character before its position, so the probes start one
    // past the selection's start and include its end. For a 9-character name found at position 0
    // they stand at 1 to 9 and cover characters 0 to 8.
    for (int at = found.selectionStart() + 1; at <= found.selectionEnd(); ++at) {
        QTextCursor probe(&document);
        probe.setPosition(at);
        if (probe.charFormat().fontWeight() != 75)
            return false;
    }
    return true;
}

} // namespace

// The sentence of each kind of notice, with the names of the signed-in demo team.
class SentencesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sentence_data();
    void sentence();
    void namesAreBold();
};

void SentencesTest::initTestCase()
{
    // The names come from the team pool, which the signed-in session fills.
    QTRY_VERIFY_WITH_TIMEOUT(TeamPool::GetInstance()->FindUser(10, kArun), WaitMs);
    // The "my post" rows pass kMe as the author and expect "your posting", so the session must
    // belong to that same user.
    QCOMPARE(SessionStore::GetInstance()->GetMyUserIndex(), kMe);
}

void SentencesTest::sentence_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("joincount");
    QTest::addColumn<quint64>("actor");
    QTest::addColumn<quint64>("author");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    // The actor is counted in joincount: where a suffix applies it names joincount - 1 others, and
    // 0 or 1 gives none. This row's 0 leaves the sentence bare, while the next row's 3 ends it
    // "with 2 others".
    QTest::newRow("feed") << 0 << 0 << kMina << kArun << ""
                          << "Mina Park wrote a new post in Announcements.";
    QTest::newRow("feed of 3") << 0 << 3 << kMina << kArun << ""
                               << "Mina Park wrote a new post in Announcements with 2 others.";
    QTest::newRow("reply, my post") << 1 << 0 << kMina << kMe << ""
                                    << "Mina Park was reply in your posting.";
    QTest::newRow("reply of 2, my post") << 1 << 2 << kMina << kMe << ""
                                         << "Mina Park was reply in your posting with 1 others.";
    QTest::newRow("reply, another's post") << 1 << 1 << kMina << kArun << ""
                                           << "Mina Park was reply in Arun Rao's posting.";
    QTest::newRow("reply of 4, another's post") << 1 << 4 << kMina << kArun << ""
                                                << "Mina Park was reply in Arun Rao's posting with 3 others.";
    QTest::newRow("like, my post") << 2 << 0 << kMina << kMe << ""
                                   << "Mina Park like your posting.";
    QTest::newRow("like of 3, my post") << 2 << 3 << kMina << kMe << ""
                                        << "Mina Park like your posting with 2 others.";
    // A like on somebody else's post has no sentence, so the result is empty even with a count of
    // 3.
    QTest::newRow("like, another's post") << 2 << 3 << kMina << kArun << ""
                                          << "";
    // The count of 5 must leave no trace: a tag in a post takes no suffix, unlike a tag in a
    // reply.
    QTest::newRow("tag in a post") << 3 << 5 << kMina << kArun << ""
                                   << "Mina Park was tagging you in Announcements.";
    QTest::newRow("tag in a reply") << 4 << 0 << kMina << kArun << ""
                                    << "Mina Park was tagging you in reply in Announcements.";
    QTest::newRow("tag in a reply of 2") << 4 << 2 << kMina << kArun << ""
                                         << "Mina Park was tagging you in reply in Announcements with 1 others.";
    QTest::newRow("invited") << 5 << 0 << kMina << kArun << ""
                             << "Mina Park invite you in Announcements.";
    QTest::newRow("banished") << 6 << 0 << kMina << kArun << ""
                              << "Mina Park banish you in Announcements.";
    // Type 7 is decided by content: "join" and "exit" each pick a sentence, and the unknown word
    // gives an empty one.
    QTest::newRow("made manager") << 7 << 0 << kMina << kArun << "join"
                                  << "Mina Park set the manager in Announcements.";
    QTest::newRow("manager released") << 7 << 0 << kMina << kArun << "exit"
                                      << "Mina Park release the manager in Announcements.";
    QTest::newRow("manager, unknown word") << 7 << 0 << kMina << kArun << "other"
                                           << "";
    // For a rename, content carries the old name and groupname the new one.
    QTest::newRow("renamed") << 8 << 0 << kMina << kArun << "Old board"
                             << "Mina Park change notice board's name Old board to Announcements.";
    // Both watching rows use one id as actor and author; the signed-in user's id yields "your
    // post", another id the person's name.
    QTest::newRow("watching my own post") << 9 << 0 << kMe << kMe << ""
                                          << "you start watching your post.";
    QTest::newRow("watching another's post") << 9 << 0 << kArun << kArun << ""
                                             << "you start watching Arun Rao's post.";
    QTest::newRow("unknown kind") << -1 << 0 << kMina << kArun << "text"
                                  << "";
}

void SentencesTest::sentence()
{
    QFETCH(int, type);
    QFETCH(int, joincount);
    QFETCH(quint64, actor);
    QFETCH(quint64, author);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    noti_info info;
    info.team = 10;
    info.type = type;
    info.joincount = joincount;
    info.user = actor;
    info.feeduser = author;
    info.content = content;
    info.groupname = QStringLiteral("Announcements");
    QCOMPARE(FeedInformListItemDelegate::MakeSentence(info), expected);
}

void SentencesTest::namesAreBold()
{
    noti_info info;
    info.team = 10;
    info.type = 0;
    // A count of 3 puts "2 others" into the sentence, which the loop below looks for.
    info.joincount = 3;
    info.user = kMina;
    info.push = true;
    info.groupname = QStringLiteral("Announcements");
    QTextDocument document;
    FeedInformListItemDelegate::PrepareDocument(&document, QFont(), info.push,
                                                FeedInformListItemDelegate::MakeSentence(info));
    for (const QString& name : {QStringLiteral("Mina Park"), info.groupname, QStringLiteral("2 others")})
        FeedInformListItemDelegate::BoldText(&document, name);
    QVERIFY(IsBold(document, QStringLiteral("Mina Park")));
    QVERIFY(IsBold(document, info.groupname));
    QVERIFY(IsBold(document, QStringLiteral("2 others")));
    // A word never passed to BoldText must stay plain; without this, a document that is bold
    // throughout would pass too.
    QVERIFY(!IsBold(document, QStringLiteral("wrote")));
    // A forced notice reserves the icon's room at the start of the first line.
    const QTextFragment first = document.firstBlock().begin().fragment();
    QVERIFY(first.charFormat().isImageFormat());
    QCOMPARE(first.charFormat().toImageFormat().name(), QStringLiteral("ForcingPushIcon"));
}

QObject* NewSentencesTest()
{
    return new SentencesTest;
}

#include "tst_sentences.moc"
