/*
 * Checks the chat message list from the inside out: first the model's row bookkeeping alone, then
 * the delegate's sizes and rectangles, then a shown view driven by scroll calls and mouse events.
 * Rows are built with Row(), go in through AddMessage, and are read back as indexes, size hints,
 * rectangles, copied text or grabbed pixels. Two of the tests work by comparison: they fill a pair
 * of views alike, switch kept layouts or estimated row heights off in one, drive both the same way
 * and require the same result. Models and views live on the stack of their test, so no rows carry
 * over to the next.
 */
#include "LinkRecorder.h"
#include "ViewerFixture.h"

#include "chat/MsgListItemDelegate.h"
#include "chat/MsgListModel.h"
#include "chat/MsgListView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Asks the delegate directly, so the answer is the row's own size hint and not the height the view
// has given it. The option carries the view as its widget and the same 10 by 10 rectangle whatever
// the view's width.
int RowHeight(MsgListView& view, int row)
{
    QStyleOptionViewItem option;
    option.widget = &view;
    option.rect = QRect(0, 0, 10, 10);
    return view.GetDelegate()->sizeHint(option, view.GetModel()->index(row)).height();
}

} // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot it is named after. The helpers at the end are plain private functions, so they are not
// run as tests. Because of Q_OBJECT in a .cpp file, the .moc include at the bottom has to stay.
class MsgListTest : public QObject
{
    Q_OBJECT
private slots:
    // Date, notice and loading rows carry message number 0, so a search for 0 must find nothing
    // even though three rows hold that value.
    void lookUpsSkipLocalRows()
    {
        MsgListModel model;
        model.AddMessage(-1, Row(RowDate, 0, QStringLiteral("day")));
        model.AddMessage(-1, Row(RowNotice, 0, QStringLiteral("notice")));
        model.AddMessage(-1, Row(RowLoading, 0));
        QVERIFY(!model.GetFirstMsg());
        QVERIFY(!model.GetLastMsg());
        QVERIFY(!model.FindMsgIndex(0).isValid());
        QVERIFY(!model.FindMsg(0));
        // Position 1 puts message 7 between the date and the notice, and -1 appends message 9. The
        // order is then date, 7, notice, loading, 9, which is why 9 is found at row 4 while the
        // first and last message lookups pass over the local rows.
        model.AddMessage(1, Row(MsgText, 7));
        model.AddMessage(-1, Row(MsgFile, 9));
        QCOMPARE(model.GetFirstMsg()->msg, quint64(7));
        QCOMPARE(model.GetLastMsg()->msg, quint64(9));
        QCOMPARE(model.FindMsgIndex(9).row(), 4);
    }

    void addBeyondTheEndAppends()
    {
        MsgListModel model;
        model.AddMessage(-1, Row(MsgText, 1));
        // The list holds one row, so position 6 is past its end. The row must land at 1, without a
        // gap, and the returned index must name the place it really took.
        QCOMPARE(model.AddMessage(6, Row(MsgText, 2)).row(), 1);
        QCOMPARE(model.AddMessage(-1, Row(MsgText, 3)).row(), 2);
        QCOMPARE(model.LastMsg()->msg, quint64(3));
    }

