/*
 * Checks the English wording from two sides. Known poor source texts are looked up through the
 * application's translator, so those tests need the English catalogue installed beforehand; the
 * catalogue test instead parses the translation file itself and judges each entry. Both apply the
 * same pattern of broken phrases. A last pair of slots checks that the plural form follows the
 * count.
 */
#include "OnScreenTests.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// What a person reads as a placeholder or as broken English: a key or identifier (two words run
// together in camel case, a tooltip key in brackets), words joined by "&", or the phrases of the
// first drafts.
bool LooksBroken(const QString& text)
{
    // Built once and matched case-sensitively anywhere in the text. "ChangeViewCaption" is caught
    // at "eVi", "Colleagues&Conversations" at "s&C", and a size such as "1.50MB" by the last
    // alternative, which "1.50 MB" with its space escapes.
    static const QRegularExpression broken(QStringLiteral(
        "[a-z][A-Z][a-z]|\\w&\\w|\\(\\w+\\d\\)|\\bWindows\\b|\\bMsgs\\b|succeed a|Don't download|Peoples|Persons|"
        "was reply|was tagging|like your posting|\\w (invite|banish) you|the manager in|notice board's|start watching|"
        "There is new|Send to :|not logon|Set presets|If you watch feed|\\bByte\\b|\\d\\.\\d\\d(bytes|KB|MB)"));
    return broken.match(text).hasMatch();
}

} // namespace

class TestEnglishTexts : public QObject
{
    Q_OBJECT
private slots:
    void brokenSourcesAreTranslated_data();
    void brokenSourcesAreTranslated();
    void catalogueHasNoBrokenEntry();
    void othersAgreeWithTheirCount_data();
    void othersAgreeWithTheirCount();
};

void TestEnglishTexts::brokenSourcesAreTranslated_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    // Each pair is a context and a source text. Lookup goes by context, so "Persons" is listed
    // under both of the classes that use it.
    const char* const rows[][2] = {{"ChangeViewWidget", "ChangeViewCaption"},
                                   {"ChangeViewWidget", "Colleagues&Conversations"},
                                   {"DockWidget", "ChangeViewCaption"},
                                   {"DepartmentDlg", "Fellow search"},
                                   {"FeedDetailView", "Register"},
                                   {"FeedGroupNameDlg", "Create succeed a feed group."},
                                   {"FeedGroupNameDlg", "Input GroupFeed Name."},
                                   {"LKSUpdater", "Don't download version info file."},
                                   {"FGConfigDlg", "Persons"},
                                   {"FeedGroupUserDlg", "Persons"},
                                   {"FGConfigSelectManagerPage", "People"},
                                   {"FeedListItemDelegate", "members"},
                                   {"MCPageGeneral", "AutoPlay at Windows start up"},
                                   {"RoomSearchWidget", "Msgs search"},
                                   {"SearchWidget", "Msgs search"},
                                   {"FeedInformListItemDelegate", "%0 was reply in your posting with %1."},
                                   {"FeedInformListItemDelegate", "%0 was reply in %1's posting."},
                                   {"FeedInformListItemDelegate", "%0 like your posting."},
                                   {"FeedInformListItemDelegate", "%0 was tagging you in reply in %1."},
                                   {"FeedInformListItemDelegate", "%0 invite you in %1."},
                                   {"FeedInformListItemDelegate", "%0 banish you in %1."},
                                   {"FeedInformListItemDelegate", "%0 set the manager in %1."},
                                   {"FeedInformListItemDelegate", "%0 change notice board's name %1 to %2."},
                                   {"FeedInformListItemDelegate", "you start watching %0's post."},
                                   {"MainFeedWidget", "%0 was reply in your posting."},
                                   {"FeedNotifyDlg", "There is new feed."},
                                   {"MsgNotifyDlg", "There is new message."},
                                   {"ChattingDlg", " is not logon in pc."},
                                   {"FileTransDlg", "user : %0, size : %1 / %2, speed : %3, remain time : %4"}};
    // The two-argument arg() fills both places in one pass. Chained calls would also replace the
    // "%1" inside a source such as "%0 was reply in %1's posting."
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(row[0], row[1]))) << row[0] << row[1];
}

// Counts are written straight before these words ("%0%1"), so a count's word starts with its space.
void TestEnglishTexts::brokenSourcesAreTranslated()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    const QString shown = QCoreApplication::translate(qPrintable(context), qPrintable(source));
    // translate() hands back the source itself when the catalogue has no entry for it, so an
    // unchanged text means a missing translation.
    QVERIFY2(shown != source, qPrintable(shown));
    QVERIFY2(!LooksBroken(shown), qPrintable(shown));
    if (source == QLatin1String("Persons") || source == QLatin1String("People") || source == QLatin1String("members"))
        QVERIFY2(shown.startsWith(QLatin1Char(' ')), qPrintable(shown));
}

// Every entry of the English catalogue, as a person reads it.
void TestEnglishTexts::catalogueHasNoBrokenEntry()
{
    QFile file(QStringLiteral(NORVANE_EN_TS));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    // Failures are gathered rather than checked one by one, so a single run reports every broken
    // entry.
    QStringList broken;
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The context name stays in force for the messages after it until the next name is read,
        // and a source is kept until its translation follows.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // A plural entry holds its forms as child elements; they are read one after the other.
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // An entry with an empty translation is judged by its source, the text a person would
            // then see.
            const QString shown = translation.isEmpty() ? source : translation;
            if (LooksBroken(shown))
                broken << QStringLiteral("%1: \"%2\" shows \"%3\"").arg(context, source, shown);
        }
    }
    // atEnd() is also true after a parse error, so the loop can stop early on a malformed file.
    // Without this check the entries after the error would go unread and the test could still
    // pass.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
}

void TestEnglishTexts::othersAgreeWithTheirCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << "1 other";
    QTest::newRow("several") << 3 << "3 others";
}

// "Kim and 1 other commented on your post."
void TestEnglishTexts::othersAgreeWithTheirCount()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    // The count selects the plural form and replaces %n. Without a translation the source itself
    // would be used and 1 would give "1 others", so the "one" row proves that the singular form is
    // found.
    QCOMPARE(QCoreApplication::translate("FeedInformListItemDelegate", "%n others", nullptr, count), text);
}

QObject* NewEnglishTextsTest()
{
    return new TestEnglishTexts;
}

#include "tst_englishtexts.moc"
