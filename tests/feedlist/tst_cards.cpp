/*
 * Drives a shown FeedListView with simulated mouse input and checks what comes out: signals, row
 * geometry, pixels and the requests that reached the loopback service. Points to click are not
 * fixed numbers but are taken from the delegate's own layout at the moment of use. Record turns
 * the view's signals into short strings, which the data-driven tests compare with an expected
 * string. A test puts its list in view_, and cleanup deletes it. PixPool is one instance for the
 * whole process, so cards with images get new image ids each time.
 */
#include "FeedListFixture.h"

#include "common/foundation/UserConfig.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/TextMeasure.h"
#include "feed/list/FeedListItemDelegate.h"
#include "feed/list/FeedListView.h"
#include "settings/AlertSettingCache.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>
#include <QUuid>
#include <QtTest>

#include <functional>

namespace {

// A post with every element: mentions, a tag, a link, three images, files, likes and the push mark.
Feed FullCard(quint64 post)
{
    // The body holds tokens, @{index,name} for a mention and #{post} for a hash tag. The tests
    // look for the displayed form instead, such as "Arun" or "#3001", in the row's document.
    Feed feed = PostOf(post, QStringLiteral("Posters by @{1003,Arun Rao} and @{1004,Lena Vogt}, background in "
                                            "#{3001}; checklist at https://example.test/launch"));
    feed.tagusers = QStringLiteral("1003");
    // Only 1003 is listed as tagged, although the text mentions 1004 too. That difference gives
    // the two mentions different kinds: clickOnCard expects tag:10/1/1003 for Arun and
    // tag:10/2/1004 for Lena.
    feed.tagUserIndexes = {1003};
    feed.shortened = 1;
    feed.push = true;
    feed.likecount = 4;
    feed.replycount = 2;
    feed.liked = true;
    // A new id per card keeps thumbnails cached by an earlier test from answering for this one;
    // otherwise picturesFetchedOnce could find its picture in the pool and see no request at all.
    const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces);
    for (int i = 0; i < 3; ++i)
        feed.files.append(ImageFile(QStringLiteral("%1-%2").arg(run).arg(i)));
    file_info doc;
    doc.id = QStringLiteral("doc");
    doc.type = 1;
    feed.files.append(doc);
    // The counts agree with the list: three images and one document make 4 files, of which 3 are
    // media.
    feed.filecount = 4;
    feed.mediacount = 3;
    return feed;
}

// Every signal of the view as "name" or "name:argument", in the order they came.
QStringList* Record(FeedListView* view)
{
    // The list lives exactly as long as the view, whose destroyed signal frees it. Callers must
    // neither delete it nor read it after the view is gone.
    auto* seen = new QStringList;
    QObject::connect(view, &QObject::destroyed, [seen] { delete seen; });
    // The flag prints as 1 or 0, so "feed:1" is a click that reports the bottom, as the reply
    // button does, and "feed:0" is any other opening of the post.
    QObject::connect(view, &FeedListView::sig_feed_clicked,
                     [seen](const QModelIndex&, bool bottom) { seen->append(QStringLiteral("feed:%1").arg(bottom)); });
    QObject::connect(view, &FeedListView::sig_UserProfileClicked, [seen] { seen->append(QStringLiteral("profile")); });
    QObject::connect(view, &FeedListView::sig_FeedGroupClicked, [seen] { seen->append(QStringLiteral("group")); });
    QObject::connect(view, &FeedListView::sig_LikeIconClicked, [seen] { seen->append(QStringLiteral("like")); });
    QObject::connect(view, &FeedListView::sig_WatchIconClicked, [seen] { seen->append(QStringLiteral("watch")); });
    QObject::connect(view, &FeedListView::sig_FeedNumberClicked, [seen] { seen->append(QStringLiteral("number")); });
    // Team, kind and target are joined by slashes: a click on #3001 in a post of team 10 gives
    // "tag:10/3/3001".
    QObject::connect(view, &FeedListView::sig_TagClicked, [seen](qulonglong team, const TagRange& tag) {
        seen->append(QStringLiteral("tag:%1/%2/%3").arg(team).arg(tag.kind).arg(tag.target));
    });
    QObject::connect(view, &FeedListView::sig_WebLinkURLClicked,
                     [seen](const QString& url) { seen->append(QStringLiteral("link:") + url); });
    QObject::connect(view, &FeedListView::sig_GroupMemberClicked, [seen] { seen->append(QStringLiteral("members")); });
    QObject::connect(view, &FeedListView::sig_GroupFilesClicked, [seen] { seen->append(QStringLiteral("files")); });
    QObject::connect(view, &FeedListView::sig_GroupConfigClicked, [seen] { seen->append(QStringLiteral("settings")); });
    QObject::connect(view, &FeedListView::sig_GroupFavoriteClicked, [seen] { seen->append(QStringLiteral("star")); });
    return seen;
}

