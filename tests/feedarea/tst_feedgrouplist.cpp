/*
 * Checks the feed-group navigation list by sending mouse clicks to a shown widget and by reading
 * pixels from a grab of its viewport. NewList builds the same seven rows for each test, and the
 * tests address them by row number, so a change to their order or count shifts the expected
 * numbers throughout. Click points come from PointIn, which asks the list's own delegate where the
 * star, the arrow and the edit mark lie. Results are read from the widget's signals, the rows'
 * expanded flags and their hidden state. Each test waits until the window is exposed before it
 * uses row rectangles.
 */
#include "feed/groups/FeedGroupListWidget.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

feedgroups_info Group(quint64 team, quint64 feedGroup, const QString& name, bool star = false)
{
    feedgroups_info info;
    info.team = team;
    info.feedgroup = feedGroup;
    info.groupname = name;
    info.star = star;
    return info;
}

feedgroups_info TeamHeader(quint64 team, const QString& name)
{
    feedgroups_info info;
    info.team = team;
    info.groupname = name;
    return info;
}

// Favourites header, one favourite, team 1 with two groups, team 2 without any.
std::unique_ptr<FeedGroupListWidget> NewList()
{
    // The rows end up as 0 favourites header, 1 alpha as favourite, 2 Team one, 3 alpha, 4 beta, 5
    // Team two, 6 the placeholder row of Team two. Group 11 is in the list twice, as rows 1 and 3,
    // so a test can check both places for the same group.
    auto list = std::make_unique<FeedGroupListWidget>();
    list->AddRow(new FeedGroupListItem(FeedGroupRowKind::FavoritesHeaderRow, 0, TeamHeader(0, "Favorites")), false);
    list->AddRow(new FeedGroupListItem(FeedGroupRowKind::FavoriteRow, 1, Group(1, 11, "alpha", true)), false);
    list->AddRow(new FeedGroupListItem(FeedGroupRowKind::TeamRow, 1, TeamHeader(1, "Team one")), false);
    list->AddRow(new FeedGroupListItem(FeedGroupRowKind::GroupRow, 1, Group(1, 11, "alpha", true)), false);
    list->AddRow(new FeedGroupListItem(FeedGroupRowKind::GroupRow, 1, Group(1, 12, "beta")), false);
    list->AddRow(new FeedGroupListItem(FeedGroupRowKind::TeamRow, 2, TeamHeader(2, "Team two")), false);
    // Runs after the last group is added, since only then is it settled which teams are without
    // groups. Team one has two and gets no extra row; Team two has none and gets row 6.
    list->InsertNoGroupRows();
    // The rows take 3 * 40 + 4 * 30 = 240 px, so all seven fit into 400 px and can be clicked
    // without scrolling.
    list->resize(300, 400);
    list->show();
    return list;
}

QPoint MiddleY(const QRect& row, int x)
{
    return QPoint(x, row.center().y());
}

// Where in the row a click lands.
QPoint PointIn(const FeedGroupListWidget& list, int row, const QString& where)
{
    // The rectangle is in viewport coordinates, which is what a click sent to list.viewport()
    // takes. The row must not be hidden, or there is no rectangle to aim at.
    const QRect r = list.visualItemRect(list.item(row));
    const FeedGroupListItemDelegate* d = list.Delegate();
    if (where == "star")
        return d->FavoriteIconRect(r).center();
    if (where == "nearStar") // within the 5-px margin left of the star
        return MiddleY(r, d->FavoriteIconRect(r).left() - 4);
    if (where == "arrow")
        return d->TeamArrowRect(r).center();
    if (where == "nearArrow")
        return MiddleY(r, d->TeamArrowRect(r).left() - 4);
    if (where == "editOrder")
        return d->EditOrderRect(r).center();
    // Every word not matched above ends here as well, so a new target needs its own branch before
    // this line.
    return MiddleY(r, r.left() + 60); // "body": the name
}

int VisibleRows(const FeedGroupListWidget& list)
{
    // Counts by the hidden flag, not by what is scrolled into view: a new list gives 7, and with
    // Team one folded it gives 5.
    int visible = 0;
    for (int row = 0; row < list.count(); ++row)
        visible += list.item(row)->isHidden() ? 0 : 1;
    return visible;
}

QRgb PixelAt(const QImage& image, const QPoint& point)
{
    return image.pixel(point);
}

} // namespace

// The feed-group navigation list on its own: hit areas, folding and its painting contract.
class TestFeedGroupList : public QObject
{
    Q_OBJECT
private slots:
    void clicks_data();
    void clicks();
    void foldingHidesOnlyItsSection();
    void rowSizesAndKinds();
    void separatorsAndSelection();
};

