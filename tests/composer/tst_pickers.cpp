/*
 * Types into a ContentsEdit that talks to the service of a ServiceFixture, then checks which
 * look-ups went out, where the picker stands, who gets the keys and clicks, and what a choice
 * leaves in the text. The service is started once, reset before every test and data row, and the
 * editors are destroyed after each. Tests that need a given number of rows set the answer before
 * typing, because the keystrokes themselves start the request. The colour and emoji pickers are
 * opened directly and need no service.
 */
#include "ComposerTests.h"

#include "ApiTestSupport.h"

#include "common/widgets/AtTagWidget.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/EmojiIconListItem.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/ShapTagWidget.h"
#include "feed/composer/ColorPeekWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

constexpr quint64 kTeam = 10;
constexpr quint64 kGroup = 501;

// Feed numbers are strings counting up from 120, so two rows are "120" and "121". The content
// holds a line break, and pickerHeights expects the same row height in spite of it.
QByteArray TagFeedsReply(int rows)
{
    QJsonArray feeds;
    for (int i = 0; i < rows; ++i)
        feeds.append(QJsonObject{{QStringLiteral("feedgroup"), 501},
                                 {QStringLiteral("groupname"), QStringLiteral("Desktop client")},
                                 {QStringLiteral("feed"), QString::number(120 + i)},
                                 {QStringLiteral("user"), 1001},
                                 {QStringLiteral("len"), 5},
                                 {QStringLiteral("content"), QStringLiteral("line\nnext")}});
    return QJsonDocument(QJsonObject{{QStringLiteral("feeds"), feeds}}).toJson(QJsonDocument::Compact);
}

