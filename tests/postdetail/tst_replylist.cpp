/*
 * Drives a DetailReplyList directly, without a post view around it, and checks what its rows show,
 * which signals and shell calls a click causes, and how a find moves through the rows. A test adds
 * its replies with AddReply and shows the list before it clicks or measures, because the rows need
 * their place first. Mouse events go to the list's viewport, at points worked out from the row's
 * rectangle there. The tooltip tests put canned answers into the shared service before they hover,
 * and then count the requests it recorded.
 */
#include "PostDetailTests.h"

#include "common/widgets/ContentsBrowser.h"
#include "common/widgets/DpiScale.h"
#include "feed/detail/DetailReplyItemWidget.h"
#include "feed/detail/DetailReplyList.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Fields not set here keep the defaults of reply_info, so a test that needs one more, such as
// tagusers, sets it on the result. Replies built here share one creation time; the tests tell them
// apart by id.
reply_info Reply(quint64 id, quint64 user, bool removable, const QString& text = QStringLiteral("Sounds good."))
{
    reply_info reply;
    reply.reply = id;
    reply.user = user;
    reply.removable = removable;
    reply.content = text;
    reply.created = 1766269020;
    return reply;
}

// The text follows from the number: 3101 gives "#3101".
TagRange PostTag(quint64 post)
{
    TagRange tag;
    tag.kind = TagRange::PostTag;
    tag.target = post;
    tag.text = QStringLiteral("#%1").arg(post);
    return tag;
}

} // namespace