void TestFeedGroupList::clicks_data()
{
    // The expected column names the single effect a click may have. clicks() also checks that the
    // other effects are absent, which is why "nothing" needs no branch of its own.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("expected"); // group, favorite, team, order, fold, nothing

    QTest::newRow("group name opens the group") << 3 << "body"
                                                << "group";
    QTest::newRow("group star toggles") << 3 << "star"
                                        << "favorite";
    // Together with the star rows this covers both sides of the star's edge: 4 px left of the icon
    // must still toggle the favourite and not open the group.
    QTest::newRow("group near the star toggles") << 4 << "nearStar"
                                                 << "favorite";
    QTest::newRow("favourite name opens the group") << 1 << "body"
                                                    << "group";
    QTest::newRow("favourite star toggles") << 1 << "star"
                                            << "favorite";
    QTest::newRow("team arrow opens the team") << 2 << "arrow"
                                               << "team";
    QTest::newRow("team near the arrow opens the team") << 2 << "nearArrow"
                                                        << "team";
    QTest::newRow("team name folds") << 2 << "body"
                                     << "fold";
    QTest::newRow("favourites edit order") << 0 << "editOrder"
                                           << "order";
    QTest::newRow("favourites name folds") << 0 << "body"
                                           << "fold";
    QTest::newRow("no group row does nothing") << 6 << "body"
                                               << "nothing";
}

void TestFeedGroupList::clicks()
{
    QFETCH(int, row);
    QFETCH(QString, where);
    QFETCH(QString, expected);
    auto list = NewList();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QSignalSpy group(list.get(), &FeedGroupListWidget::sig_FeedGroupClicked);
    QSignalSpy favorite(list.get(), &FeedGroupListWidget::sig_ToggleFavorite);
    QSignalSpy team(list.get(), &FeedGroupListWidget::sig_TeamClicked);
    QSignalSpy order(list.get(), &FeedGroupListWidget::sig_EditOrderClicked);
    // Fold state and visible count are taken before the click, because the checks below compare
    // against them and not against fixed values.
    const bool wasExpanded = list->Item(row)->expanded;
    const int visibleBefore = VisibleRows(*list);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, PointIn(*list, row, where));

    const FeedGroupListItem* item = list->Item(row);
    // Exactly one signal may fire, and once. For "fold" and "nothing" all four counts have to stay
    // 0.
    QCOMPARE(group.count(), expected == "group" ? 1 : 0);
    QCOMPARE(favorite.count(), expected == "favorite" ? 1 : 0);
    QCOMPARE(team.count(), expected == "team" ? 1 : 0);
    QCOMPARE(order.count(), expected == "order" ? 1 : 0);
    // Only a fold may flip the flag and reduce the visible rows. Clicking Team one's name takes
    // the count from 7 to 5, the favourites header from 7 to 6; for the other clicks both values
    // stay as they were.
    QCOMPARE(item->expanded, expected == "fold" ? !wasExpanded : wasExpanded);
    QCOMPARE(VisibleRows(*list) < visibleBefore, expected == "fold");
    // The argument checks sit behind their conditions because first() on an empty spy is not
    // allowed. Rows 1 and 3 must both report team 1 and group 11.
    if (expected == "group")
        QCOMPARE(group.first(), (QVariantList{qulonglong(item->Info().team), qulonglong(item->Info().feedgroup)}));
    if (expected == "favorite")
        QCOMPARE(favorite.first().first().toULongLong(), item->Info().feedgroup);
    if (expected == "team")
        QCOMPARE(team.first().first().toULongLong(), item->SectionTeam());
}

void TestFeedGroupList::foldingHidesOnlyItsSection()
{
    auto list = NewList();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    // Collects the hidden row numbers in ascending order, so the comparisons below show at once if
    // a fold reaches into another section.
    auto hidden = [&list] {
        QVector<int> rows;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isHidden())
                rows.append(row);
        return rows;
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, PointIn(*list, 2, "body"));
    QCOMPARE(hidden(), (QVector<int>{3, 4}));
    // The team without groups folds its "No feed group." row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, PointIn(*list, 5, "body"));
    QCOMPARE(hidden(), (QVector<int>{3, 4, 6}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, PointIn(*list, 0, "body"));
    QCOMPARE(hidden(), (QVector<int>{1, 3, 4, 6}));
    // The keys are 0 for the favourites and the team number for a team. They come in row order,
    // not in click order: the favourites were folded last, yet 0 is first.
    QCOMPARE(list->FoldedKeys(), (QVector<qulonglong>{0, 1, 2}));

    // Unfolding Team one brings back rows 3 and 4 and must leave the two other folded sections
    // alone.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, PointIn(*list, 2, "body"));
    QCOMPARE(hidden(), (QVector<int>{1, 6}));
    QCOMPARE(list->FoldedKeys(), (QVector<qulonglong>{0, 2}));
    // A group added under a folded header by the feed area stays hidden until unfolded.
    bool expanded = true;
    // FindTeamRow returns the header's row, here 5, and writes its fold state to the second
    // argument. That variable starts as true, so the check for false proves that the call has set
    // it.
    const int header = list->FindTeamRow(2, expanded);
    QVERIFY(!expanded);
    list->InsertRowAt(header + 1, new FeedGroupListItem(FeedGroupRowKind::GroupRow, 2, Group(2, 21, "gamma")),
                      !expanded);
    // The new row went in below the header, so the header's number is still valid for this click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, PointIn(*list, header, "body"));
    QVERIFY(!list->item(header + 1)->isHidden());
}