    void removeToTheEnd()
    {
        MsgListModel model;
        for (quint64 i = 1; i <= 5; ++i)
            model.AddMessage(-1, Row(MsgText, i));
        // The signal's arguments are parent, first and last, so entries 1 and 2 are the row range,
        // with both ends included.
        QSignalSpy spy(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
        // A count of -1 means everything from the start row on: with five rows and start 2, the
        // signal must announce 2 to 4 and two rows remain.
        QVERIFY(model.removeRows(2, -1));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), 2);
        QCOMPARE(spy.at(0).at(2).toInt(), 4);
        QCOMPARE(model.rowCount(), 2);
        // Rows 0 and 1 are left, so start 2 is just past the end and must be refused. A count of
        // zero is refused as well, even with a valid start.
        QVERIFY(!model.removeRows(2, 1));
        QVERIFY(!model.removeRows(0, 0));
    }

    void copyTexts()
    {
        MsgListModel model;
        // The invite is given no text, so the sentence has to be composed by the model. A leftover
        // %1 would mean that its placeholder was never filled in.
        msg_info invite = Row(MsgInvite, 5);
        model.AddMessage(-1, invite);
        const QString sentence = model.data(model.index(0), Qt::DisplayRole).toString();
        QVERIFY(sentence.contains(QLatin1String("invite")));
        QVERIFY(!sentence.contains(QLatin1String("%1")));
        // The dots are added only to what DisplayRole returns. The stored content must stay as it
        // was, which the last check reads through GetMsg after setData has also been refused.
        msg_info cut = Row(MsgText, 6, QStringLiteral("the beginning"));
        cut.shortened = true;
        model.AddMessage(-1, cut);
        QVERIFY(model.data(model.index(1), Qt::DisplayRole).toString().endsWith(QLatin1String("the beginning...")));
        QVERIFY(!model.setData(model.index(1), QStringLiteral("x"), Qt::DisplayRole));
        QCOMPARE(model.GetMsg(model.index(1))->content, QStringLiteral("the beginning"));
    }

    // A file message the service sends without its file still takes a row, as a file that is gone.
    void fileMessageWithoutItsFileShowsAsGone()
    {
        MsgListView view;
        view.resize(520, 300);
        MsgListModel* model = view.GetModel();
        model->AddMessage(-1, Row(MsgFile, 4, QStringLiteral("upload-9")));
        const msg_info* row = model->GetMsg(model->index(0));
        QCOMPARE(row->file.type, 1);
        QCOMPARE(row->file.owner, kAllOnesId);
        QStyleOptionViewItem option;
        // The view is never shown in this test, so the size hint and the rectangle must be
        // available from the resized but hidden view.
        option.widget = &view;
        QVERIFY(view.GetDelegate()->sizeHint(option, model->index(0)).height() > 0);
        QVERIFY(!view.GetDelegate()->ContentRect(model->index(0)).isNull());
    }

    void thumbnailCacheDropsTheOldest()
    {
        MsgListView view;
        // The loop includes MaxThumbnails itself and so stores one picture more than the limit.
        // That must push out exactly the first key, "0", and leave "1" in place.
        for (int i = 0; i <= MsgListView::MaxThumbnails; ++i) {
            QPixmap p(4, 4);
            p.fill(Qt::red);
            view.CacheThumbnail(QString::number(i), p);
        }
        QVERIFY(!view.HasThumbnail(QStringLiteral("0")));
        QVERIFY(view.HasThumbnail(QStringLiteral("1")));
        // The picture for "0" is gone, so the view has to answer with one of the announced size.
        // The cached pictures were 4 by 4, so 64 by 48 cannot come from the cache.
        file_info announced;
        announced.id = QStringLiteral("0");
        announced.owner = Colleague;
        announced.thumbnail.width = 64;
        announced.thumbnail.height = 48;
        QCOMPARE(view.GetThumbnail(announced).size(), QSize(64, 48));
    }

    // The rule lines of a finished file send take one line each in a narrow window, as wide as the
    // bubble allows, instead of wrapping onto lines of their own.
    void rulesFitTheBubble()
    {
        MsgListView view;
        view.resize(260, 400);
        MsgListModel* model = view.GetModel();
        const QString rule(24, QLatin1Char('='));
        // One arg() call replaces both %1 markers, giving two rules of 24 signs. The second
        // message has the same four lines with one-sign rules that cannot wrap, so equal heights
        // show that the long rules did not wrap either.
        model->AddMessage(-1, Row(MsgText, 1, QStringLiteral("[FileSend] complete\n%1\nnotes.txt\n%1").arg(rule)));
        model->AddMessage(-1, Row(MsgText, 2, QStringLiteral("[FileSend] complete\n=\nnotes.txt\n=")));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(RowHeight(view, 0), RowHeight(view, 1));
        QVERIFY(view.GetDelegate()->ContentRect(model->index(0)).right() < view.viewport()->width());
    }

    void rowsAndHighlight()
    {
        MsgListView view;
        view.resize(520, 600);
        MsgListModel* model = view.GetModel();
        model->AddMessage(-1, Row(RowDate, 0, QStringLiteral("2025 Dec 21 Sun")));
        model->AddMessage(-1, Row(MsgText, 1, QStringLiteral("Hello, is the build green?")));
        model->AddMessage(-1, Row(MsgText, 2, QStringLiteral("It is GREEN again, greenest ever."), Me));
        msg_info cut = Row(MsgText, 3, QStringLiteral("A long text the service cut short"));
        cut.shortened = true;
        model->AddMessage(-1, cut);
        // The copy differs from the row before it in the flag alone, even keeping message number
        // 3. The height difference of 32 measured below is therefore due to the flag and not to
        // the text.
        msg_info uncut = cut;
        uncut.shortened = false;
        model->AddMessage(-1, uncut);
        model->AddMessage(-1, Row(RowNotice, 0, QStringLiteral("Other files are already transferred.")));
        // The checks below read each entry as a count followed by a first and a last message
        // number. Message 2 ends the first range and starts the second and gets the first one's 1,
        // message 5 gets 3, and message 10 lies past both and gets an empty text.
        view.GetDelegate()->SetReadCounts({{1, 1, 2}, {3, 2, 9}});
        view.SetSearchKeyword(QStringLiteral("gr"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QStyleOptionViewItem option;
        option.widget = &view;
        option.rect = QRect(0, 0, 10, 10);
        MsgListItemDelegate* delegate = view.GetDelegate();
        QCOMPARE(delegate->sizeHint(option, model->index(3)).height() -
                     delegate->sizeHint(option, model->index(4)).height(),
                 32);
        QCOMPARE(delegate->ReadCountText(2), QStringLiteral("1"));
        QCOMPARE(delegate->ReadCountText(5), QStringLiteral("3"));
        QCOMPARE(delegate->ReadCountText(10), QString());
        // QRect::right() is the last pixel inside the rectangle, so width - 11 leaves ten free
        // pixels beside an own message. In a viewport 520 wide the bubble ends at 509 and 510 to
        // 519 stay free.
        QVERIFY(delegate->ContentRect(model->index(2)).right() == view.viewport()->width() - 11);
        QVERIFY(delegate->ContentRect(model->index(1)).left() > delegate->AvatarRect(model->index(1)).right());
        // A date row has no bubble, so its content rectangle is null; callers must be ready for
        // that.
        QVERIFY(delegate->ContentRect(model->index(0)).isNull());
        // The model takes a row of a type the delegate does not know, as row 6. The delegate
        // answers with the invalid default QSize, whose width and height are both -1.
        msg_info unknown = Row(42, 9);
        model->AddMessage(-1, unknown);
        QCOMPARE(delegate->sizeHint(option, model->index(6)), QSize(-1, -1));

        SavePicture(&view, QStringLiteral("msglist"));
    }

    // The text under the mouse is laid out as it is painted: dragging across a row selects what is
    // under the two points, and the hover cursor tells a link from text.
    void dragSelectsPartOfATextAndHoverFindsTheLink()
    {
        MsgListView view;
        view.setMouseTracking(true); // as its owners set it, for the hover cursors
        view.resize(900, 400);
        const QString content = QStringLiteral("select some words here https://example.test/page end");
        view.GetModel()->AddMessage(-1, Row(MsgText, 1, content, Me));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QModelIndex row = view.GetModel()->index(0);
        const QRect text = view.GetDelegate()->TextRect(row);
        QVERIFY(!text.isEmpty());

        // The points below are measured with the view's font from the left edge of the text, which
        // holds only while the text up to the link stays on the first line. A much narrower view
        // or a longer text would break them.
        const QFontMetrics metrics(view.font());
        const int y = text.top() + metrics.height() / 2;
        const QPoint from(text.left() + 1, y);
        const QPoint to(text.left() + metrics.horizontalAdvance(QStringLiteral("select some")), y);
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        // A move names no button as its cause but must list the left button as held, or it would
        // be a hover instead of a drag.
        QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        int first = -1;
        int second = -1;
        QVERIFY(view.TextSelection(row, &first, &second));
        // The check stops at "select so", which leaves two characters of leeway for where the end
        // point falls between letters. The absence of "words" limits the selection on the other
        // side.
        QVERIFY(view.CopyText().startsWith(QLatin1String("select so")));
        QVERIFY(!view.CopyText().contains(QLatin1String("words")));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);

        const QPoint onText(text.left() + 3, y);
        // No button is held in this move, and the release above has ended the drag, so it counts
        // as hovering and sets the cursor.
        QMouseEvent hoverText(QEvent::MouseMove, onText, view.viewport()->mapToGlobal(onText), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &hoverText);
        QCOMPARE(view.cursor().shape(), Qt::IBeamCursor);
        const QPoint onLink(
            text.left() + metrics.horizontalAdvance(QStringLiteral("select some words here https://ex")), y);
        QMouseEvent hoverLink(QEvent::MouseMove, onLink, view.viewport()->mapToGlobal(onLink), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &hoverLink);
        QCOMPARE(view.cursor().shape(), Qt::PointingHandCursor);
    }

    // Kept layouts give the sizes, rectangles and pixels of texts laid out afresh, at every width
    // a resize passes through, with a keyword, with a partial selection and after a row's text
    // changed under the same message index.
    void layoutCacheMatchesFreshLayouts_data()
    {
        // The rows cover the ways a layout can differ: no wrapping, wrapping on either side, empty
        // lines, characters outside the basic plane, links, post tags, the cut marker and a run of
        // 200 letters with no place to break.
        QTest::addColumn<QString>("content");
        QTest::addColumn<quint64>("user");
        QTest::addColumn<bool>("cut");
        const QString words = QStringLiteral("the shipment leaves the harbour at noon and arrives on friday ");
        QTest::newRow("one word") << QStringLiteral("ok") << Colleague << false;
        QTest::newRow("trailing spaces") << QStringLiteral("see you there      ") << Colleague << false;
        QTest::newRow("wraps") << words.repeated(4) << Colleague << false;
        QTest::newRow("own, wraps") << words.repeated(3) << Me << false;
        QTest::newRow("lines") << QStringLiteral("first\nsecond line\n\nfourth") << Me << false;
        QTest::newRow("emoji") << QStringLiteral("\U0001F600 fine \U0001F44D").repeated(5) << Colleague << false;
        QTest::newRow("link") << QStringLiteral("read https://example.test/a/long/path?page=2 first") << Colleague
                              << false;
        QTest::newRow("post tag") << QStringLiteral("about #{1234} and #{99}") << Me << false;
        QTest::newRow("cut") << words.repeated(6) << Colleague << true;
        QTest::newRow("unbroken") << QStringLiteral("x").repeated(200) << Colleague << false;
    }

    void layoutCacheMatchesFreshLayouts()
    {
        QFETCH(QString, content);
        QFETCH(quint64, user);
        QFETCH(bool, cut);
        MsgListView kept;
        MsgListView fresh;
        // This view is the reference: with caching off it lays its texts out anew, so any
        // difference between the two views comes from a kept layout.
        fresh.GetDelegate()->SetLayoutCaching(false);
        for (MsgListView* view : {&kept, &fresh}) {
            msg_info m = Row(MsgText, 41, content, user);
            m.shortened = cut;
            view->GetModel()->AddMessage(-1, Row(RowDate, 0, QStringLiteral("2025 Dec 21 Sun")));
            view->GetModel()->AddMessage(-1, m);
            view->resize(900, 500);
            view->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&kept) && QTest::qWaitForWindowExposed(&fresh));
        const QModelIndex row = kept.GetModel()->index(1);
        const QModelIndex freshRow = fresh.GetModel()->index(1);
        // QCOMPARE and QFAIL return only from the function they stand in, here the lambda. Each
        // call must therefore be followed by a currentTestFailed() check, or the test would go on
        // after a failure. The step text tells which stage had differing pixels.
        const auto same = [&](const char* step) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 10, 10);
            option.widget = &kept;
            const QSize keptSize = kept.GetDelegate()->sizeHint(option, row);
            option.widget = &fresh;
            QCOMPARE(keptSize, fresh.GetDelegate()->sizeHint(option, freshRow));
            QCOMPARE(kept.GetDelegate()->ContentRect(row), fresh.GetDelegate()->ContentRect(freshRow));
            QCOMPARE(kept.GetDelegate()->TextRect(row), fresh.GetDelegate()->TextRect(freshRow));
            if (kept.viewport()->grab().toImage() != fresh.viewport()->grab().toImage())
                QFAIL(step);
        };
        // The widths 430 and 900 come back after others have been used, so a layout kept for one
        // width and handed out at another would show up here.
        for (int width : {900, 640, 520, 430, 360, 300, 430, 900}) {
            kept.resize(width, 500);
            fresh.resize(width, 500);
            // The viewports may settle at different moments, so this keeps processing events until
            // their widths agree. Comparing earlier could report a difference that is only a
            // matter of timing.
            QTRY_COMPARE(kept.viewport()->width(), fresh.viewport()->width());
            same("a resize");
            if (QTest::currentTestFailed())
                return;
        }
        // For the content "ok" the range 1 to 6 reaches past the end of the text, and both views
        // must treat that alike.
        kept.GetDelegate()->SetTextSelection(row, 1, 6);
        fresh.GetDelegate()->SetTextSelection(freshRow, 1, 6);
        same("a selection");
        if (QTest::currentTestFailed())
            return;
        for (MsgListView* view : {&kept, &fresh}) {
            // The selection goes first, so that the next comparison sees the keyword alone.
            view->GetDelegate()->ClearTextSelection();
            view->SetSearchKeyword(QStringLiteral("e"));
        }
        same("a keyword");
        if (QTest::currentTestFailed())
            return;
        for (MsgListView* view : {&kept, &fresh}) {
            // Writing through the pointer sends no model signal, and the index stays the same. The
            // layout is therefore requested by hand, and a cache that looked only at the index
            // would still show the old text.
            view->GetModel()->GetMsg(view->GetModel()->index(1))->content += QStringLiteral(" and more words after it");
            view->doItemsLayout();
        }
        same("a changed text");
    }

    // A click on an address in a message opens it only when it is an http, https or mailto link;
    // other schemes are not even links, and the address goes out exactly as written.
    void clickOpensOnlyWebLinks_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<quint64>("user");
        // An empty string means that the click must open nothing. The word "tail" after each
        // address checks that the link stops at the space.
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << QStringLiteral("https://example.test/page tail") << Colleague
                               << QStringLiteral("https://example.test/page");
        QTest::newRow("http, own message")
            << QStringLiteral("http://example.test/a?b=1 tail") << Me << QStringLiteral("http://example.test/a?b=1");
        QTest::newRow("entity kept") << QStringLiteral("https://example.test/?q=1&amp;r=2 tail") << Colleague
                                     << QStringLiteral("https://example.test/?q=1&amp;r=2");
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1) tail") << Colleague << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd tail") << Colleague << QString();
        QTest::newRow("ftp") << QStringLiteral("ftp://example.test/x tail") << Colleague << QString();
        QTest::newRow("custom scheme") << QStringLiteral("norvane://open/1 tail") << Colleague << QString();
    }

    void clickOpensOnlyWebLinks()
    {
        QFETCH(QString, content);
        QFETCH(quint64, user);
        QFETCH(QString, opened);
        LinkRecorder desktop;
        MsgListView view;
        view.resize(900, 400);
        view.GetModel()->AddMessage(-1, Row(MsgText, 1, content, user));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect text = view.GetDelegate()->TextRect(view.GetModel()->index(0));
        const QFontMetrics metrics(view.font());
        const QPoint onAddress(text.left() + metrics.horizontalAdvance(content.left(12)),
                               text.top() + metrics.height() / 2);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onAddress);
        // The whole list is compared, so a link opened twice fails just as one not opened at all.
        QCOMPARE(desktop.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }

    // Rows out of view have estimated heights; whatever comes into view must stand where a list
    // that measures every row puts it.
    void lazyHeightsMatchMeasuredRows_data()
    {
        // The first width is the one the chat is filled and first shown at; the others are applied
        // in turn afterwards, before the move.
        QTest::addColumn<QVector<int>>("widths");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("row"); // the row scrolled to the top, for "row"
        QTest::newRow("end") << QVector<int>{520} << "end" << 0;
        QTest::newRow("end, then narrower and wider") << QVector<int>{520, 380, 460} << "end" << 0;
        QTest::newRow("home after narrowing") << QVector<int>{520, 380} << "home" << 0;
        QTest::newRow("jump to the middle") << QVector<int>{520} << "middle" << 0;
        QTest::newRow("jump to the middle after narrowing") << QVector<int>{520, 360} << "middle" << 0;
        QTest::newRow("far row to the top") << QVector<int>{520, 400} << "row" << 150;
        QTest::newRow("page down from the middle") << QVector<int>{520, 440} << "down" << 0;
        QTest::newRow("bar dragged to a third") << QVector<int>{520, 400} << "third" << 0;
    }

    void lazyHeightsMatchMeasuredRows()
    {
        QFETCH(QVector<int>, widths);
        QFETCH(QString, move);
        QFETCH(int, row);
        MsgListView lazy;
        MsgListView measured;
        // The reference view measures all its rows, so its positions are exact at every width.
        measured.SetLazyRowHeights(false);
        for (MsgListView* view : {&lazy, &measured}) {
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            FillChat(view->GetModel(), 400);
            view->resize(widths.front(), 400);
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            // Starting at the end leaves the rows far above out of view, so the lazy view meets
            // them as estimates when the move jumps there.
            view->OnEnd();
        }
        for (int width : widths) {
            for (MsgListView* view : {&lazy, &measured})
                view->resize(width, 400);
        }
        for (MsgListView* view : {&lazy, &measured}) {
            QScrollBar* bar = view->verticalScrollBar();
            if (move == QLatin1String("end")) {
                view->OnEnd();
            } else if (move == QLatin1String("home")) {
                view->OnHome();
            } else if (move == QLatin1String("third")) {
                // The two bars can have different maximums while one view still estimates, so a
                // third may fall on different rows. The comparison below allows for that by using
                // an offset.
                bar->setValue(bar->maximum() / 3);
            } else if (move == QLatin1String("row")) {
                view->scrollTo(view->GetModel()->index(row), QAbstractItemView::PositionAtTop);
            } else {
                // Serves "middle" and "down". For "down", forty page steps follow, so an error
                // made while rows are being measured has many chances to add up.
                view->scrollTo(view->GetModel()->index(200), QAbstractItemView::PositionAtTop);
                if (move == QLatin1String("down")) {
                    for (int i = 0; i < 40; ++i)
                        view->OnPageDown();
                }
            }
            QVERIFY(bar->value() <= bar->maximum());
        }
        int first = 0;
        int last = 0;
        // The range is taken from the lazy view only. The measured view may stand elsewhere, but
        // visualRect also gives positions for rows outside the viewport.
        QVERIFY(RowsInView(lazy, &first, &last));
        // Rows below the top one in view may have moved as heights were corrected: what holds
        // is the top row's place and every height in view.
        const int offset = lazy.visualRect(lazy.GetModel()->index(first)).top() -
                           measured.visualRect(measured.GetModel()->index(first)).top();
        for (int r = first; r <= last; ++r) {
            const QRect shown = lazy.visualRect(lazy.GetModel()->index(r));
            const QRect exact = measured.visualRect(measured.GetModel()->index(r));
            QCOMPARE(shown.height(), exact.height());
            // One offset must fit all rows in view: if the top row is 25 pixels higher than in the
            // measured view, so is each row below it. A gap or an overlap would change the
            // difference from that row on.
            QCOMPARE(shown.top() - exact.top(), offset);
        }
        const int lastRow = lazy.GetModel()->rowCount() - 1;
        if (move == QLatin1String("end")) {
            QCOMPARE(last, lastRow);
            // QRect::bottom() is the last pixel inside, so a last row flush with the lower edge
            // ends at height - 1.
            QCOMPARE(lazy.visualRect(lazy.GetModel()->index(lastRow)).bottom(), lazy.viewport()->height() - 1);
            QCOMPARE(lazy.verticalScrollBar()->value(), lazy.verticalScrollBar()->maximum());
        } else if (move == QLatin1String("home")) {
            QCOMPARE(first, 0);
            QCOMPARE(lazy.visualRect(lazy.GetModel()->index(0)).top(), 0);
        } else if (move == QLatin1String("row")) {
            QCOMPARE(first, row);
            QCOMPARE(lazy.visualRect(lazy.GetModel()->index(row)).top(), 0);
        }
    }

    // The top row in view stays where it was when the width changes and when the rows around it,
    // estimated until then, are measured.
    void topRowHoldsItsPlace()
    {
        MsgListView view;
        // The steps of 37 and 60 below are pixels; with scrolling per item the bar's value would
        // count rows instead.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        FillChat(view.GetModel(), 400);
        view.resize(520, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.OnEnd();
        view.resize(380, 400); // every row not in view is now an estimate at this width
        view.scrollTo(view.GetModel()->index(120), QAbstractItemView::PositionAtTop);
        // Moves the top row partly out of view. The row is looked up afterwards instead of taken
        // to be 120, since 37 pixels may already have passed a short row.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 37);
        int first = 0;
        int last = 0;
        QVERIFY(RowsInView(view, &first, &last));
        const QPersistentModelIndex top = view.GetModel()->index(first);
        const int place = view.visualRect(top).top();
        // The place must be negative for the test to mean anything: a view that merely snapped the
        // row to the upper edge would otherwise pass.
        QVERIFY(place < 0);
        for (int width : {440, 360, 520}) {
            view.resize(width, 400);
            // No events are processed between the resize and this check, so the new layout must
            // already be in force when visualRect answers.
            QCOMPARE(view.visualRect(top).top(), place);
        }
        // Scrolling up into rows estimated at this width moves what was on screen by the scroll
        // alone.
        for (int i = 0; i < 150; ++i) {
            QVERIFY(RowsInView(view, &first, &last));
            const QPersistentModelIndex bottom = view.GetModel()->index(last);
            const int before = view.visualRect(bottom).top();
            // Lowering the value by 60 must move the row down by exactly 60, even if rows measured
            // above it change the bar's range and value. The 150 steps need 9000 pixels of chat
            // above the start; with less, the bar would stop at 0 and the check would fail.
            view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() - 60);
            QCOMPARE(view.visualRect(bottom).top(), before + 60);
        }
    }

    void copyWholeRowsEndWithNewlines()
    {
        MsgListView view;
        // Selecting all rows needs a mode that allows more than one. With whole rows selected,
        // CopyText ends every row with a newline, the last included, hence two newlines for two
        // rows.
        view.setSelectionMode(QAbstractItemView::MultiSelection);
        view.GetModel()->AddMessage(-1, Row(MsgText, 1, QStringLiteral("one")));
        view.GetModel()->AddMessage(-1, Row(MsgText, 2, QStringLiteral("two")));
        view.OnSelectAllItem();
        const QString text = view.CopyText();
        QCOMPARE(text.count(QLatin1Char('\n')), 2);
        QVERIFY(text.contains(QLatin1String("one")) && text.endsWith(QLatin1String("two\n")));
    }

