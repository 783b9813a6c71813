// The Groups page: its rows, the saves it sends, and what it keeps when the service answers late,
// out of order or not at all.
#include "SettingsFixture.h"

#include "common/foundation/UserConfig.h"
#include "settings/AlertSettingCache.h"
#include "settings/FeedGroupsAlertItemWidget.h"
#include "settings/FeedGroupsAlertList.h"
#include "settings/MCPageGroup.h"
#include "settings/MainConfigDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Sets no group number, which is what makes the record a team's header and not a group's row.
feedgroups_info Header(quint64 team, const char* name)
{
    feedgroups_info info;
    info.team = team;
    info.groupname = QString::fromLatin1(name);
    return info;
}

feedgroups_info Group(quint64 team, quint64 feedgroup, int alerttype, bool feed, bool reply, bool watch)
{
    feedgroups_info info;
    info.team = team;
    info.feedgroup = feedgroup;
    info.feedgroup2 = feedgroup;
    info.groupname = QStringLiteral("Group %0").arg(feedgroup);
    info.alerttype = alerttype;
    info.alertfeed = feed;
    info.alertreply = reply;
    info.watchfeed = watch;
    return info;
}

// Picks out the group saves from everything the service recorded, in the recorded order. Counts
// start at zero in each test because init resets the service.
QList<RecordedRequest> Puts()
{
    QList<RecordedRequest> puts;
    for (const RecordedRequest& request : Service().service.requests()) {
        if (request.method == "PUT" && request.path.contains("/feedgroup/"))
            puts.append(request);
    }
    return puts;
}

} // namespace

// Each test works on a dialog opened by init. shell_ and page_ are borrowed from that dialog and
// are valid only as long as it is.
class GroupPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { ResetStores(); }

    void rowsFollowTheFeedAreasList();
    void changeSendsTheSwitches_data();
    void changeSendsTheSwitches();
    void refusedSaveShowsTheOldValue();
    void lateOlderReplyDoesNotWinOverTheNewerOne();
    void headerFoldsItsTeam();
    void wheelScrollsAndLeavesTheSwitch();
    void hiddenOptionNeedsTheKeys();

private:
    QComboBox* Combo(quint64 feedgroup, const char* name) const;

    std::unique_ptr<MainConfigDlg> dialog_;
    FakeShell* shell_ = nullptr;
    MCPageGroup* page_ = nullptr;
};

// The stores and the service are reset before the dialog opens, and the groups are in the fake
// before the tab is shown, since the rows are made from them.
void GroupPageTest::init()
{
    ResetStores();
    Service().reset();
    dialog_ = OpenDialog(&shell_);
    QVERIFY(dialog_);
    // Group 500 (alert type 1) and 501 (alert type 2) are the demo member's in the demo data.
    shell_->groups = {Header(10, "Norvane Demo"),
                      Group(10, 500, 1, true, false, true),
                      Group(10, 501, 2, true, true, false),
                      Header(0, "skipped"),
                      feedgroups_info(),
                      Header(11, "Harbour Logistics"),
                      Group(11, 502, 1, false, false, false)};
    shell_->groups[3].team = 0;
    ShowTab(dialog_.get(), 2);
    page_ = qobject_cast<MCPageGroup*>(dialog_->PageOf(2));
    QVERIFY(page_);
}

