/*
 * Checks DirectoryTableReader on hand-written XML, with no service involved. One test runs a list
 * of inputs through ParseAll and compares the ids read and the first row's absence; the other
 * names the members with SetIndexes before parsing and checks which rows receive their indexes.
 */
#include "DirectoryTests.h"

#include "custom/DirectoryTableReader.h"

#include <QtTest>

namespace {

// The rows go in as written, without escaping, and an empty string gives a data set that has no
// rows.
QString Table(const QString& rows)
{
    return QStringLiteral("<NewDataSet xmlns=\"\">%1</NewDataSet>").arg(rows);
}

} // namespace

void TableReaderTest::rows_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("ids");
    // Compared when at least one id is expected; in the row with empty text it is ignored.
    QTest::addColumn<QString>("firstAbsence");

    // Declares elements named Table and ID, but as attribute values of xs:element. A reader that
    // went by those values would find a row here.
    const QString schema = QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
                                          "<xs:element name=\"Table\"><xs:complexType><xs:sequence>"
                                          "<xs:element name=\"ID\" type=\"xs:string\"/></xs:sequence></xs:complexType>"
                                          "</xs:element></xs:schema>");
    QTest::newRow("Korean columns")
        << Table("<Table><ID>mina</ID><내선>4102</내선><핸드폰>010-5550-1002</핸드폰>"
                 "<부재>휴가</부재><인수인계자>Lena Ilic</인수인계자>"
                 "<인수인계자직위>Team Lead</인수인계자직위><인수인계자내선>4200</인수인계자내선>"
                 "<근무형태>재택</근무형태></Table>")
        << QStringList{"mina"} << "휴가";
    QTest::newRow("rows named Table1") << Table("<Table1><ID>a</ID><부재>x</부재></Table1><Table1><ID>b</ID></Table1>")
                                       << QStringList{"a", "b"} << "x";
    QTest::newRow("schema elements are no rows")
        << "<Result>" + schema + Table("<Table><ID>a</ID></Table>") + "</Result>" << QStringList{"a"} << "";
    // A row without an id must not take the one before it and overwrite that member.
    QTest::newRow("row without id dropped")
        << Table("<Table><ID>a</ID><부재>here</부재></Table><Table><부재>elsewhere</부재></Table>") << QStringList{"a"}
        << "here";
    // Here there is no earlier row to spoil. The empty absence shows that the dropped row's x does
    // not carry over into b.
    QTest::newRow("first row without id dropped")
        << Table("<Table><부재>x</부재></Table><Table><ID>b</ID></Table>") << QStringList{"b"} << "";
    QTest::newRow("column twice keeps the last")
        << Table("<Table><ID>a</ID><부재>one</부재><부재>two</부재></Table>") << QStringList{"a"} << "two";
    // A streaming parser may hand over text with entities in several pieces; keeping just one of
    // them would lose part of "R & D <3>".
    QTest::newRow("escaped text whole") << Table("<Table><ID>a</ID><부재>R &amp; D &lt;3&gt;</부재></Table>")
                                        << QStringList{"a"} << "R & D <3>";
    QTest::newRow("white space between columns ignored")
        << Table("<Table>\n  <ID>a</ID>\n  <부재>x</부재>\n</Table>") << QStringList{"a"} << "x";
    // The 13 characters cut off are exactly the closing NewDataSet tag. The second Table is still
    // open at that point, so b is never completed and a alone is kept.
    QTest::newRow("not well-formed keeps earlier rows")
        << Table("<Table><ID>a</ID></Table><Table><ID>b</ID>").chopped(13) << QStringList{"a"} << "";
    QTest::newRow("empty text") << QString() << QStringList{} << "";
}

void TableReaderTest::rows()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, ids);
    QFETCH(QString, firstAbsence);

    DirectoryTableReader reader;
    // Leaves a row in the reader on purpose: the next ParseAll must start afresh, even on empty
    // text, or "left over" would turn up among the ids.
    reader.ParseAll(QStringLiteral("<Table><ID>left over</ID></Table>"));
    reader.ParseAll(xml);
    QStringList read;
    for (const custom_user_info& row : reader.Rows()) {
        read << row.id;
        // Without SetIndexes a row belongs to no team and is not on a call.
        QCOMPARE(row.team_index, quint64(0));
        QVERIFY(!row.on_call);
    }
    // Compares the order as well as the ids, so rows must come out as they stand in the document.
    QCOMPARE(read, ids);
    if (!ids.isEmpty())
        QCOMPARE(reader.Rows().first().absence, firstAbsence);
    if (QByteArray(QTest::currentDataTag()) == "Korean columns") {
        const custom_user_info& row = reader.Rows().first();
        QCOMPARE(row.extension, QStringLiteral("4102"));
        QCOMPARE(row.mobile, QStringLiteral("010-5550-1002"));
        QCOMPARE(row.handover, QStringLiteral("Lena Ilic"));
        QCOMPARE(row.handover_position, QStringLiteral("Team Lead"));
        QCOMPARE(row.handover_extension, QStringLiteral("4200"));
        QCOMPARE(row.work_type, QStringLiteral("재택"));
    }
}

void TableReaderTest::rowsOfTheMembersAskedFor()
{
    // The second and third ids differ in case alone, which shows whether ids are compared exactly.
    const QString xml = Table("<Table><ID>caller</ID></Table><Table><ID>Callee</ID></Table><Table><ID>callee</ID>"
                              "<내선>4102</내선></Table>");
    DirectoryTableReader reader;
    reader.SetIndexes(10, QStringLiteral("caller"), 1001, QStringLiteral("callee"), 1002);
    // Parses all three rows, as Rows shows afterwards, and returns the one for callee, which is
    // the last.
    const custom_user_info last = reader.ParseMember(xml);
    QCOMPARE(reader.Rows().size(), 3);
    QCOMPARE(reader.Rows().at(0).user_index, quint64(1001));
    QCOMPARE(reader.Rows().at(0).team_index, quint64(10));
    QCOMPARE(reader.Rows().at(1).user_index, quint64(0)); // ids compare exactly
    QCOMPARE(last.id, QStringLiteral("callee"));
    QCOMPARE(last.user_index, quint64(1002));
    QCOMPARE(last.extension, QStringLiteral("4102"));

    DirectoryTableReader none;
    none.SetIndexes(10, QStringLiteral("caller"), 1001, QString(), 0);
    // No row at all gives a record with an empty id, which is how a caller recognises an unknown
    // member.
    QVERIFY(none.ParseMember(Table(QString())).id.isEmpty());
    // Without a team nothing is tied to a member.
    DirectoryTableReader noTeam;
    noTeam.SetIndexes(0, QStringLiteral("caller"), 1001, QString(), 0);
    // The ids in the XML are the same as before, so team index 0 is what keeps the caller's 1001
    // from being assigned.
    QCOMPARE(noTeam.ParseMember(xml).user_index, quint64(0));
    QCOMPARE(noTeam.Rows().first().user_index, quint64(0));
}