// Members alternate between not joined and joined, starting with not joined. All names begin with
// "Member", which suits the "@Me" typed by the tests that use this reply.
QByteArray TagUsersReply(int rows)
{
    QJsonArray users;
    for (int i = 0; i < rows; ++i)
        users.append(QJsonObject{{QStringLiteral("joined"), i % 2},
                                 {QStringLiteral("user"), QString::number(1001 + i)},
                                 {QStringLiteral("name"), QStringLiteral("Member %1").arg(i)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("users"), users}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The pickers that open while "@" or "#" is typed, and the colour and emoji pickers.
class TestPickers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void triggers_data();
    void triggers();
    void samePostNumberAsksOnce_data();
    void samePostNumberAsksOnce();
    void zeroMakesNoRequest();
    void pickerHeights_data();
    void pickerHeights();
    void pickerOpensAboveAShortBoxAtTheBottom();
    void hintRowWithoutTeam_data();
    void hintRowWithoutTeam();
    void choosingAMemberMakesARun();
    void pickerCapturesArrowKeys();
    void typingGoesOnPastAnOpenPicker_data();
    void typingGoesOnPastAnOpenPicker();
    void clickOnARowChoosesIt_data();
    void clickOnARowChoosesIt();
    void colourSwatches_data();
    void colourSwatches();
    void emojiCategories();
    void emojiClickKeepsPickerOpen();

private:
    ContentsEdit* NewEditor(quint64 team, int kinds = ContentsEdit::AllTagKinds);
    // An editor in an active window of its own, the pickers in that window as every owner has them.
    ContentsEdit* NewFocusedEditor();
    int Requests(const char* part) const { return fixture_.requests(part).size(); }

    ServiceFixture fixture_;
    // Holds the editor made by NewEditor; empty in tests that use window_.
    std::unique_ptr<ContentsEdit> editor_;
    // Parent of the editor in tests that need a window around it, so resetting it destroys that
    // editor too.
    std::unique_ptr<QWidget> window_;
};

void TestPickers::initTestCase()
{
    QVERIFY(fixture_.start());
}

void TestPickers::init()
{
    fixture_.reset();
}

// Runs after a failed test as well, so no leftover window can take the focus from the next one.
void TestPickers::cleanup()
{
    editor_.reset();
    window_.reset();
}

// The editor is a top-level window. The pointer is good until cleanup() or the next call, which
// replaces the editor. Without a team the group is 0 too, so the editor never has a group that
// belongs to no team.
ContentsEdit* TestPickers::NewEditor(quint64 team, int kinds)
{
    editor_ = std::make_unique<ContentsEdit>();
    editor_->teamIndex_ = team;
    editor_->feedGroupIndex_ = team ? kGroup : 0;
    editor_->tagKinds_ = kinds;
    editor_->resize(400, 300);
    editor_->show();
    return editor_.get();
}

// Returns null when the window does not become active in time, so callers check the result before
// typing. The editor belongs to window_.
ContentsEdit* TestPickers::NewFocusedEditor()
{
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    auto* edit = new ContentsEdit(window_.get());
    layout->addWidget(edit);
    edit->teamIndex_ = kTeam;
    edit->feedGroupIndex_ = kGroup;
    edit->SetPopupParent(window_.get());
    window_->resize(400, 300);
    window_->show();
    window_->activateWindow();
    // Focus reaches a widget only in an active window, and TypeAsUser sends its keys to the focus
    // widget, which would otherwise be null.
    if (!QTest::qWaitForWindowActive(window_.get()))
        return nullptr;
    edit->setFocus(Qt::OtherFocusReason);
    return edit;
}

namespace {

// Keys go where a user's keys go: to whichever widget has the focus at that moment.
void TypeAsUser(const QString& text)
{
    // The focus widget is asked for again at each character, because a key may move the focus, for
    // instance from the list back to the editor. Only Latin-1 characters can be typed this way.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

void TestPickers::triggers_data()
{
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("userRequests");
    QTest::addColumn<int>("feedRequests");
    QTest::newRow("@ alone") << int(ContentsEdit::AllTagKinds) << "@" << 0 << 0;
    QTest::newRow("@ and a letter") << int(ContentsEdit::AllTagKinds) << "@M" << 1 << 0;
    QTest::newRow("@ and a dot") << int(ContentsEdit::AllTagKinds) << "@." << 0 << 0;
    QTest::newRow("# and digits") << int(ContentsEdit::AllTagKinds) << "#3" << 0 << 1;
    QTest::newRow("# and a letter") << int(ContentsEdit::AllTagKinds) << "#a" << 0 << 0;
    // Both triggers are typed, but only the post tag bit is set: the mention must stay silent
    // while "#3" makes its one request.
    QTest::newRow("chat: post tags only") << int(ContentsEdit::PostTagBit) << "@M #3" << 0 << 1;
    QTest::newRow("profile: no tags") << 0 << "@M #3" << 0 << 0;
}

void TestPickers::triggers()
{
    QFETCH(int, kinds);
    QFETCH(QString, typed);
    QFETCH(int, userRequests);
    QFETCH(int, feedRequests);
    ContentsEdit* edit = NewEditor(kTeam, kinds);
    QTest::keyClicks(edit, typed);
    // The asked-for look-ups may come on a connection still being opened, after a later request on
    // one already open: wait for them, then let a sentinel request show nothing more follows.
    QTRY_VERIFY_WITH_TIMEOUT(Requests("/tag/users/") >= userRequests && Requests("/tag/feeds/") >= feedRequests, 5000);
    Norvaneapi api;
    QVERIFY(Call<get_storage_Ret>(api, &Norvaneapi::get_storage, With<get_storage_Arg>([](auto& a) { a.team = 10; })));
    QCOMPARE(Requests("/tag/users/"), userRequests);
    QCOMPARE(Requests("/tag/feeds/"), feedRequests);
}

// "012" is the number 12 again and needs no second request, while "123" is another number and
// makes two in all.
void TestPickers::samePostNumberAsksOnce_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("requests");
    QTest::newRow("12 then 012") << "012" << 1;
    QTest::newRow("12 then 123") << "123" << 2;
}

void TestPickers::samePostNumberAsksOnce()
{
    QFETCH(QString, second);
    QFETCH(int, requests);
    // The picker is destroyed on return, before cleanup() destroys the editor it was given.
    ShapTagWidget picker(NewEditor(kTeam));
    fixture_.answer(ServiceRole::Edge, "GET", 200, TagFeedsReply(2), -1);
    picker.SearchTagFeeds(kTeam, QStringLiteral("12"), 0, 20, QRect(10, 10, 1, 15));
    // The second search has to wait until the picker holds 12 as its last number; before that
    // there is nothing to compare "012" with.
    QTRY_COMPARE(picker.GetLastNumber(), quint64(12));
    picker.SearchTagFeeds(kTeam, second, 0, 20, QRect(10, 10, 1, 15));
    Norvaneapi api;
    QVERIFY(Call<get_storage_Ret>(api, &Norvaneapi::get_storage, With<get_storage_Arg>([](auto& a) { a.team = 10; })));
    QCOMPARE(Requests("/tag/feeds/"), requests);
    // In both rows the first request is the one for 12, and its path ends in the bare number.
    QCOMPARE(fixture_.requests("/tag/feeds/").first().path.right(3), QByteArray("/12"));
}

void TestPickers::zeroMakesNoRequest()
{
    ShapTagWidget picker(NewEditor(kTeam));
    picker.SearchTagFeeds(kTeam, QStringLiteral("0"), 0, 20, QRect(10, 10, 1, 15));
    // No digits at all: like "0", this gives no post number to look up.
    picker.SearchTagFeeds(kTeam, QStringLiteral("(("), 0, 20, QRect(10, 10, 1, 15));
    QVERIFY(fixture_.service.requests().isEmpty());
}

// The heights fit 4 px plus 49 px for each member row or 55 px for each post row, up to five rows.
// Three members give 4 + 3 * 49 = 151 and seven stop at 4 + 5 * 49 = 249; for posts the sums are 4
// + 3 * 55 = 169 and 4 + 5 * 55 = 279.
void TestPickers::pickerHeights_data()
{
    QTest::addColumn<bool>("mention");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::newRow("3 members") << true << 3 << 151;
    QTest::newRow("7 members scroll") << true << 7 << 249;
    QTest::newRow("3 posts") << false << 3 << 169;
    QTest::newRow("7 posts scroll") << false << 7 << 279;
}

void TestPickers::pickerHeights()
{
    QFETCH(bool, mention);
    QFETCH(int, rows);
    QFETCH(int, height);
    ContentsEdit* edit = NewEditor(kTeam);
    fixture_.answer(ServiceRole::Edge, "GET", 200, mention ? TagUsersReply(rows) : TagFeedsReply(rows), -1);
    QTest::keyClicks(edit, mention ? QStringLiteral("@Me") : QStringLiteral("#12"));
    // The two getters return different pointer types, so one side is cast to the common base to
    // give the conditional a single type.
    QWidget* picker = mention ? static_cast<QWidget*>(edit->GetAtTagWidget()) : edit->GetShapTagWidget();
    QTRY_VERIFY(picker->isVisible());
    QCOMPARE(picker->height(), height);
    QCOMPARE(picker->width(), 260);
    // Opened in the editor's upper half: 3 px below the caret.
    QVERIFY(picker->y() > edit->cursorRect().top());
}

// A one-line box at the window's bottom, as the reply box of the post view: the picker opens
// above the caret, whole inside the window.
void TestPickers::pickerOpensAboveAShortBoxAtTheBottom()
{
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    // The stretch takes up the free height and pushes the box to the bottom edge.
    layout->addStretch();
    auto* edit = new ContentsEdit(window_.get());
    edit->setFixedHeight(60);
    layout->addWidget(edit);
    edit->teamIndex_ = kTeam;
    edit->feedGroupIndex_ = kGroup;
    edit->SetPopupParent(window_.get());
    window_->resize(400, 320);
    window_->show();
    // Exposed is enough here: the keys are sent straight to the editor, so the window need not be
    // active.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Seven members make a picker 249 px high, as in pickerHeights. Less than 60 px remain below
    // the caret in this 320 px window, so it can fit only above.
    fixture_.answer(ServiceRole::Edge, "GET", 200, TagUsersReply(7), -1);
    QTest::keyClicks(edit, QStringLiteral("@Me"));
    QWidget* picker = edit->GetAtTagWidget();
    QTRY_VERIFY(picker->isVisible());
    QCOMPARE(picker->parentWidget(), window_.get());
    // The caret is given in viewport coordinates and the picker's geometry in those of the window,
    // so the caret is mapped to the window before the two are compared.
    const int caretTop = edit->viewport()->mapTo(window_.get(), edit->cursorRect().topLeft()).y();
    QVERIFY(picker->geometry().bottom() < caretTop);
    QVERIFY(picker->y() >= 0);
    QVERIFY(picker->geometry().bottom() < window_->height());
}

// One row each, by the same sums as in pickerHeights: 4 + 49 = 53 and 4 + 55 = 59.
void TestPickers::hintRowWithoutTeam_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("height");
    QTest::newRow("mention") << "@ab" << 53;
    QTest::newRow("post tag") << "#12" << 59;
}

void TestPickers::hintRowWithoutTeam()
{
    QFETCH(QString, typed);
    QFETCH(int, height);
    ContentsEdit* edit = NewEditor(0);
    QTest::keyClicks(edit, typed);
    TagPopupWidget* picker = typed.startsWith(QLatin1Char('@')) ? static_cast<TagPopupWidget*>(edit->GetAtTagWidget())
                                                                : edit->GetShapTagWidget();
    QTRY_VERIFY(picker->isVisible());
    QCOMPARE(picker->height(), height);
    QCOMPARE(picker->GetList()->count(), 1);
    // The hint stands for no member or post, so choosing it only closes the picker and leaves the
    // typed text as it was.
    picker->OnItemDoubleClicked(picker->GetList()->item(0));
    QVERIFY(!picker->isVisible());
    QCOMPARE(edit->toPlainText(), typed);
    // Without a team nothing may be asked of the service, whatever the path.
    QVERIFY(fixture_.service.requests().isEmpty());
}

void TestPickers::choosingAMemberMakesARun()
{
    ContentsEdit* edit = NewEditor(kTeam);
    QTest::keyClicks(edit, QStringLiteral("hi @Mi"));
    AtTagWidget* picker = edit->GetAtTagWidget();
    // "M" alone already starts a search, so the list could still be showing that result. Waiting
    // for "Mi" makes sure the choice is made from the final one.
    QTRY_COMPARE(picker->GetLastSearch(), QStringLiteral("Mi"));
    QTRY_VERIFY(picker->isVisible());
    QListWidget* list = picker->GetList();
    QVERIFY(list->count() >= 1);
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!picker->isVisible());
    QTest::keyClicks(edit, QStringLiteral(" ok"));
    QVector<TagRange> tags;
    // The typed "@Mi" is replaced as a whole, and GetContents writes the mention as its number and
    // name in braces. The " ok" typed afterwards stays outside it.
    QCOMPARE(edit->GetContents(tags), QStringLiteral("hi @{1002,Mina Park} ok"));
    QCOMPARE(tags.size(), 1);
    // Mina Park is no member of the group: a mention of someone not joined.
    QCOMPARE(tags[0].kind, int(TagRange::OtherMention));
    // The 501 in the path is kGroup: members are looked up by group, not by team.
    QCOMPARE(fixture_.requests("/tag/users/").first().path.contains("/tag/users/501/20/0/"), true);
}

void TestPickers::pickerCapturesArrowKeys()
{
    ContentsEdit* edit = NewEditor(kTeam);
    fixture_.answer(ServiceRole::Edge, "GET", 200, TagUsersReply(3), -1);
    QTest::keyClicks(edit, QStringLiteral("@Me"));
    QTRY_VERIFY(edit->GetAtTagWidget()->isVisible());
    const int caret = edit->textCursor().position();
    QTest::keyClick(edit, Qt::Key_Left);
    // Left is swallowed while the picker is open. Had it reached the text, the caret would have
    // moved one place back.
    QCOMPARE(edit->textCursor().position(), caret);
    // hasFocus() is true only in the active window, so the editor's window is activated before Up
    // hands the focus to the list.
    edit->activateWindow();
    QTest::keyClick(edit, Qt::Key_Up);
    QTRY_VERIFY(edit->GetAtTagWidget()->GetList()->hasFocus());
    QTest::keyClick(edit->GetAtTagWidget()->GetList(), Qt::Key_Escape);
    QTRY_VERIFY(!edit->GetAtTagWidget()->isVisible());
}

void TestPickers::typingGoesOnPastAnOpenPicker_data()
{
    QTest::addColumn<int>("firstKey");
    // 0 stands for pressing no key, so the focus stays in the editor.
    QTest::newRow("caret still in the editor") << 0;
    QTest::newRow("after Down into the list") << int(Qt::Key_Down);
    QTest::newRow("after Up into the list") << int(Qt::Key_Up);
}

void TestPickers::typingGoesOnPastAnOpenPicker()
{
    QFETCH(int, firstKey);
    ContentsEdit* edit = NewFocusedEditor();
    QVERIFY(edit);
    fixture_.answer(ServiceRole::Edge, "GET", 200, TagUsersReply(3), -1);
    TypeAsUser(QStringLiteral("hi @Me"));
    AtTagWidget* picker = edit->GetAtTagWidget();
    QTRY_VERIFY(picker->isVisible());
    if (firstKey != 0) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(firstKey));
        // Makes sure the list really has the focus; otherwise the typing below would go to the
        // editor anyway and prove nothing.
        QVERIFY(picker->GetList()->hasFocus());
    }
    // Letters, a space and a backspace belong to the text, not to the list.
    TypeAsUser(QStringLiteral("m and post"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // "hi @Me" plus "m and post" less the last letter. Characters typed while the list had the
    // focus must arrive too, in order and without loss.
    QCOMPARE(edit->toPlainText(), QStringLiteral("hi @Mem and pos"));
    QVERIFY(edit->hasFocus());
    // The picker stays open for the refined search.
    QVERIFY(picker->isVisible());
    // The search text runs from the "@" to the caret, spaces included. It is waited for, since the
    // look-up may follow the typing with a delay.
    QTRY_COMPARE(picker->GetLastSearch(), QStringLiteral("Mem and pos"));
}

void TestPickers::clickOnARowChoosesIt_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("click") << false;
    QTest::newRow("double click") << true;
}

