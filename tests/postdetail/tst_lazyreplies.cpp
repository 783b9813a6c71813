#include "PostDetailTests.h"

#include "common/widgets/ContentsBrowser.h"
#include "feed/detail/DetailReplyItemWidget.h"
#include "feed/detail/DetailReplyList.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

constexpr int Replies = 300;
constexpr int BodyHeight = 350; // the post above the replies
constexpr int ViewHeight = 600;

// Short, wrapping, several-paragraph, emoji and mention texts, and one text many rows share; or
// rows of emoji pictures, taller than their text is estimated to be.
QString ReplyText(int i, bool pictures)
{
    if (pictures)
        return QStringLiteral("\U0001F389\U0001F600 ").repeated(10 + i % 30);
    switch (i % 6) {
    case 0:
        return QStringLiteral("Short %1").arg(i);
    case 1:
        return QStringLiteral("A longer reply that wraps over a few lines at the usual widths. ").repeated(i % 4 + 1);
    case 2:
        return QStringLiteral("First paragraph %1\nSecond\n\nFourth after an empty one").arg(i);
    case 3:
        return QStringLiteral("Thanks @{1002,Mina Park} \U0001F389 see #{3101} and https://example.test/%1").arg(i);
    case 4:
        return QStringLiteral("The same words in many rows");
    default:
        return QStringLiteral("word ").repeated(30 + i % 50);
    }
}

QVector<reply_info> MixedReplies(bool pictures = false)
{
    QVector<reply_info> replies;
    for (int i = 0; i < Replies; ++i) {
        reply_info reply;
        reply.reply = quint64(60000 + i);
        reply.user = i % 2 ? Colleague : DemoUser;
        reply.removable = reply.user == DemoUser;
        reply.content = ReplyText(i, pictures);
        reply.tagusers = QStringLiteral("1002");
        reply.created = 1766269020;
        replies.append(reply);
    }
    return replies;
}

// The list as the post view holds it: under the post's body in a scroll area, sized to its whole
// content, the content ending where the list ends.
class ListInScrollArea
{
public:
    ListInScrollArea(QVector<reply_info>& replies, int width)
    {
        area_.setWidgetResizable(true);
        area_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* base = new QWidget;
        list = new DetailReplyList(base);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFrameShape(QFrame::NoFrame);
        list->SetOuterView(&area_);
        area_.setWidget(base);
        QObject::connect(list, &DetailReplyList::sig_ContentHeightChanged, list, [this] { FitContent(); });
        area_.resize(width, ViewHeight);
        area_.show();
        list->teamIndex_ = DemoTeam;
        list->setUpdatesEnabled(false);
        for (int i = replies.size() - 1; i >= 0; --i)
            list->AddReply(&replies[i], i == 0);
        list->setUpdatesEnabled(true);
        Layout();
    }

    // What the post view's layout does with the list.
    void Layout()
    {
        list->move(0, BodyHeight);
        list->resize(area_.viewport()->width(), list->height());
        list->doItemsLayout();
        list->resize(area_.viewport()->width(), list->ContentHeight());
        list->doItemsLayout();
        list->MakeRowsNearView();
        FitContent();
    }

    void Resize(int width)
    {
        area_.resize(width, ViewHeight);
        Layout();
    }

    void MakeEveryRow()
    {
        for (int row = 0; row < list->count(); ++row)
            QVERIFY(list->Row(row));
        Layout();
    }

    QScrollBar* Bar() { return area_.verticalScrollBar(); }
    int ViewY(int row) const
    {
        return list->viewport()->mapTo(area_.viewport(), list->visualRect(list->model()->index(row, 0)).topLeft()).y();
    }
    int ViewHeightNow() const { return area_.viewport()->height(); }
    QVector<int> RowsInView() const
    {
        QVector<int> rows;
        for (int row = 0; row < list->count(); ++row) {
            const int top = ViewY(row);
            if (top < ViewHeightNow() && top + list->sizeHintForRow(row) > 0)
                rows.append(row);
        }
        return rows;
    }
    int ContentYOf(int row) const { return BodyHeight + list->visualRect(list->model()->index(row, 0)).top(); }