private:
    // A chat of short, wrapping and several-line texts of two members with a date line every 30 rows.
    static void FillChat(MsgListModel* model, int count)
    {
        const QString words = QStringLiteral("the pallets leave the harbour at noon and arrive on friday ");
        for (int i = 0; i < count; ++i) {
            // The date goes in before message i, so that message stands at row i + i / 30 + 1:
            // message 0 at row 1, message 30 at row 32. For 400 messages this makes 14 date rows
            // and 414 rows in all.
            if (i % 30 == 0)
                model->AddMessage(-1, Row(RowDate, 0, QStringLiteral("2025 Dec %1").arg(1 + i / 30)));
            QString text;
            switch (i % 5) {
            case 0:
                text = QStringLiteral("ok");
                break;
            case 1:
                // Gives one to four copies of the sentence: i = 1 gives two, 6 gives three, 11
                // gives four and 16 gives one. Uneven heights matter here, as equal rows would
                // hide a wrong estimate.
                text = words.repeated(1 + i % 4);
                break;
            case 2:
                text = QStringLiteral("first\nsecond line\n\nfourth");
                break;
            case 3:
                text = QStringLiteral("\U0001F600 fine ").repeated(1 + i % 7);
                break;
            default:
                text = words.repeated(6);
                break;
            }
            // Numbers start at 1 because 0 is what rows without a message carry. The sender
            // follows i % 3 and the text i % 5, so the pairs repeat only after 15 messages.
            model->AddMessage(-1, Row(MsgText, quint64(i + 1), text, i % 3 == 0 ? Me : Colleague));
        }
    }

    // Finds the rows at the first and last pixel line of the viewport, halfway across. When the
    // chat ends above the lower edge there is no row there, and the model's last row is used. With
    // no row at the top it returns false and leaves -1 in first, so the result must be checked
    // before the numbers are used.
    static bool RowsInView(const MsgListView& view, int* first, int* last)
    {
        const int x = view.viewport()->width() / 2;
        const QModelIndex top = view.indexAt(QPoint(x, 0));
        const QModelIndex bottom = view.indexAt(QPoint(x, view.viewport()->height() - 1));
        *first = top.row();
        *last = bottom.isValid() ? bottom.row() : view.GetModel()->rowCount() - 1;
        return top.isValid();
    }
};

// The class is defined in this .cpp file only, so other code gets the test as a plain QObject
// through this function. The object has no parent, so deleting it is up to the caller.
QObject* NewMsgListTest()
{
    return new MsgListTest;
}

#include "tst_msglist.moc"