// Works in viewport coordinates, because visualRect does, so the result can be clicked directly.
// It reflects the present width and scroll position and has to be fetched again after a resize.
FeedCardLayout LayoutOf(FeedListView* view, int row)
{
    const QModelIndex index = view->GetModel()->index(row);
    FeedListItemDelegate* painter = view->GetDelegate();
    return painter->LayoutCard(painter->CardRect(view->visualRect(index), index), index);
}

// The centre of the first laid-out line of the characters of the row's text that equal text.
QPoint TextPoint(FeedListView* view, int row, const QString& text)
{
    QTextDocument* document = view->GetModel()->GetDocument(view->GetModel()->index(row));
    // Finds the first occurrence only, so the text asked for should be unique in the row and has
    // to be in it.
    const int at = document->toPlainText().indexOf(text);
    QVector<QRect> rects;
    MeasureDocumentChars(document, at, at + text.size(), &rects);
    // The measured rectangles are relative to the document, hence the shift by the body's corner.
    // Only the first is used, since text that wraps gives one per line and the centre of their
    // union could lie outside the text.
    return rects.value(0).center() + LayoutOf(view, row).body.topLeft();
}

void MoveOver(FeedListView* view, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the move before it returns and leaves the real cursor where it is. With
    // no button pressed the view sees plain hovering.
    QApplication::sendEvent(view->viewport(), &move);
}

using PointOf = std::function<QPoint(FeedListView*)>;

// Takes a pointer to a member of the layout and returns a function, because the data tables are
// filled before the list exists. The rectangle is looked up in row 0 only when the test calls the
// function with its view.
PointOf Element(QRect FeedCardLayout::*element)
{
    return [element](FeedListView* view) { return (LayoutOf(view, 0).*element).center(); };
}

} // namespace

// Lets a std::function be a test data column and be read back with QFETCH. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PointOf)

// The painted rows: what a click at each part of a card says, the image strip, hidden rows, the
// pictures fetched for the rows in view and the summary tooltip of a hashed post.
class TestCards : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickOnCard_data();
    void clickOnCard();
    void doubleClickOpens();
    void headerButtons_data();
    void headerButtons();
    void imageTiles_data();
    void imageTiles();
    void hiddenOnNews_data();
    void hiddenOnNews();
    void picturesFetchedOnce();
    void summaryAskedOnce();
    void deletedSummaryIsKept();
    void resizeKeepsCachedHeights();
    void cardFilledToItsBottom();
    void pictures();

private:
    // Becomes null when the view is destroyed, so a test may delete its list early, as pictures
    // does, without a second delete in cleanup.
    QPointer<FeedListView> view_;
};

void TestCards::init()
{
    Service().reset();
}

void TestCards::cleanup()
{
    // QtTest calls cleanup after a failed test as well, so a list left on screen does not reach
    // the next one.
    delete view_;
}