void TestFeedGroupList::rowSizesAndKinds()
{
    auto list = NewList();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    // Headers are 40 px high, favourites, groups and the placeholder 30 px.
    const QVector<int> heights{40, 30, 40, 30, 30, 40, 30};
    QCOMPARE(list->count(), heights.size());
    QCOMPARE(list->Item(6)->Kind(), FeedGroupRowKind::NoGroupRow);
    QCOMPARE(list->Item(6)->SectionTeam(), quint64(2));
    QStyleOptionViewItem option;
    option.widget = list.get();
    auto hint = [&](int row) { return list->itemDelegate()->sizeHint(option, list->model()->index(row, 0)); };
    for (int row = 0; row < list->count(); ++row) {
        QCOMPARE(list->visualItemRect(list->item(row)).height(), heights.at(row));
        // The delegate's hint is one pixel narrower than the viewport, while the row laid out by
        // the view spans the full width, as the check after the resize shows.
        QCOMPARE(hint(row), QSize(list->viewport()->width() - 1, heights.at(row)));
    }
    // The rows follow the viewport's width.
    list->resize(240, 400);
    // The view may lay out its rows again only after the resize has returned, so this check is
    // repeated until it holds or times out.
    QTRY_COMPARE(list->visualItemRect(list->item(3)).width(), list->viewport()->width());
    QCOMPARE(hint(3).width(), list->viewport()->width() - 1);
    // A foreign row is neither sized nor painted.
    auto* foreign = new QListWidgetItem(QStringLiteral("foreign"));
    // The list takes ownership of the plain item, which is not a FeedGroupListItem. The delegate
    // has to answer for it, and for an invalid index, with the invalid size (-1, -1).
    list->addItem(foreign);
    QCOMPARE(list->itemDelegate()->sizeHint(option, list->model()->index(list->row(foreign), 0)), QSize(-1, -1));
    QCOMPARE(list->itemDelegate()->sizeHint(option, QModelIndex()), QSize(-1, -1));
}

// The favourites header has no top separator, a team header has one, only the last visible row a
// bottom one; the selected group is blue in its team and in the favourites.
void TestFeedGroupList::separatorsAndSelection()
{
    auto list = NewList();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    // Must come before the grab, as the picture is taken once and all pixel checks read from it.
    list->SetSelection(1, 11);
    const QColor separator(219, 219, 219);
    const QImage image = list->viewport()->grab().toImage();
    auto rowRect = [&list](int row) { return list->visualItemRect(list->item(row)); };
    // Separators are sampled in the middle column. Row coordinates are used as image coordinates
    // directly, which fits a device pixel ratio of 1.
    const int x = rowRect(0).center().x();
    QCOMPARE(QColor(PixelAt(image, QPoint(x, rowRect(0).top()))), QColor(Qt::white));
    QCOMPARE(QColor(PixelAt(image, QPoint(x, rowRect(2).top()))), separator);
    QCOMPARE(QColor(PixelAt(image, QPoint(x, rowRect(6).bottom()))), separator);
    QCOMPARE(QColor(PixelAt(image, QPoint(x, rowRect(3).bottom()))), QColor(Qt::white));

    auto hasBlue = [&image](const QRect& row) {
        const QRect r = row.adjusted(45, 0, -40, 0); // the name, clear of cover and star
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(image.pixel(x, y));
                // One matching pixel is enough. White (255, 255, 255) and the separator grey (219,
                // 219, 219) both fail on red, so neither background nor lines count as blue.
                if (c.blue() > 200 && c.red() < 120 && c.green() > 100 && c.green() < 200)
                    return true;
            }
        return false;
    };
    QVERIFY(hasBlue(rowRect(1)));  // favourite of the selected group
    QVERIFY(hasBlue(rowRect(2)));  // its team header
    QVERIFY(hasBlue(rowRect(3)));  // the group in its team
    QVERIFY(!hasBlue(rowRect(4))); // another group
    QVERIFY(!hasBlue(rowRect(5))); // another team
}

// Lets a test runner create the class, which is defined in this source file only. The object has
// no parent, so the caller owns it.
QObject* NewFeedGroupListTest()
{
    return new TestFeedGroupList;
}

#include "tst_feedgrouplist.moc"
