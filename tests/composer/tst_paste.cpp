/*
 * Puts clipboard data into a ContentsEdit through its real paste() and checks what the document,
 * its HTML and the attach signal hold afterwards. Each test makes a new editor with Editor(),
 * fills a QMimeData and hands it to Paste(), so no text or setting carries over from one test to
 * the next. The rich tests send HTML and look at the tags, links and table format that survive;
 * the plain ones send text or a picture and compare the resulting text.
 */
#include "ComposerTests.h"

#include "common/widgets/ContentsEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextTable>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<ContentsEdit> Editor(bool rich)
{
    auto edit = std::make_unique<ContentsEdit>();
    edit->richMode_ = rich;
    // QTextEdit's own rich text switch is off even when rich is true, so the formatting that
    // survives a paste here depends on richMode_.
    edit->setAcceptRichText(false);
    edit->resize(400, 200);
    edit->show();
    return edit;
}

void Paste(ContentsEdit* edit, QMimeData* data)
{
    // The clipboard takes ownership of data, so the tests create it with new and never delete it.
    QApplication::clipboard()->setMimeData(data);
    edit->paste();
}

QMimeData* Html(const QString& html)
{
    auto* data = new QMimeData;
    data->setHtml(html);
    // The plain text differs from the HTML's own text, so an editor that fell back to it would
    // insert "plain" and fail the comparisons.
    data->setText(QStringLiteral("plain"));
    return data;
}

QImage Picture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so they are filled before use.
    image.fill(Qt::red);
    return image;
}

// Closes the next popup menu once it shows, choosing nothing.
void DismissNextMenu()
{
    // The timer has no parent and goes away only after closing a menu. Until then it keeps
    // polling, so call this only where a menu is sure to come.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu->close();
            // deleteLater, because the timer is still emitting the signal that runs this lambda.
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace

// What a paste brings into the editor: pasted HTML is outside input and keeps only what the
// editor supports; pictures go to the owner.
class TestPaste : public QObject
{
    Q_OBJECT
private slots:
    void formattedPasteKeepsAllowedParts_data();
    void formattedPasteKeepsAllowedParts();
    void hostilePasteMakesNoRequest();
    void tablesGetPlainBorders();
    void objectCharactersBecomeSpaces();
    void singleLineSimplifies();
    void imageAndTextAsks();
    void imageWithLocalFileAttachesWithoutAsking();
    void imageInReplyBoxInsertsNothing();
};

// The text column is the plain text expected after the paste. "xy" means that the dropped element
// left nothing between its neighbours: a kept image, for one, would show there as U+FFFC.
void TestPaste::formattedPasteKeepsAllowedParts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::newRow("bold kept") << "<p>a <b>bold</b> word</p>"
                               << "a bold word" << true;
    QTest::newRow("script dropped") << "<p>x<script>alert(1)</script>y</p>"
                                    << "xy" << false;
    QTest::newRow("image dropped") << "<p>x<img src=\"file:///etc/passwd\">y</p>"
                                   << "xy" << false;
    QTest::newRow("iframe dropped") << "<p>x<iframe src=\"http://example.test/\"></iframe>y</p>"
                                    << "xy" << false;
    QTest::newRow("event handler") << "<p onclick=\"evil()\"><b onmouseover=\"evil()\">hi</b></p>"
                                   << "hi" << true;
}

void TestPaste::formattedPasteKeepsAllowedParts()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    auto edit = Editor(true);
    Paste(edit.get(), Html(html));
    // Only the text counts here, so blank lines that an HTML insert may leave at either end are
    // trimmed.
    QCOMPARE(edit->toPlainText().trimmed(), text);
    const QString stored = edit->toHtml();
    QVERIFY(!stored.contains(QStringLiteral("alert")));
    QVERIFY(!stored.contains(QStringLiteral("evil")));
    QVERIFY(!stored.contains(QStringLiteral("passwd")));
    // Qt versions differ in writing bold as 600 or 700, so either one counts as bold.
    QCOMPARE(stored.contains(QStringLiteral("font-weight:600")) || stored.contains(QStringLiteral("font-weight:700")),
             bold);
}

