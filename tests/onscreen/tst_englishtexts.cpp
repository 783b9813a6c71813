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
    static const QRegularExpression broken(QStringLiteral(
        "[a-z][A-Z][a-z]|\\w&\\w|\\(\\w+\\d\\)|\\bWindows\\b|\\bMsgs\\b|succeed a|Don't download|Peoples|Persons"));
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
};

void TestEnglishTexts::brokenSourcesAreTranslated_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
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
                                   {"SearchWidget", "Msgs search"}};
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(row[0], row[1]))) << row[0] << row[1];
}

// Counts are written straight before these words ("%0%1"), so a count's word starts with its space.
void TestEnglishTexts::brokenSourcesAreTranslated()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    const QString shown = QCoreApplication::translate(qPrintable(context), qPrintable(source));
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
    QStringList broken;
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            const QString shown = translation.isEmpty() ? source : translation;
            if (LooksBroken(shown))
                broken << QStringLiteral("%1: \"%2\" shows \"%3\"").arg(context, source, shown);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
}

QObject* NewEnglishTextsTest()
{
    return new TestEnglishTexts;
}

#include "tst_englishtexts.moc"
