/*
 * Checks the guide widget shown as a row of the feed list, and the balloon about new groups. The
 * text cases set the guide's public fields and read the built text straight back, while the height
 * case places the guide in a real list view as an index widget and lets view and guide settle on
 * one height. The balloon case goes through the stored user configuration, which it changes and
 * leaves changed. NewGuideTest hands the test object to its caller, which then owns it.
 */
#include "FeedListFixture.h"

#include "common/foundation/UserConfig.h"
#include "common/widgets/QSkinButton.h"
#include "feed/groups/BalloonFeedGroupGuide.h"
#include "feed/list/FeedListGuideItemWidget.h"
#include "feed/list/FeedListView.h"

#include <QPointer>
#include <QtTest>

// The guides of a member with little in the feed area: the guide row and the new-group balloon.
class TestGuides : public QObject
{
    Q_OBJECT
private slots:
    void guideText_data();
    void guideText();
    void guideRowTakesItsHeight();
    void balloonClosedForGood();
};

void TestGuides::guideText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("team");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("lines");
    // The columns are the guide's two inputs, the exact first line, and the number of lines after
    // splitting at line breaks.
    QTest::newRow("news feed") << 0 << qint64(0) << "Create a feed group," << 2;
    QTest::newRow("team without groups") << 0 << qint64(DemoTeam) << "You have created a Norvane Demo team." << 3;
    QTest::newRow("first post") << 1 << qint64(DemoTeam) << "Now you can create an feed." << 3;
    // An unhandled mode gives an empty text, and splitting an empty string still yields one empty
    // piece, so the expected count is 1 and not 0.
    QTest::newRow("unknown mode") << 5 << qint64(0) << "" << 1;
}

void TestGuides::guideText()
{
    QFETCH(int, mode);
    QFETCH(qint64, team);
    QFETCH(QString, firstLine);
    QFETCH(int, lines);
    FeedListGuideItemWidget guide(nullptr);
    guide.mode = mode;
    guide.team = team;
    const QStringList text = guide.BuildGuideText().split(QLatin1Char('\n'));
    QCOMPARE(text.first(), firstLine);
    QCOMPARE(text.size(), lines);
    // Mode 0 ends with a link in its last line; the other modes must have none there.
    QCOMPARE(text.last().contains(QStringLiteral("href=")), mode == 0);
}

// The list gives the guide row the guide's own height; the guide follows its text, but not by a few pixels.
void TestGuides::guideRowTakesItsHeight()
{
    QPointer<FeedListView> view = ShowList({SpecialRow(FeedRowKind::GuideRow)});
    auto* guide = new FeedListGuideItemWidget(view);
    guide->team = DemoTeam;
    // The view takes ownership of an index widget, so deleting the view at the end also deletes
    // the guide.
    view->setIndexWidget(view->GetModel()->index(0), guide);
    guide->show();
    view->doItemsLayout();
    QTRY_COMPARE(view->visualRect(view->GetModel()->index(0)).height(), guide->height());
    const int settled = guide->height();
    // Four pixels off is tolerated and stays, while 40 pixels off snaps back to the settled
    // height. Without that tolerance the list and the guide could keep resizing each other.
    guide->resize(guide->width(), settled + 4);
    QCOMPARE(guide->height(), settled + 4);
    guide->resize(guide->width(), settled + 40);
    QCOMPARE(guide->height(), settled);
    QVERIFY(SavePicture(view, QStringLiteral("feedlist-guide.png")));
    delete view;
}

void TestGuides::balloonClosedForGood()
{
    UserConfig* config = GetUserConfig();
    // Starting from false means that the true read at the end can come only from the click on the
    // close button.
    config->SetBalloonNewGroupFeed(false);
    QWidget area;
    area.resize(600, 400);
    auto* balloon = new BalloonFeedGroupGuide(&area);
    area.show();
    balloon->show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // QRect counts its right edge as left + width - 1, so a button flush with the corner of a 300
    // wide balloon has its top right at (299, 0).
    QCOMPARE(balloon->GetCloseButton()->geometry().topRight(), QPoint(balloon->width() - 1, 0));
    QVERIFY(SavePicture(balloon, QStringLiteral("feedlist-balloon.png")));
    QTest::mouseClick(balloon->GetCloseButton(), Qt::LeftButton);
    QVERIFY(balloon->isHidden());
    QVERIFY(config->GetBalloonNewGroupFeed());
}

QObject* NewGuideTest()
{
    return new TestGuides;
}

#include "tst_guides.moc"