void TestCards::clickOnCard_data()
{
    QTest::addColumn<PointOf>("point");
    QTest::addColumn<QString>("signal");
    QTest::newRow("picture") << Element(&FeedCardLayout::profile) << "profile";
    QTest::newRow("name") << Element(&FeedCardLayout::name) << "profile";
    QTest::newRow("group") << Element(&FeedCardLayout::groupName) << "group";
    QTest::newRow("like") << Element(&FeedCardLayout::like) << "like";
    QTest::newRow("number") << Element(&FeedCardLayout::postNumber) << "number";
    QTest::newRow("reply") << Element(&FeedCardLayout::reply) << "feed:1";
    QTest::newRow("more") << Element(&FeedCardLayout::moreLink) << "feed:0";
    QTest::newRow("files") << Element(&FeedCardLayout::fileLine) << "feed:0";
    QTest::newRow("watch") << Element(&FeedCardLayout::watchIcon) << "watch";
    QTest::newRow("pushed mark") << Element(&FeedCardLayout::alarmIcon) << "";
    QTest::newRow("image") << PointOf([](FeedListView* v) {
        return LayoutOf(v, 0).imageStrip.topLeft() + QPoint(20, 20);
    }) << "";
    QTest::newRow("joined mention") << PointOf([](FeedListView* v) { return TextPoint(v, 0, QStringLiteral("Arun")); })
                                    << "tag:10/1/1003";
    QTest::newRow("other mention") << PointOf([](FeedListView* v) { return TextPoint(v, 0, QStringLiteral("Lena")); })
                                   << "tag:10/2/1004";
    QTest::newRow("hash tag") << PointOf([](FeedListView* v) { return TextPoint(v, 0, QStringLiteral("#3001")); })
                              << "tag:10/3/3001";
    QTest::newRow("link") << PointOf([](FeedListView* v) { return TextPoint(v, 0, QStringLiteral("example.test")); })
                          << "link:https://example.test/launch";
    QTest::newRow("plain text") << PointOf([](FeedListView* v) { return TextPoint(v, 0, QStringLiteral("Posters")); })
                                << "";
}

void TestCards::clickOnCard()
{
    QFETCH(PointOf, point);
    QFETCH(QString, signal);
    // The full card is row 0, where the point functions look; the plain post below it gives the
    // list a second row.
    view_ = ShowList({FullCard(901), PostOf(900)});
    QStringList* seen = Record(view_);
    const QPoint at = point(view_);
    // Checks the point first: if it fell outside the row, a missing signal would say nothing about
    // the element.
    QVERIFY(view_->indexAt(at).row() == 0);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Compares the whole recording, so an additional signal fails too: "profile,feed:0" is not
    // "profile".
    QCOMPARE(seen->join(QLatin1Char(',')), signal);
    // Whatever the click does, the hand shows exactly over the parts that answer one.
    QCOMPARE(view_->IsClickable(view_->indexAt(at), at), !signal.isEmpty());
}

void TestCards::doubleClickOpens()
{
    view_ = ShowList({FullCard(901)});
    QStringList* seen = Record(view_);
    // The same spot as the "image" row of clickOnCard, inside the first tile, where a single click
    // sends nothing. An opening seen here therefore comes from the double click.
    const QPoint blank = LayoutOf(view_, 0).imageStrip.topLeft() + QPoint(20, 20);
    // As a person does it: the first click, then the second that makes it a double click.
    QTest::mousePress(view_->viewport(), Qt::LeftButton, Qt::NoModifier, blank);
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, blank);
    QVERIFY(seen->contains(QStringLiteral("feed:0")));
    // Forgets the left button's signals, so that the last check judges the right button alone.
    seen->clear();
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, Qt::NoModifier, blank);
    QTest::mousePress(view_->viewport(), Qt::RightButton, Qt::NoModifier, blank);
    QTest::mouseDClick(view_->viewport(), Qt::RightButton, Qt::NoModifier, blank);
    QVERIFY(!seen->contains(QStringLiteral("feed:0")));
}

using ButtonRect = QRect (FeedListItemDelegate::*)(const QRect&, const QModelIndex&) const;
// Indexed by the buttonAt column of headerButtons_data: 0 to 3 are the group header's buttons and
// 4 is the team invitation. A change of order here has to be made there as well.
const ButtonRect kButtons[] = {
    &FeedListItemDelegate::GroupMembersButtonRect, &FeedListItemDelegate::GroupFilesButtonRect,
    &FeedListItemDelegate::GroupSettingsButtonRect, &FeedListItemDelegate::GroupFavoriteButtonRect,
    &FeedListItemDelegate::TeamInviteButtonRect};

void TestCards::headerButtons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttonAt"); // in kButtons
    QTest::addColumn<QString>("signal");
    const int group = int(FeedRowKind::GroupHeader);
    QTest::newRow("members") << group << 0 << "members";
    QTest::newRow("files") << group << 1 << "files";
    QTest::newRow("settings") << group << 2 << "settings";
    QTest::newRow("favourite") << group << 3 << "star";
    // Without the right to invite the team header has no button.
    QTest::newRow("no invite") << int(FeedRowKind::TeamHeader) << 4 << "";
}

