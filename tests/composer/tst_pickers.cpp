#include "ComposerTests.h"

#include "ApiTestSupport.h"

#include "common/widgets/AtTagWidget.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/EmojiIconListItem.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/ShapTagWidget.h"
#include "feed/ColorPeekWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

constexpr quint64 kTeam = 10;
constexpr quint64 kGroup = 501;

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
    void hintRowWithoutTeam_data();
    void hintRowWithoutTeam();
    void choosingAMemberMakesARun();
    void pickerCapturesArrowKeys();
    void colourSwatches_data();
    void colourSwatches();
    void emojiCategories();
    void emojiClickKeepsPickerOpen();

private:
    ContentsEdit* NewEditor(quint64 team, int kinds = ContentsEdit::AllTagKinds);
    int Requests(const char* part) const { return fixture_.requests(part).size(); }

    ServiceFixture fixture_;
    std::unique_ptr<ContentsEdit> editor_;
};

void TestPickers::initTestCase()
{
    QVERIFY(fixture_.start());
}

void TestPickers::init()
{
    fixture_.reset();
}

void TestPickers::cleanup()
{
    editor_.reset();
}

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
    // A sentinel request of our own: earlier ones have arrived once it has.
    Norvaneapi api;
    QVERIFY(Call<get_storage_Ret>(api, &Norvaneapi::get_storage, With<get_storage_Arg>([](auto& a) { a.team = 10; })));
    QCOMPARE(Requests("/tag/users/"), userRequests);
    QCOMPARE(Requests("/tag/feeds/"), feedRequests);
}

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
    ShapTagWidget picker(NewEditor(kTeam));
    fixture_.answer(ServiceRole::Edge, "GET", 200, TagFeedsReply(2), -1);
    picker.SearchTagFeeds(kTeam, QStringLiteral("12"), 0, 20, QRect(10, 10, 1, 15));
    QTRY_COMPARE(picker.GetLastNumber(), quint64(12));
    picker.SearchTagFeeds(kTeam, second, 0, 20, QRect(10, 10, 1, 15));
    Norvaneapi api;
    QVERIFY(Call<get_storage_Ret>(api, &Norvaneapi::get_storage, With<get_storage_Arg>([](auto& a) { a.team = 10; })));
    QCOMPARE(Requests("/tag/feeds/"), requests);
    QCOMPARE(fixture_.requests("/tag/feeds/").first().path.right(3), QByteArray("/12"));
}

void TestPickers::zeroMakesNoRequest()
{
    ShapTagWidget picker(NewEditor(kTeam));
    picker.SearchTagFeeds(kTeam, QStringLiteral("0"), 0, 20, QRect(10, 10, 1, 15));
    picker.SearchTagFeeds(kTeam, QStringLiteral("(("), 0, 20, QRect(10, 10, 1, 15));
    QVERIFY(fixture_.service.requests().isEmpty());
}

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
    QWidget* picker = mention ? static_cast<QWidget*>(edit->GetAtTagWidget()) : edit->GetShapTagWidget();
    QTRY_VERIFY(picker->isVisible());
    QCOMPARE(picker->height(), height);
    QCOMPARE(picker->width(), 260);
    // Opened in the editor's upper half: 3 px below the caret.
    QVERIFY(picker->y() > edit->cursorRect().top());
}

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
    picker->OnItemDoubleClicked(picker->GetList()->item(0));
    QVERIFY(!picker->isVisible());
    QCOMPARE(edit->toPlainText(), typed);
    QVERIFY(fixture_.service.requests().isEmpty());
}

void TestPickers::choosingAMemberMakesARun()
{
    ContentsEdit* edit = NewEditor(kTeam);
    QTest::keyClicks(edit, QStringLiteral("hi @Mi"));
    AtTagWidget* picker = edit->GetAtTagWidget();
    QTRY_COMPARE(picker->GetLastSearch(), QStringLiteral("Mi"));
    QTRY_VERIFY(picker->isVisible());
    QListWidget* list = picker->GetList();
    QVERIFY(list->count() >= 1);
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!picker->isVisible());
    QTest::keyClicks(edit, QStringLiteral(" ok"));
    QVector<TagRange> tags;
    QCOMPARE(edit->GetContents(tags), QStringLiteral("hi @{1002,Mina Park} ok"));
    QCOMPARE(tags.size(), 1);
    // Mina Park is no member of the group: a mention of someone not joined.
    QCOMPARE(tags[0].kind, int(TagRange::OtherMention));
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
    QCOMPARE(edit->textCursor().position(), caret);
    edit->activateWindow();
    QTest::keyClick(edit, Qt::Key_Up);
    QTRY_VERIFY(edit->GetAtTagWidget()->GetList()->hasFocus());
    QTest::keyClick(edit->GetAtTagWidget()->GetList(), Qt::Key_Escape);
    QTRY_VERIFY(!edit->GetAtTagWidget()->isVisible());
}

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
    QPointer<ColorPeekWidget> picker = new ColorPeekWidget(nullptr);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->show();
    QCOMPARE(picker->size(), QSize(110, 65));
    QSignalSpy applied(picker.data(), &ColorPeekWidget::sig_ApplyColor);
    picker->GetSwatch(swatch)->click();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.first().first().value<QColor>(), colour);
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
    connect(picker, &EmojiPeekWidget::sig_InsertEmoji, edit, &ContentsEdit::OnInsertEmoji);
    picker->show();
    picker->OnListItemClicked(picker->GetList(1)->item(0));
    QVERIFY(alive && picker->isVisible());
    QVector<TagRange> tags;
    QCOMPARE(edit->GetContents(tags), QStringLiteral("\U0001F600"));
    picker->close();
    QTRY_VERIFY(!alive);
}

QObject* NewPickersTest()
{
    return new TestPickers;
}

#include "tst_pickers.moc"