void TestPaste::hostilePasteMakesNoRequest()
{
    QTcpServer server;
    // No port is given, so the system picks a free one and the URLs below are built from it.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    const QString html =
        QStringLiteral("<html><head><link rel=stylesheet href=\"%1/a.css\"><style>@import url(%1/b.css); "
                       "p { background-image: url(%1/c.png) }</style></head><body>"
                       "<p style=\"background-image:url(%1/d.png)\">text</p><img src=\"%1/e.png\">"
                       "<table background=\"%1/f.png\"><tr><td>cell</td></tr></table>"
                       "<iframe src=\"%1/g.html\"></iframe><object data=\"%1/h\"></object>"
                       "<a href=\"javascript:alert(1)\">link</a><a href=\"%1/ok\">fine</a></body></html>")
            .arg(base);
    auto edit = Editor(true);
    Paste(edit.get(), Html(html));
    bool isHtml = false;
    QVector<TagRange> tags;
    // isHtml and tags are filled by the call but play no part in this test.
    const QString stored = edit->GetRichContents(isHtml, tags);
    QVERIFY(!stored.contains(QStringLiteral("javascript")));
    // The ordinary link must survive, which shows that links are judged one by one and not all
    // dropped.
    QVERIFY(stored.contains(base + QStringLiteral("/ok")));

    // Our own connection comes after the paste; none may have come before it.
    QTcpSocket sentinel;
    sentinel.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(sentinel.waitForConnected(5000));
    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket* first = server.nextPendingConnection();
    QVERIFY(first);
    // The ports match only if the first connection in the queue is the sentinel's; a fetch made
    // during the paste would stand ahead of it.
    QCOMPARE(first->peerPort(), sentinel.localPort());
    QVERIFY(!server.hasPendingConnections());
}

void TestPaste::tablesGetPlainBorders()
{
    auto edit = Editor(true);
    Paste(edit.get(), Html(QStringLiteral("<table cellspacing=\"9\" border=\"5\" width=\"90%\" align=\"center\">"
                                          "<tr><td>a</td><td>b</td></tr></table>")));
    QTextCursor cursor(edit->document());
    // currentTable() gives null outside a table, so the position has to fall inside a cell.
    cursor.setPosition(2);
    QTextTable* table = cursor.currentTable();
    QVERIFY(table);
    QCOMPARE(table->format().cellSpacing(), 0.0);
    QCOMPARE(table->format().border(), 1.0);
    // VariableLength is the type of a width that is not set, so the 90% is gone and not merely
    // changed.
    QCOMPARE(table->format().width().type(), QTextLength::VariableLength);
}

void TestPaste::objectCharactersBecomeSpaces()
{
    auto edit = Editor(false);
    auto* data = new QMimeData;
    // QTextDocument uses U+FFFC to stand for an inline object such as an image. In pasted text it
    // becomes one space, which keeps the letters apart.
    data->setText(QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("b"));
    Paste(edit.get(), data);
    QCOMPARE(edit->toPlainText(), QStringLiteral("a b"));
}

void TestPaste::singleLineSimplifies()
{
    auto edit = Editor(false);
    edit->singleLine_ = true;
    auto* data = new QMimeData;
    // Each run of white space shrinks to one space: "\n  " before "two" and "\r\n" before "three".
    data->setText(QStringLiteral("one\n  two\r\nthree"));
    Paste(edit.get(), data);
    QCOMPARE(edit->toPlainText(), QStringLiteral("one two three"));
    // Return must not start a second block either, so the one-line rule holds for typing as well
    // as for pasting.
    QTest::keyClick(edit.get(), Qt::Key_Return);
    QCOMPARE(edit->document()->blockCount(), 1);
}

void TestPaste::imageAndTextAsks()
{
    auto edit = Editor(false);
    QSignalSpy attached(edit.get(), &ContentsEdit::sig_AttachImage);
    auto* data = new QMimeData;
    data->setImageData(Picture());
    data->setText(QStringLiteral("caption"));
    // Must come before Paste(): a menu that runs its own event loop would hold up paste() until
    // something already scheduled closes it.
    DismissNextMenu();
    Paste(edit.get(), data);
    // With nothing chosen, neither the caption nor the picture may be used. A paste that did not
    // ask would leave text or a signal behind.
    QCOMPARE(edit->toPlainText(), QString());
    QCOMPARE(attached.count(), 0);
}

void TestPaste::imageWithLocalFileAttachesWithoutAsking()
{
    auto edit = Editor(false);
    QSignalSpy attached(edit.get(), &ContentsEdit::sig_AttachImage);
    auto* data = new QMimeData;
    data->setImageData(Picture());
    data->setText(QStringLiteral("/tmp/picture.png"));
    // The text is only the path of the file the URL names, so there is no caption to choose
    // instead of the picture. No menu is expected, and none is dismissed.
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/picture.png"))});
    Paste(edit.get(), data);
    QCOMPARE(attached.count(), 1);
    QCOMPARE(edit->toPlainText(), QString());
}

void TestPaste::imageInReplyBoxInsertsNothing()
{
    auto edit = Editor(false);
    auto* data = new QMimeData;
    data->setImageData(Picture());
    Paste(edit.get(), data);
    // An inserted picture would show up in the plain text as U+FFFC, so an empty string rules that
    // out too.
    QCOMPARE(edit->toPlainText(), QString());
}

// The object has no parent, so the caller has to delete it.
QObject* NewPasteTest()
{
    return new TestPaste;
}

#include "tst_paste.moc"