void TestCards::headerButtons()
{
    QFETCH(int, kind);
    QFETCH(int, buttonAt);
    QFETCH(QString, signal);
    const ButtonRect button = kButtons[buttonAt];
    view_ = ShowList({SpecialRow(FeedRowKind(kind)), PostOf(900)});
    QStringList* seen = Record(view_);
    const QModelIndex header = view_->GetModel()->index(0);
    const QRect rect = (view_->GetDelegate()->*button)(view_->visualRect(header), header);
    // An invalid rectangle is how the delegate says that a button is absent, and that must
    // coincide with expecting no signal.
    QCOMPARE(rect.isValid(), !signal.isEmpty());
    // Without a button the click still happens, 25 pixels in and down from the header's top right
    // corner, to show that the area stays silent.
    const QPoint at = rect.isValid() ? rect.center() : view_->visualRect(header).topRight() + QPoint(-25, 25);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(seen->join(QLatin1Char(',')), signal);
}

void TestCards::imageTiles_data()
{
    QTest::addColumn<int>("tilesWide");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("mediacount");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("counter");
    // In these rows the last tile is kept for the counter: shown is the smaller of the listed
    // images and tilesWide - 1, and counter is mediacount - shown. Five images in four tiles give
    // 3 pictures and a counter of 2. Two in four tiles leave nothing to count, while one image in
    // one tile shows no picture and a counter of 1.
    QTest::newRow("five in four tiles") << 4 << 5 << 5 << 3 << 2;
    QTest::newRow("two in two tiles") << 2 << 2 << 2 << 1 << 1;
    QTest::newRow("two in four tiles") << 4 << 2 << 2 << 2 << 0;
    QTest::newRow("fewer listed than sent") << 4 << 3 << 8 << 3 << 5;
    QTest::newRow("one in one tile") << 1 << 1 << 1 << 0 << 1;
}

void TestCards::imageTiles()
{
    QFETCH(int, tilesWide);
    QFETCH(int, files);
    QFETCH(int, mediacount);
    QFETCH(int, shown);
    QFETCH(int, counter);
    const int side = ScaleByDpi(80);
    // Tiles are 3 pixels apart with no gap after the last. With a side of 80, four tiles take 4 *
    // 83 - 3 = 329 pixels.
    const QRect strip(10, 10, tilesWide * (side + 3) - 3, side);
    Feed feed = PostOf(1);
    file_info normal;
    normal.type = 1;
    feed.files.append(normal); // not media: skipped
    for (int i = 0; i < files; ++i)
        feed.files.append(ImageFile(QString::number(i)));
    // Set apart from the list, since a post may report more media than it lists: 3 listed of 8
    // sent must count the 5 that are not shown.
    feed.mediacount = mediacount;
    // An empty list is enough here; it only supplies the delegate, which gets the strip and the
    // post directly.
    view_ = ShowList({});
    const FeedImageTiles tiles = view_->GetDelegate()->LayoutImageTiles(strip, feed);
    QCOMPARE(tiles.tiles.size(), shown);
    QCOMPARE(tiles.counter, counter);
    if (counter > 0) {
        QVERIFY(strip.contains(tiles.counterTile));
        // The counter follows directly after the last picture. With a side of 80 and three shown,
        // it starts at 10 + 3 * 83 = 259.
        QCOMPARE(tiles.counterTile.left(), strip.left() + shown * (side + 3));
    }
    for (const auto& tile : tiles.tiles)
        QVERIFY(strip.contains(tile.first));
}

void TestCards::hiddenOnNews_data()
{
    QTest::addColumn<bool>("news");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("alertfeed");
    QTest::addColumn<bool>("watch");
    QTest::addColumn<bool>("hidden");
    // The one combination that hides a post: the news page, the setting on, the group's alerts off
    // and the post not watched. Each row below changes exactly one of these four, and that alone
    // must bring the post back.
    QTest::newRow("muted group on the news") << true << true << false << false << true;
    QTest::newRow("watched post stays") << true << true << false << true << false;
    QTest::newRow("alerts on") << true << true << true << false << false;
    QTest::newRow("setting off") << true << false << false << false << false;
    QTest::newRow("another page") << false << true << false << false << false;
}