// Finds a switch by group number and object name, passing over headers and items without a widget.
// The result is null when there is no such row, and the tests use it unchecked, so they ask only
// for groups that init lists.
QComboBox* GroupPageTest::Combo(quint64 feedgroup, const char* name) const
{
    FeedGroupsAlertList* list = page_->List();
    for (int i = 0; i < list->count(); ++i) {
        FeedGroupsAlertItemWidget* row = list->RowWidget(i);
        if (row && !row->IsTeamHeader() && row->feedgroup == feedgroup)
            return row->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    return nullptr;
}

void GroupPageTest::rowsFollowTheFeedAreasList()
{
    FeedGroupsAlertList* list = page_->List();
    // Seven records go in and five rows come out: records 3 and 4 have team 0, and the name
    // "skipped" does not earn the first of them a row. Rows 0 and 3 are then the headers, 1, 2 and
    // 4 the groups.
    QCOMPARE(list->count(), 5); // the record with neither team nor group has no row
    QVERIFY(list->RowWidget(0)->IsTeamHeader());
    QVERIFY(list->RowWidget(0)->firstTeamHeader);
    QVERIFY(list->RowWidget(3)->IsTeamHeader());
    QVERIFY(!list->RowWidget(3)->firstTeamHeader);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(list->RowWidget(i)->lastRow, i == 4);
    QCOMPARE(Combo(500, "comboFeed_")->currentText(), QStringLiteral("On"));
    QCOMPARE(Combo(500, "comboReply_")->currentText(), QStringLiteral("Off"));
    QVERIFY(Combo(500, "comboFeed_")->isEnabled());
    // Alert type other than 1: the stored values, but not changeable.
    QCOMPARE(Combo(501, "comboFeed_")->currentText(), QStringLiteral("On"));
    QVERIFY(!Combo(501, "comboFeed_")->isEnabled());
    QVERIFY(!Combo(501, "comboReply_")->isEnabled());
    QVERIFY(Combo(501, "comboWatch_")->isEnabled());
    // Filling the switches with stored values must not pass for a change by the user.
    QVERIFY(Puts().isEmpty());
}

// The last two columns are what the list must hold after the save. Group 500 starts with posts on,
// replies off and watching on, so switching posts off gives 0, 0, 1. Group 501 has alert type 2:
// its body carries watchfeed alone, and alertfeed stays true as it was in the record.
void GroupPageTest::changeSendsTheSwitches_data()
{
    QTest::addColumn<quint64>("feedgroup");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("alertfeed");
    QTest::addColumn<bool>("watchfeed");
    QTest::newRow("post alerts off") << quint64(500) << "comboFeed_"
                                     << QByteArray(R"({"alertfeed":0,"alertreply":0,"watchfeed":1})") << false << true;
    QTest::newRow("watching, alerts not changeable")
        << quint64(501) << "comboWatch_" << QByteArray(R"({"watchfeed":1})") << true << true;
}

void GroupPageTest::changeSendsTheSwitches()
{
    QFETCH(quint64, feedgroup);
    QFETCH(QString, combo);
    QFETCH(QByteArray, body);
    QFETCH(bool, alertfeed);
    QFETCH(bool, watchfeed);
    QComboBox* box = Combo(feedgroup, combo.toLatin1().constData());
    // Index 0 is On and 1 is Off, so this flips the switch: 0 becomes 1 for group 500's posts, 1
    // becomes 0 for group 501's watching.
    box->setCurrentIndex(1 - box->currentIndex());
    // Waits for the shell to be told and not merely for the PUT, which is recorded before its
    // answer has been handled.
    QTRY_VERIFY_WITH_TIMEOUT(shell_->calls.contains(QStringLiteral("update group %0").arg(feedgroup)), kWaitMs);
    const QList<RecordedRequest> puts = Puts();
    QCOMPARE(puts.size(), 1);
    QVERIFY(puts[0].path.endsWith("/feedgroup/" + QByteArray::number(feedgroup)));
    // Compared as objects, so the order of keys and the spacing do not matter, but a missing or
    // additional key fails.
    QCOMPARE(QJsonDocument::fromJson(puts[0].body).object(), QJsonDocument::fromJson(body).object());
    const std::optional<FeedGroupAlert> cached = AlertSettingCache::GetInstance()->FindFeedGroupAlert(feedgroup);
    QVERIFY(cached);
    QCOMPARE(cached->alertfeed, alertfeed);
    feedgroups_info listed;
    QVERIFY(shell_->GetFeedGroupInfo(feedgroup, listed));
    QCOMPARE(listed.alertfeed, alertfeed);
    QCOMPARE(listed.watchfeed, watchfeed);
    QVERIFY(shell_->warnings.isEmpty());
}

void GroupPageTest::refusedSaveShowsTheOldValue()
{
    // The same values as in the group's record; the refusal must leave this entry untouched.
    AlertSettingCache::GetInstance()->SetFeedGroupAlert(500, {500, 1, true, false});
    // Refuses one request only, as the second change below has to get through.
    Service().answer(ServiceRole::Edge, "PUT", 403, QByteArray(), 1);
    QComboBox* box = Combo(500, "comboReply_");
    box->setCurrentIndex(0);
    QTRY_COMPARE_WITH_TIMEOUT(shell_->warnings.size(), 1, kWaitMs);
    // The return to Off also matters for the next step: setting index 0 on a combo box that
    // already shows it would signal no change, and nothing would be sent.
    QCOMPARE(box->currentText(), QStringLiteral("Off"));
    QCOMPARE(AlertSettingCache::GetInstance()->FindFeedGroupAlert(500)->alertreply, false);
    QVERIFY(!shell_->calls.contains(QStringLiteral("update group 500")));
    // The row is usable again: the next change is sent and kept.
    box->setCurrentIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(shell_->calls.contains(QStringLiteral("update group 500")), kWaitMs);
    QCOMPARE(AlertSettingCache::GetInstance()->FindFeedGroupAlert(500)->alertreply, true);
}

void GroupPageTest::lateOlderReplyDoesNotWinOverTheNewerOne()
{
    ServiceFault hold;
    hold.hold = true;
    // Only the first PUT is held; the second finds the service answering normally.
    hold.times = 1;
    Service().service.setFault(ServiceRole::Edge, "PUT", QStringLiteral(".*"), hold);
    QComboBox* box = Combo(500, "comboFeed_");
    box->setCurrentIndex(1); // off: held by the service
    // The first save must have arrived before the switch moves again, or the hold could catch the
    // wrong one.
    QTRY_COMPARE_WITH_TIMEOUT(Puts().size(), 1, kWaitMs);
    box->setCurrentIndex(0); // on again: answered at once
    QTRY_COMPARE_WITH_TIMEOUT(Puts().size(), 2, kWaitMs);
    // The newer reply alone settles nothing while the older one is awaited.
    QTRY_COMPARE_WITH_TIMEOUT(page_->SavesAwaited(), 1, kWaitMs);
    QVERIFY(!shell_->calls.contains(QStringLiteral("update group 500")));
    Service().service.releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(page_->SavesAwaited(), 0, kWaitMs);
    // Two saves end in a single update. The reply to "off" came last, yet the value kept is On,
    // from the newer save.
    QCOMPARE(shell_->calls.count(QStringLiteral("update group 500")), 1);
    QCOMPARE(AlertSettingCache::GetInstance()->FindFeedGroupAlert(500)->alertfeed, true);
    QCOMPARE(box->currentText(), QStringLiteral("On"));
    QVERIFY(shell_->warnings.isEmpty());
}

void GroupPageTest::headerFoldsItsTeam()
{
    FeedGroupsAlertList* list = page_->List();
    // Row 0 stays in place when the rows under it are hidden, so the same point serves for both
    // clicks.
    const QRect header = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, header.center());
    QVERIFY(list->isRowHidden(1) && list->isRowHidden(2));
    QVERIFY(!list->isRowHidden(3) && !list->isRowHidden(4));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, header.center());
    for (int i = 0; i < list->count(); ++i)
        QVERIFY(!list->isRowHidden(i));
}