void TestPickers::clickOnARowChoosesIt()
{
    QFETCH(bool, doubleClick);
    ContentsEdit* edit = NewFocusedEditor();
    QVERIFY(edit);
    TypeAsUser(QStringLiteral("hi @Mi"));
    AtTagWidget* picker = edit->GetAtTagWidget();
    QTRY_VERIFY(picker->isVisible());
    QListWidget* list = picker->GetList();
    QVERIFY(list->count() >= 1);
    // visualItemRect is in viewport coordinates, so the clicks go to the list's viewport. The
    // point is kept because it is needed again after the picker has closed.
    const QPoint row = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTRY_VERIFY(!picker->isVisible());
    if (doubleClick) {
        // The second click of a double click lands on the editor once the picker has gone: it must
        // neither move the caret nor select a word.
        const QPoint inEditor = edit->viewport()->mapFromGlobal(list->viewport()->mapToGlobal(row));
        QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, inEditor);
        QVERIFY(!edit->textCursor().hasSelection());
    }
    QVERIFY(edit->hasFocus());
    // Also checks the caret: had the second click moved it, " ok" would end up somewhere else in
    // the text compared below.
    TypeAsUser(QStringLiteral(" ok"));
    QVector<TagRange> tags;
    QCOMPARE(edit->GetContents(tags), QStringLiteral("hi @{1002,Mina Park} ok"));
    QCOMPARE(tags.size(), 1);
}