void TestCards::hiddenOnNews()
{
    QFETCH(bool, news);
    QFETCH(bool, setting);
    QFETCH(bool, alertfeed);
    QFETCH(bool, watch);
    QFETCH(bool, hidden);
    GetUserConfig()->SetHideNoNotiGroupsOnNewsFeed(setting);
    FeedGroupAlert alert;
    alert.feedgroup = 600;
    alert.alertfeed = alertfeed;
    AlertSettingCache::GetInstance()->SetFeedGroupAlert(600, alert);
    Feed muted = PostOf(901);
    muted.feedgroup = 600;
    muted.watch = watch;
    // The muted post stands between two posts of group 500, so a saved picture shows whether its
    // neighbours close up around it.
    view_ = ShowList({PostOf(902), muted, PostOf(900)});
    view_->SetNewsFlag(news);
    // Lays out again because the news flag is set after ShowList has already measured the rows.
    view_->doItemsLayout();
    const QModelIndex index = view_->GetModel()->index(1);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, view_->viewport()->width(), 10);
    // Hidden means a height of zero, not removal: the post keeps its index 1 in the model. The
    // delegate is asked directly, at the viewport's real width.
    QCOMPARE(view_->GetDelegate()->sizeHint(option, index).height() == 0, hidden);
    if (hidden && setting && news)
        QVERIFY(SavePicture(view_, QStringLiteral("feedlist-hidden-row.png")));
    GetUserConfig()->SetHideNoNotiGroupsOnNewsFeed(false);
}

// The rows in view get their authors' pictures and their thumbnails, each asked for once.
void TestCards::picturesFetchedOnce()
{
    Feed card = FullCard(901);
    view_ = ShowList({card});
    // Two restarts in a row, and a third while the thumbnail is still on its way, must together
    // lead to a single request for it.
    view_->RestartScrollTimer();
    view_->RestartScrollTimer();
    const QString key = FeedListModel::ThumbnailKey(card.files.first());
    QTRY_VERIFY_WITH_TIMEOUT(view_->GetModel()->IsThumbnailInFlight(key), kWaitMs);
    view_->RestartScrollTimer();
    QTRY_VERIFY_WITH_TIMEOUT(PixPool::GetInstance()->IsCached(key), kWaitMs);
    const QString thumbPath = card.files.first().thumbnail.path;
    QCOMPARE(Service().requests(thumbPath.toUtf8()).size(), 1);
    // The author of a PostOf post is member 1002. The key also includes the picture size, so it
    // has to be the size the list asks for.
    const QString profile =
        PixPool::GetInstance()->GetProfileThumbKey(DemoTeam, 1002, FeedListModel::ProfilePictureSize);
    QTRY_VERIFY_WITH_TIMEOUT(PixPool::GetInstance()->IsCached(profile), kWaitMs);
    // Once they are in the pool, another stop asks for nothing.
    const int before = Service().service.requests().size();
    view_->RestartScrollTimer();
    // The spy may be attached after the restart, since a timer fires only from the event loop,
    // which next runs inside wait(). The signal marks that the stop was handled, so the unchanged
    // count is not just read too early.
    QSignalSpy visible(view_.data(), &FeedListView::sig_ScrollVisibleIndex);
    QVERIFY(visible.wait(kWaitMs));
    QCOMPARE(Service().service.requests().size(), before);
}

void TestCards::summaryAskedOnce()
{
    view_ = ShowList({PostOf(901, QStringLiteral("About #{3002} today"))});
    const QPoint tag = TextPoint(view_, 0, QStringLiteral("#3002"));
    MoveOver(view_, tag);
    // One pixel further on the same tag, before the first answer can be handled, as no event loop
    // runs between the two moves. This must not ask again, and neither must the move after the
    // tooltip has appeared: three moves, one request.
    MoveOver(view_, tag + QPoint(1, 0));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::text().startsWith(QStringLiteral("#3002 Arun Rao(Sales) : ")), kWaitMs);
    MoveOver(view_, tag);
    QCOMPARE(Service().requests("/feed/summary/3002").size(), 1);
}