void GroupPageTest::wheelScrollsAndLeavesTheSwitch()
{
    QComboBox* box = Combo(500, "comboWatch_");
    const QPoint at = box->rect().center();
    // One notch downwards. A plain combo box would step from On at index 0 to Off at index 1, and
    // that change would be saved.
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent returns after the event has been handled, so the result can be checked without
    // waiting.
    QCoreApplication::sendEvent(box, &wheel);
    QCOMPARE(box->currentText(), QStringLiteral("On"));
    QVERIFY(Puts().isEmpty());
}

void GroupPageTest::hiddenOptionNeedsTheKeys()
{
    auto* check = page_->findChild<QAbstractButton*>(QStringLiteral("hideGroupsCheck_"));
    QVERIFY(!check->isVisible());
    dialog_->activateWindow();
    // The key press is sent only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    QTest::keyClick(page_, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(check->isVisible());
    // Aimed near the left edge, where a check box has its indicator; the middle of a wide one can
    // lie beyond the part that reacts to clicks.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(6, check->height() / 2));
    QCOMPARE(UserKeyOnDisk(QStringLiteral("MainConfig/HideNoNotiGroupsOnNewsFeed")).toString(), QStringLiteral("true"));
    QVERIFY(shell_->calls.contains(QStringLiteral("reload news")));
}

QObject* NewGroupPageTest()
{
    return new GroupPageTest;
}

#include "tst_grouppage.moc"