// The number is the one passed to GetSwatch, and the colour is what the signal must carry for it.
void TestPickers::colourSwatches_data()
{
    QTest::addColumn<int>("swatch");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("black") << 1 << QColor(0, 0, 0);
    QTest::newRow("red") << 3 << QColor(255, 0, 0);
    QTest::newRow("light green") << 6 << QColor(146, 208, 80);
    QTest::newRow("purple") << 10 << QColor(112, 48, 160);
}

void TestPickers::colourSwatches()
{
    QFETCH(int, swatch);
    QFETCH(QColor, colour);
    // The picker deletes itself when closed. QPointer turns null at that moment, which is how the
    // end of the test can see it.
    QPointer<ColorPeekWidget> picker = new ColorPeekWidget(nullptr);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->show();
    QCOMPARE(picker->size(), QSize(110, 65));
    QSignalSpy applied(picker.data(), &ColorPeekWidget::sig_ApplyColor);
    picker->GetSwatch(swatch)->click();
    QCOMPARE(applied.count(), 1);
    // The first argument of the first signal recorded.
    QCOMPARE(applied.first().first().value<QColor>(), colour);
    // One click both applies the colour and closes the picker. Deletion on close is deferred to
    // the event loop, so it is waited for.
    QTRY_VERIFY(!picker);
}