void TestCards::deletedSummaryIsKept()
{
    view_ = ShowList({PostOf(901, QStringLiteral("Gone: #{777777}"))});
    const QPoint tag = TextPoint(view_, 0, QStringLiteral("#777777"));
    MoveOver(view_, tag);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("the post was deleted."), kWaitMs);
    // Takes the first tooltip away, so the second move is a new hover. The count of 1 shows that
    // the answer for a deleted post is remembered like any other.
    QToolTip::hideText();
    MoveOver(view_, tag);
    QCOMPARE(Service().requests("/feed/summary/777777").size(), 1);
}

// A width laid out once is not laid out again when the list comes back to it.
void TestCards::resizeKeepsCachedHeights()
{
    view_ = ShowList({FullCard(901), PostOf(900)});
    const int wide = view_->visualRect(view_->GetModel()->index(0)).height();
    view_->resize(420, 700);
    // The narrower list makes the card taller. QTRY_VERIFY keeps the event loop running until the
    // new layout is in place.
    QTRY_VERIFY(view_->visualRect(view_->GetModel()->index(0)).height() > wide);
    FeedListModel::Row* row = view_->GetModel()->GetRow(view_->GetModel()->index(0));
    // One height per width laid out, the first and the narrower one. Coming back to the first must
    // leave the size at 2 and restore the old height.
    QCOMPARE(row->rowHeightByWidth.size(), 2);
    view_->resize(640, 700);
    QTRY_COMPARE(view_->visualRect(view_->GetModel()->index(0)).height(), wide);
    QCOMPARE(row->rowHeightByWidth.size(), 2);
}

// The card's white reaches its last pixel row; the list's grey shows only between the cards.
void TestCards::cardFilledToItsBottom()
{
    view_ = ShowList({FullCard(901), PostOf(900)});
    // The grab covers the viewport only, so at a pixel ratio of 1 its pixels have the same
    // coordinates as LayoutOf's rectangles.
    const QImage image = view_->viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect card = LayoutOf(view_, row).card;
        // The layout must hand back the card rectangle unchanged, or the pixels below would be
        // sampled at the wrong edge.
        QCOMPARE(card, view_->GetDelegate()->CardRect(view_->visualRect(view_->GetModel()->index(row)),
                                                      view_->GetModel()->index(row)));
        // QRect::bottom() is the last row inside the rectangle, so bottom - 2 lies in the card and
        // bottom + 2 already in the gap below it. The 2 pixels from the left keep the sample off
        // the side edge.
        QCOMPARE(image.pixelColor(card.left() + 2, card.bottom() - 2), QColor(Qt::white));
        QCOMPARE(image.pixelColor(card.left() + 2, card.bottom() + 2), QColor(240, 240, 240));
    }
}

void TestCards::pictures()
{
    Feed card = FullCard(3155);
    view_ = ShowList({card, PostOf(900)}, 700, 520);
    view_->RestartScrollTimer();
    // Waits for the last of the three images; the fourth file is the document, which has no
    // thumbnail.
    QTRY_VERIFY_WITH_TIMEOUT(PixPool::GetInstance()->IsCached(FeedListModel::ThumbnailKey(card.files.at(2))), kWaitMs);
    QVERIFY(SavePicture(view_, QStringLiteral("feedlist-full-card.png")));
    // Assigning to view_ would not delete the old list, and cleanup sees only the last one
    // assigned.
    delete view_;

    Feed member = SpecialRow(FeedRowKind::MemberHeader);
    view_ = ShowList({member, SpecialRow(FeedRowKind::GroupHeader), SpecialRow(FeedRowKind::TeamHeader)}, 700, 640);
    FeedListModel::GroupInfo group;
    group.info.team = DemoTeam;
    group.info.groupname = QStringLiteral("Announcements");
    group.info.star = true;
    group.usercount = 4;
    // SpecialRow sets no group name, so the name, star and member count for the header are given
    // to the model separately, after the rows are in.
    view_->GetModel()->SetGroupInfo(group);
    view_->viewport()->update();
    QVERIFY(SavePicture(view_, QStringLiteral("feedlist-headers.png")));
}

// The caller owns the result; main puts it in a unique_ptr.
QObject* NewCardTest()
{
    return new TestCards;
}

#include "tst_cards.moc"