    DetailReplyList* list = nullptr;

private:
    void FitContent()
    {
        QWidget* base = area_.widget();
        const int bottom = list->geometry().bottom() + 1;
        base->setMinimumHeight(bottom);
        base->resize(base->width(), bottom);
    }

    QScrollArea area_;
};

QString ShownText(DetailReplyItemWidget* row)
{
    return row->Browser()->document()->toPlainText();
}

} // namespace

// Rows made only near the view: what is shown must be what a list with every row made shows.
class TestLazyReplies : public QObject
{
    Q_OBJECT
private slots:
    void rowsInViewMatchEveryRowMade_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("finalWidth");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("top") << "top" << 520 << 520 << false;
        QTest::newRow("end") << "end" << 520 << 520 << false;
        QTest::newRow("middle") << "middle" << 520 << 520 << false;
        QTest::newRow("page downs") << "pages" << 520 << 520 << false;
        QTest::newRow("end after narrowing") << "end" << 520 << 380 << false;
        QTest::newRow("middle after widening") << "middle" << 380 << 640 << false;
        QTest::newRow("far row to the top") << "far" << 520 << 520 << false;
        QTest::newRow("far row after narrowing") << "far" << 640 << 420 << false;
        QTest::newRow("end, then up") << "up" << 520 << 520 << false;
        QTest::newRow("end, rows taller than estimated") << "end" << 520 << 520 << true;
        QTest::newRow("middle, rows taller than estimated") << "middle" << 520 << 520 << true;
    }
    void rowsInViewMatchEveryRowMade()
    {
        QFETCH(QString, move);
        QFETCH(int, width);
        QFETCH(int, finalWidth);
        QFETCH(bool, pictures);
        QVector<reply_info> replies = MixedReplies(pictures);
        ListInScrollArea lazy(replies, width);
        if (width != finalWidth)
            lazy.Resize(finalWidth);
        const int far = 2 * Replies / 3;
        QScrollBar* bar = lazy.Bar();
        if (move == "end" || move == "up") {
            bar->setValue(bar->maximum());
        } else if (move == "middle") {
            bar->setValue(bar->maximum() / 2);
        } else if (move == "pages") {
            for (int step = 0; step < 25; ++step)
                bar->setValue(bar->value() + bar->pageStep());
        } else if (move == "far") {
            bar->setValue(bar->value() + lazy.ViewY(far));
        }
        if (move == "up") {
            for (int step = 0; step < 40; ++step)
                bar->setValue(bar->value() - 45);
        }
        // Nothing is left for later: what the view shows now is final.
        QCoreApplication::sendPostedEvents();

        ListInScrollArea every(replies, finalWidth);
        every.MakeEveryRow();
        QCOMPARE(lazy.list->count(), every.list->count());
        for (int row = 0; row < lazy.list->count(); ++row)
            QCOMPARE(lazy.list->ReplyAt(row)->reply, every.list->ReplyAt(row)->reply);

        const QVector<int> inView = lazy.RowsInView();
        QVERIFY(!inView.isEmpty());
        const int first = inView.first();
        for (int row : inView) {
            DetailReplyItemWidget* widget = lazy.list->RowIfMade(row);
            QVERIFY2(widget, qPrintable(QStringLiteral("row %1 in view is not made").arg(row)));
            QCOMPARE(ShownText(widget), ShownText(every.list->RowIfMade(row)));
            QCOMPARE(lazy.list->sizeHintForRow(row), every.list->sizeHintForRow(row));
            QCOMPARE(widget->geometry().top(), lazy.list->visualRect(lazy.list->model()->index(row, 0)).top());
            QCOMPARE(lazy.ViewY(row) - lazy.ViewY(first), every.ViewY(row) - every.ViewY(first));
        }
        if (move == "end") {
            const int last = lazy.list->count() - 1;
            QCOMPARE(lazy.ViewY(last) + lazy.list->sizeHintForRow(last), lazy.ViewHeightNow());
        } else if (move == "far") {
            QCOMPARE(lazy.ViewY(far), 0);
        } else if (move == "top") {
            QCOMPARE(lazy.ViewY(0), BodyHeight);
        }
        // Rows far from where the view has been stay placeholders.
        int made = 0;
        for (int row = 0; row < lazy.list->count(); ++row)
            made += lazy.list->RowIfMade(row) != nullptr;
        QVERIFY2(made < (move == "pages" || move == "up" ? Replies / 2 : Replies / 4),
                 qPrintable(QString::number(made)));
    }

    // A jump into rows never made: the row it lands on stays where it landed while the rows around
    // it get their real heights.
    void jumpKeepsTheRowItLandedOn_data()
    {
        QTest::addColumn<double>("at");
        QTest::newRow("a third") << 0.33;
        QTest::newRow("the middle") << 0.5;
        QTest::newRow("near the end") << 0.9;
    }
    void jumpKeepsTheRowItLandedOn()
    {
        QFETCH(double, at);
        QVector<reply_info> replies = MixedReplies();
        ListInScrollArea lazy(replies, 520);
        QScrollBar* bar = lazy.Bar();
        const int target = int(bar->maximum() * at);
        const QModelIndex landed = lazy.list->indexAt(QPoint(1, target - BodyHeight));
        QVERIFY(landed.isValid());
        QVERIFY(!lazy.list->RowIfMade(landed.row()));
        const int offset = lazy.ContentYOf(landed.row()) - target;
        bar->setValue(target);
        QVERIFY(lazy.list->RowIfMade(landed.row()));
        QCOMPARE(lazy.ViewY(landed.row()), offset);
        // Then scrolling on moves what is on screen by the scroll alone, rows of a text measured
        // elsewhere taking their height above the view included.
        for (int step = 0; step < 60 && bar->value() < bar->maximum(); ++step) {
            const int top = lazy.RowsInView().first();
            const int before = lazy.ViewY(top);
            bar->setValue(bar->value() + 37);
            // Heights corrected meanwhile move the bar, not what is on screen.
            if (bar->value() < bar->maximum())
                QCOMPARE(lazy.ViewY(top), before - 37);
        }
    }

    // A row asked for far from the view is made with its own text and height, and a find reaches
    // rows not yet made.
    void farRowOnDemand()
    {
        QVector<reply_info> replies = MixedReplies();
        replies[7].content = QStringLiteral("the needle is here");
        ListInScrollArea lazy(replies, 520);
        const int row = Replies - 1 - 7; // the list shows the last reply at the top
        QVERIFY(!lazy.list->RowIfMade(row));
        int found = 0;
        const QRect match = lazy.list->FindNext(QStringLiteral("NEEDLE"), found);
        QCOMPARE(found, row);
        QVERIFY(!match.isNull());
        DetailReplyItemWidget* widget = lazy.list->RowIfMade(row);
        QVERIFY(widget);
        QCOMPARE(ShownText(widget), QStringLiteral("the needle is here"));
        QCOMPARE(lazy.list->sizeHintForRow(row), widget->HeightForWidth(lazy.list->viewport()->width()));
        // Only that row was made for the find: rows between it and the view were passed by.
        QVERIFY(!lazy.list->RowIfMade(row - 1));
        QVERIFY(!lazy.list->RowIfMade(row + 1));
        lazy.list->RestoreFindFormats();
        QVERIFY(lazy.list->FindNext(QStringLiteral("needle"), found).isNull());
        QCOMPARE(found, -1);
    }
};

QObject* NewLazyRepliesTest()
{
    return new TestLazyReplies;
}

#include "tst_lazyreplies.moc"