// The replies under a post: what the rows show, their buttons and clicks, the post-tag tooltip and
// the find steps.
class TestReplyList : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so a row starts with a new,
    // empty list.
    void init()
    {
        Service().reset();
        list_ = std::make_unique<DetailReplyList>();
        list_->teamIndex_ = DemoTeam;
        list_->resize(500, 400);
    }
    // Destroying the list also drops the connections a test made from it. Their lambdas refer to
    // locals of that test, which are gone by now.
    void cleanup() { list_.reset(); }

    void rowShowsTheTextWithItsRuns()
    {
        reply_info reply =
            Reply(1, Colleague, false,
                  QStringLiteral("@{1002,Mina Park} and @{1003,Arun Rao} see #{3101} at https://example.test"));
        // Just one of the two mentioned members is named here, yet both mentions must lose their
        // braces and number in the shown text.
        reply.tagusers = QStringLiteral("1002");
        list_->AddReply(&reply, true);
        QTextDocument* document = list_->Row(0)->Browser()->document();
        QCOMPARE(document->toPlainText(), QStringLiteral("Mina Park and Arun Rao see #3101 at https://example.test"));
        QVERIFY(document->toHtml().contains(QStringLiteral("href=\"https://example.test\"")));
        // Asking for a row past the end gives null.
        QCOMPARE(list_->Row(1), nullptr);
    }

    // Deleting follows removable, changing follows authorship, and readOnly turns both off. The
    // first and third rows show that the two rights are independent: each has one without the
    // other.
    void buttons_data()
    {
        QTest::addColumn<quint64>("author");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("deletes");
        QTest::addColumn<bool>("changes");
        QTest::newRow("a colleague's reply I may delete") << Colleague << true << false << true << false;
        QTest::newRow("my own reply") << DemoUser << true << false << true << true;
        QTest::newRow("my own reply I may not delete") << DemoUser << false << false << false << true;
        QTest::newRow("read-only view") << DemoUser << true << true << false << false;
    }
    void buttons()
    {
        QFETCH(quint64, author);
        QFETCH(bool, removable);
        QFETCH(bool, readOnly);
        QFETCH(bool, deletes);
        QFETCH(bool, changes);
        RecordingShell shell;
        QList<qulonglong> deleted;
        QList<qulonglong> changed;
        // The ids are collected in lists instead of flags, so a signal sent twice for one click
        // would show as two entries.
        connect(list_.get(), &DetailReplyList::sig_DeleteButtonClicked, this, [&](qulonglong id) { deleted << id; });
        connect(list_.get(), &DetailReplyList::sig_ModificationButtonClicked, this,
                [&](reply_info& r) { changed << r.reply; });
        list_->readOnly_ = readOnly;
        reply_info reply = Reply(77, author, removable);
        list_->AddReply(&reply, true);
        list_->show();
        const QRect r = RowRect(0);
        DetailReplyItemWidget* row = list_->Row(0);
        // Where the buttons are on a row that shows them.
        const int side = ScaleByDpi(11);
        // QRect::right() is the last column inside the rectangle, hence the + 1. With a right edge
        // of 499 and unscaled sizes the square starts at 499 - 20 - 11 + 1 = 469 and ends at
        // column 479, 20 short of the edge.
        const QRect bin(r.right() - ScaleByDpi(20) - side + 1, r.top() + ScaleByDpi(15), side, side);
        // One side and a gap of 5 to the left: with the numbers above it covers columns 453 to
        // 463.
        const QRect pencil = bin.translated(-side - ScaleByDpi(5), 0);
        // Both rectangles are given even for a reply the member may not delete or change; just the
        // read-only list makes them null. The member's rights show in the signals below.
        QCOMPARE(row->DeleteButtonRect(r), readOnly ? QRect() : bin);
        QCOMPARE(row->ModifyButtonRect(r), readOnly ? QRect() : pencil);
        // Both places are clicked in each data row, so a button without the right behind it, or
        // none at all, has to stay silent.
        Click(bin.center());
        Click(pencil.center());
        QCOMPARE(deleted, deletes ? QList<qulonglong>{77} : QList<qulonglong>{});
        QCOMPARE(changed, changes ? QList<qulonglong>{77} : QList<qulonglong>{});
        // The picture and the name open the author's profile, read-only or not.
        Click(DetailReplyItemWidget::AvatarRect(r).center());
        Click(row->NameRect(r).center());
        // Two entries and no more: the clicks on the bin and the pencil must not open a profile,
        // even in the read-only row where no button takes them.
        QCOMPARE(shell.profiles, (QList<QPair<qulonglong, qulonglong>>{{DemoTeam, author}, {DemoTeam, author}}));
    }

    void releaseAfterAMove_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("profiles");
        QTest::newRow("left button acts") << int(Qt::LeftButton) << 1;
        QTest::newRow("right button does not") << int(Qt::RightButton) << 0;
    }
    void releaseAfterAMove()
    {
        QFETCH(int, button);
        QFETCH(int, profiles);
        RecordingShell shell;
        reply_info reply = Reply(5, Colleague, false);
        list_->AddReply(&reply, true);
        list_->show();
        const QPoint picture = DetailReplyItemWidget::AvatarRect(RowRect(0)).center();
        // Press and release are three pixels apart, so a list that demanded the same point for
        // both would open no profile.
        QTest::mousePress(list_->viewport(), Qt::MouseButton(button), {}, picture + QPoint(3, 0));
        QTest::mouseRelease(list_->viewport(), Qt::MouseButton(button), {}, picture);
        QCOMPARE(shell.profiles.size(), profiles);
    }

    void rowsFollowTheirText()
    {
        reply_info shortReply = Reply(1, Colleague, false, QStringLiteral("ok"));
        // 200 times "word " is 1000 characters, which has to wrap over many lines in a list 500
        // pixels wide.
        reply_info longReply = Reply(2, Colleague, false, QStringLiteral("word ").repeated(200));
        list_->AddReply(&shortReply, true);
        list_->AddReply(&longReply, false);
        list_->show();
        const int one = list_->sizeHintForRow(0);
        const int many = list_->sizeHintForRow(1);
        // Exact heights depend on the fonts of the machine, so a rough ratio is enough here.
        QVERIFY(many > one * 3);
        QCOMPARE(list_->ContentHeight(), one + many);
        // A hidden row must not count in the content height, although it is still in the list.
        list_->item(0)->setHidden(true);
        QCOMPARE(list_->ContentHeight(), many);
    }

    // A found summary and a deletion are remembered, so the second hover costs no request. A
    // refusal is not, and gives two.
    void postTagSummary_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("requests"); // after hovering twice
        QTest::newRow("found, kept") << 200 << "#3101 Mina Park(Design) : Sprint board..." << 1;
        QTest::newRow("deleted post, kept") << 404 << "the post was deleted." << 1;
        QTest::newRow("refused, asked again") << 403 << "You do not have permission." << 2;
    }
    void postTagSummary()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(int, requests);
        // The answer carries a user number but no name, so the name and department in the expected
        // tooltip come from elsewhere in the program. It gives a length of 40 for a content of 12
        // characters, and the expected text ends in "...".
        const QByteArray summary = QJsonDocument(QJsonObject{{"team", qint64(DemoTeam)},
                                                             {"user", qint64(Colleague)},
                                                             {"len", 40},
                                                             {"content", "Sprint board"}})
                                       .toJson(QJsonDocument::Compact);
        // With -1 the answer is not used up by the first request; the refused row needs it twice.
        Service().answer(ServiceRole::Edge, "GET", status, status == 200 ? summary : QByteArray("{}"), -1);
        list_->show();
        const QPoint at = list_->mapToGlobal(QPoint(40, 40));
        list_->OnTagOver(at, PostTag(3101));
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), shown, kWaitMs);
        QToolTip::hideText();
        list_->OnTagOver(at, PostTag(3101));
        // Without this wait a second request still on its way would be missed, and a count of 1
        // would prove nothing.
        WaitForService();
        QCOMPARE(Service().requests("/feed/summary/").size(), requests);
        QVERIFY(Service().requests("/feed/summary/").first().path.endsWith("/feed/summary/3101/0"));
    }

    void summaryMarkupIsShownAsText()
    {
        const QByteArray summary = QJsonDocument(QJsonObject{{"team", qint64(DemoTeam)},
                                                             {"user", qint64(Colleague)},
                                                             {"len", 33},
                                                             {"content", "<img src=\"file:///etc/hostname\">"}})
                                       .toJson(QJsonDocument::Compact);
        Service().answer(ServiceRole::Edge, "GET", 200, summary);
        list_->show();
        list_->OnTagOver(list_->mapToGlobal(QPoint(40, 40)), PostTag(3102));
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kWaitMs);
        // QToolTip renders text that looks like markup, so the post's own text has to arrive
        // escaped; otherwise the tag would be taken as a picture to load.
        QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;img src=")));
        QToolTip::hideText();
    }

    void otherRunsHideTheTooltip()
    {
        list_->show();
        QToolTip::showText(list_->mapToGlobal(QPoint(10, 10)), QStringLiteral("old"), list_.get());
        TagRange mention;
        mention.kind = TagRange::KnownMention;
        mention.target = Colleague;
        list_->OnTagOver(list_->mapToGlobal(QPoint(40, 40)), mention);
        // A tooltip goes away after a short delay, hence the retry.
        QTRY_VERIFY(!QToolTip::isVisible());
        WaitForService();
        QVERIFY(Service().requests("/feed/summary/").isEmpty());
    }

    void findWalksEveryMatch()
    {
        reply_info bottom = Reply(1, Colleague, false, QStringLiteral("alpha beta ALPHA"));
        reply_info middle = Reply(2, Colleague, false, QStringLiteral("gamma"));
        reply_info top = Reply(3, Colleague, false, QStringLiteral("beta alpha"));
        // The replies become rows in the order they are added: the one called bottom is row 0 and
        // top is row 2. The flag is true for the first one alone.
        for (reply_info* reply : {&bottom, &middle, &top})
            list_->AddReply(reply, reply == &bottom);
        list_->show();
        QList<int> rows;
        int row = 0;
        for (int step = 0; step < 4; ++step) {
            list_->RestoreFindFormats();
            // row goes in as the place to search from and comes out as the row of the match, or -1
            // with a null rectangle when none is left. Row 0 comes twice, for "alpha" and "ALPHA",
            // then row 1 is skipped, then row 2 matches.
            const QRect match = list_->FindNext(QStringLiteral("alpha"), row);
            QCOMPARE(match.isNull(), row == -1);
            rows << row;
            if (row < 0)
                break;
        }
        QCOMPARE(rows, (QList<int>{0, 0, 2, -1}));
        // The next walk starts at the top again, and clearing leaves no highlight behind.
        row = 0;
        QVERIFY(!list_->FindNext(QStringLiteral("alpha"), row).isNull());
        list_->ClearFindHighlight();
        QTextDocument* document = list_->Row(0)->Browser()->document();
        QTextCursor first(document);
        // charFormat() describes the character before the cursor, so position 1 reads the first
        // letter of the match that was just cleared.
        first.setPosition(1);
        QVERIFY(first.charFormat().background().style() == Qt::NoBrush);
        // A start row past the end of the three rows ends the search like a missing match.
        row = 5;
        QVERIFY(list_->FindNext(QStringLiteral("alpha"), row).isNull());
        QCOMPARE(row, -1);
    }

private:
    // Gives the row in viewport coordinates, which both the mouse events and the button rectangles
    // use. The row must exist, as its widget is used unchecked.
    QRect RowRect(int row) const
    {
        QWidget* widget = list_->Row(row);
        return QRect(widget->mapTo(list_->viewport(), QPoint(0, 0)), widget->size());
    }
    void Click(const QPoint& pt) { QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, pt); }

    std::unique_ptr<DetailReplyList> list_;
};

QObject* NewReplyListTest()
{
    return new TestReplyList;
}

#include "tst_replylist.moc"