void TestPickers::emojiCategories()
{
    EmojiPeekWidget picker(nullptr);
    picker.show();
    QCOMPARE(picker.CurrentCategory(), 1);
    QCOMPARE(picker.GetCategoryTitle(), QStringLiteral("people"));
    QCOMPARE(picker.GetTabButton(1)->normalBackground, QColor(123, 209, 255));
    QCOMPARE(picker.GetTabButton(2)->normalBackground, QColor(Qt::white));
    const int tiles = picker.GetList(1)->count();
    QVERIFY(tiles > 0);
    // The tiles follow the set's own order.
    QCOMPARE(static_cast<EmojiIconListItem*>(picker.GetList(1)->item(0))->code_, QStringLiteral("1f600"));
    // Lists are filled once, when first shown.
    QCOMPARE(picker.GetList(3)->count(), 0);
    // One step for each category leads once round and back to the first. List 3, empty before, is
    // filled on the way, while list 1 must keep its number of tiles and not be filled a second
    // time.
    for (int n = 0; n < EmojiPeekWidget::CategoryCount; ++n)
        picker.OnTabKey();
    QCOMPARE(picker.CurrentCategory(), 1);
    QCOMPARE(picker.GetList(1)->count(), tiles);
    QVERIFY(picker.GetList(3)->count() > 0);
    QCOMPARE(picker.GetTabButton(1)->normalBackground, QColor(123, 209, 255));
    QCOMPARE(picker.minimumSize(), QSize(282, 282));
}

void TestPickers::emojiClickKeepsPickerOpen()
{
    ContentsEdit* edit = NewEditor(kTeam);
    auto* picker = new EmojiPeekWidget(nullptr);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<EmojiPeekWidget> alive(picker);
    // The picker knows nothing of the editor; the emoji reaches the text only through this
    // connection.
    connect(picker, &EmojiPeekWidget::sig_InsertEmoji, edit, &ContentsEdit::OnInsertEmoji);
    picker->show();
    picker->OnListItemClicked(picker->GetList(1)->item(0));
    // Unlike a colour swatch, an emoji leaves the picker open so that several can be chosen in a
    // row. alive is tested first, because picker would dangle if the click had deleted it.
    QVERIFY(alive && picker->isVisible());
    QVector<TagRange> tags;
    // The first tile has the code "1f600", so the text must hold exactly U+1F600.
    QCOMPARE(edit->GetContents(tags), QStringLiteral("\U0001F600"));
    picker->close();
    QTRY_VERIFY(!alive);
}

QObject* NewPickersTest()
{
    return new TestPickers;
}

#include "tst_pickers.moc"
