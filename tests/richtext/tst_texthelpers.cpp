/*
 * Tests small text helpers and the gate that keeps the same tool tip from showing again too soon.
 * The gate gets its times as arguments, so its rows run without waiting, whereas showToolTipOnce
 * works on the real QToolTip and has to poll for it. The remaining tests are tables of input and
 * expected result.
 */
#include "TestRegistry.h"

#include "common/foundation/ToolTipGate.h"
#include "common/widgets/TextHelpers.h"

#include <QToolTip>
#include <QtTest>

class TestTextHelpers : public QObject
{
    Q_OBJECT
private slots:
    void toolTipGate_data();
    void toolTipGate();
    void showToolTipOnce();
    void emailText_data();
    void emailText();
    void trailingSlash_data();
    void trailingSlash();
    void firstLine_data();
    void firstLine();
};

void TestTextHelpers::toolTipGate_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<bool>>("shown");

    // The interval is 300 and counts from the last call, shown or not: 450 is only 250 after the
    // suppressed call at 200, so it is suppressed as well.
    QTest::newRow("suppressed call restarts the interval")
        << QStringList{"a", "a", "a"} << QList<qint64>{0, 200, 450} << QList<bool>{true, false, false};
    QTest::newRow("pause shows again") << QStringList{"a", "a"} << QList<qint64>{0, 350} << QList<bool>{true, true};
    QTest::newRow("exactly the interval") << QStringList{"a", "a"} << QList<qint64>{0, 300} << QList<bool>{true, true};
    // Only the latest text is remembered, so the second a shows although the first was just 20
    // earlier.
    QTest::newRow("other text shows") << QStringList{"a", "b", "a"} << QList<qint64>{0, 10, 20}
                                      << QList<bool>{true, true, true};
    QTest::newRow("empty text shows nothing")
        << QStringList{"", "a", ""} << QList<qint64>{0, 10, 20} << QList<bool>{false, true, false};
}

void TestTextHelpers::toolTipGate()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<qint64>, times);
    QFETCH(QList<bool>, shown);
    // The gate carries state from call to call, so each row needs a new one and must make its
    // calls in order.
    ToolTipGate gate;
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(gate.admit(texts.at(i), times.at(i)), shown.at(i));
}

void TestTextHelpers::showToolTipOnce()
{
    ShowToolTipOnce(QPoint(50, 50), QStringLiteral("first tip"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("first tip"));
    QToolTip::hideText();
    // QToolTip hides with a delay, hence the polling.
    QTRY_VERIFY(!QToolTip::isVisible());
    ShowToolTipOnce(QPoint(50, 50), QStringLiteral("second tip"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("second tip"));
    // An empty text must not replace the tip on show.
    ShowToolTipOnce(QPoint(50, 50), QString());
    QCOMPARE(QToolTip::text(), QStringLiteral("second tip"));
    QToolTip::hideText();
}

void TestTextHelpers::emailText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("address") << "kim@example.com" << true;
    QTest::newRow("dot first") << "a.b@c" << true;
    // An @ and a dot are enough, in any order and with nothing around them.
    QTest::newRow("side by side") << "@." << true;
    QTest::newRow("no dot") << "kim@example" << false;
    QTest::newRow("no at") << "kim.example.com" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTextHelpers::emailText()
{
    QFETCH(QString, text);
    QTEST(IsValidEmailText(text), "valid");
}

void TestTextHelpers::trailingSlash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("slash") << "C:/x/"
                           << "C:/x";
    QTest::newRow("backslash") << "C:\\x\\"
                               << "C:\\x\\";
    // One slash is removed per call, not the whole run.
    QTest::newRow("only one") << "a//"
                              << "a/";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextHelpers::trailingSlash()
{
    QFETCH(QString, text);
    RemoveTrailingChar(text);
    QTEST(text, "result");
}

void TestTextHelpers::firstLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("result");
    QTest::newRow("one line") << "a\nb\nc" << 1 << "a...";
    QTest::newRow("two lines") << "a\nb\nc" << 2 << "a\nb...";
    QTest::newRow("all lines") << "a\nb\nc" << 3 << "a\nb\nc";
    // A count of 0 means no limit, not an empty result.
    QTest::newRow("no lines asked") << "a\nb\nc" << 0 << "a\nb\nc";
    // The dots stand for dropped text; a lone line feed at the end is cut without them.
    QTest::newRow("nothing behind") << "a\n" << 1 << "a";
    QTest::newRow("no line feed") << "abc" << 1 << "abc";
}

void TestTextHelpers::firstLine()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QTEST(FirstLineWithEllipsis(text, lines), "result");
}

NORVANE_REGISTER_TEST(TestTextHelpers);
#include "tst_texthelpers.moc"
