/*
 * Checks the list of posts that an editor offers while a "#" and digits are typed. One test goes
 * the whole way through a ContentsEdit, from the keystrokes to the tag run in its contents; the
 * others make a ShapTagWidget of their own and call SearchTagFeeds directly. The canned answer has
 * to be set before the search starts. GetLastNumber then tells that an answer has been handled: it
 * holds the number answered, or 0 after a failed or empty answer.
 */
#include "PostDetailTests.h"

#include "common/widgets/ContentsEdit.h"
#include "common/widgets/ShapTagListItem.h"
#include "common/widgets/ShapTagWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// An empty list gives a well-formed answer without posts, which the picker treats differently from
// a failed request.
QByteArray TagFeeds(const QList<int>& posts)
{
    QJsonArray feeds;
    for (int post : posts)
        feeds.append(QJsonObject{{"feedgroup", qint64(DemoGroup)},
                                 {"groupname", "Desktop client"},
                                 {"feed", QString::number(post)},
                                 {"user", qint64(Colleague)},
                                 {"len", 9},
                                 {"content", "first\nsecond"}});
    return QJsonDocument(QJsonObject{{"feeds", feeds}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The post-tag picker of the editors: the rows from the service, the choice, and failed or empty answers.
class TestTagPicker : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Service().reset();
        editor_ = std::make_unique<ContentsEdit>();
        // The team becomes part of the path of the tag request, so it is set before anything is
        // typed.
        editor_->teamIndex_ = DemoTeam;
        editor_->feedGroupIndex_ = DemoGroup;
        editor_->resize(400, 300);
        editor_->show();
    }
    void cleanup() { editor_.reset(); }

    void choosingAPostMakesATagRun()
    {
        Service().answer(ServiceRole::Edge, "GET", 200, TagFeeds({31, 310, 3101}), -1);
        QTest::keyClicks(editor_.get(), QStringLiteral("see #31"));
        ShapTagWidget* picker = editor_->GetShapTagWidget();
        // Waits for the answer to 31; the answer to the first digit, 3, may come before it.
        QTRY_COMPARE_WITH_TIMEOUT(picker->GetLastNumber(), quint64(31), kWaitMs);
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->GetList()->count(), 3);
        // Each content holds a line break, yet a row keeps its fixed height: three rows and 4
        // pixels more.
        QCOMPARE(picker->height(), 3 * ShapTagWidget::RowHeight + 4);
        // The digits go out as they are typed; the answer to the last one is shown.
        const QList<RecordedRequest> asked = Service().requests("/tag/feeds/");
        // A request for the first digit may be in the list as well, so one matching path is
        // enough.
        QVERIFY(std::any_of(asked.cbegin(), asked.cend(),
                            [](const RecordedRequest& r) { return r.path.endsWith("/tag/feeds/10/20/0/31"); }));
        QListWidget* list = picker->GetList();
        // Row 2 is post 3101. Choosing it replaces the typed "#31" as a whole, so the contents end
        // in "#{3101}" with no typed digits left over.
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!picker->isVisible());
        QVector<TagRange> tags;
        QCOMPARE(editor_->GetContents(tags), QStringLiteral("see #{3101}"));
        QCOMPARE(tags.size(), 1);
        QCOMPARE(tags[0].kind, int(TagRange::PostTag));
        QCOMPARE(tags[0].target, quint64(3101));
    }

    void failedOrEmptyAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("focusOut");
        QTest::newRow("failure") << 500 << QByteArray("{}") << false;
        QTest::newRow("no post") << 200 << TagFeeds({}) << true;
    }
    void failedOrEmptyAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, focusOut);
        // A local with the editor as parent: it is destroyed at the end of the function, before
        // cleanup drops the editor, so it is not deleted twice.
        ShapTagWidget picker(editor_.get());
        Service().answer(ServiceRole::Edge, "GET", 200, TagFeeds({12, 120}));
        picker.SearchTagFeeds(DemoTeam, QStringLiteral("12"), 0, 20, QRect(10, 10, 1, 15));
        QTRY_COMPARE_WITH_TIMEOUT(picker.GetLastNumber(), quint64(12), kWaitMs);
        QSignalSpy closed(&picker, &ShapTagWidget::sig_FocusOut);
        // This answer serves two requests, because 123 is asked for twice. With the one for 12
        // before it that makes the three counted at the end.
        Service().answer(ServiceRole::Edge, "GET", status, body, 2);
        picker.SearchTagFeeds(DemoTeam, QStringLiteral("123"), 0, 20, QRect(10, 10, 1, 15));
        QTRY_COMPARE_WITH_TIMEOUT(picker.GetLastNumber(), quint64(0), kWaitMs);
        // An empty answer tells the editor to let the picker go; a failure sends no such signal.
        QCOMPARE(closed.size(), focusOut ? 1 : 0);
        // The rows on show stay; the same number can be asked again.
        QCOMPARE(picker.GetList()->count(), 2);
        picker.SearchTagFeeds(DemoTeam, QStringLiteral("123"), 0, 20, QRect(10, 10, 1, 15));
        WaitForService();
        QCOMPARE(Service().requests("/tag/feeds/").size(), 3);
    }

    void returnWithoutARowGoesToTheList()
    {
        ShapTagWidget picker(editor_.get());
        Service().answer(ServiceRole::Edge, "GET", 200, TagFeeds({12}));
        picker.SearchTagFeeds(DemoTeam, QStringLiteral("12"), 0, 20, QRect(10, 10, 1, 15));
        QTRY_VERIFY_WITH_TIMEOUT(picker.isVisible(), kWaitMs);
        int chosen = 0;
        // Counts the choices: Return without a current row must add none, and Return on a row
        // exactly one.
        connect(&picker, &ShapTagWidget::sig_SelectTagItem, this, [&chosen] { ++chosen; });
        picker.GetList()->setCurrentItem(nullptr);
        QKeyEvent bare(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Called through QObject, where eventFilter is public, to read its result directly. False
        // leaves the key to the list; true means the picker took it.
        QVERIFY(!static_cast<QObject&>(picker).eventFilter(picker.GetList(), &bare));
        QCOMPARE(chosen, 0);
        picker.GetList()->setCurrentRow(0);
        QVERIFY(static_cast<QObject&>(picker).eventFilter(picker.GetList(), &bare));
        QCOMPARE(chosen, 1);
    }

private:
    // Exists from init to cleanup; pickers made by the tests have it as their parent.
    std::unique_ptr<ContentsEdit> editor_;
};

QObject* NewTagPickerTest()
{
    return new TestTagPicker;
}

#include "tst_tagpicker.moc"
