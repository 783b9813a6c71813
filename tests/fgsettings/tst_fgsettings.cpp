/*
 * Drives the group settings window with simulated clicks and judges it by what a local test
 * service recorded, by the texts of message boxes and by the state of the widgets. Each case
 * builds a FeedGroupDetail, opens the window on it, works a tab and then waits for the window to
 * close itself or closes it. One service fixture is shared by all the cases, so its demo state is
 * saved once at the start and put back after each row. Message box answers must be armed before
 * the step that opens the box.
 */
#include "ApiTestSupport.h"
#include "BoxAnswerer.h"

#include "SavePicture.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/FGConfigTabButton.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinRadioButton.h"
#include "feed/groups/FGConfigChangeNamePage.h"
#include "feed/groups/FGConfigDlg.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Detail() and the team registered in initTestCase() both use this index, so the two must stay the
// same.
constexpr quint64 DemoTeam = 10;
constexpr quint64 Announcements = 500; // the demo member administers it; 1002 to 1004 are members
constexpr quint64 DesktopClient = 501; // the demo member is a plain member

// Built on the first call, which comes from initTestCase() after main() has created the
// QApplication, and then shared by every case until the process ends.
ServiceFixture& Service()
{
    static ServiceFixture fixture;
    return fixture;
}

// Returns copies in recorded order. The path is matched as a substring: "/feedgroup/user/" finds
// both the prepare request and the leave itself, while "/feedgroup/500" does not find
// "/feedgroup/base/500".
QList<RecordedRequest> Requests(const QByteArray& method, const QString& pathPart)
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : Service().service.requests()) {
        if (request.method == method && QString::fromUtf8(request.path).contains(pathPart))
            found.append(request);
    }
    return found;
}

// A body that is not a JSON object gives an empty object, so a comparison with expected fields
// fails instead of crashing.
QJsonObject BodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The starting point that the expected bodies build on: post alerts on, comment alerts off,
// watching on. membertype is 1 for a plain member and 2 for an administrator.
FeedGroupDetail Detail(quint64 group, int membertype)
{
    FeedGroupDetail detail;
    detail.info.team = DemoTeam;
    detail.info.feedgroup = group;
    detail.info.groupname = group == Announcements ? QStringLiteral("Announcements") : QStringLiteral("Desktop client");
    // With 1 the alert choices can be changed on the notifications page; alarmFixedWhenSetForAll()
    // sets 2 to see them locked.
    detail.info.alerttype = 1;
    detail.info.alertfeed = true;
    detail.info.alertreply = false;
    detail.info.watchfeed = true;
    detail.usercount = 4;
    detail.membertype = membertype;
    return detail;
}

// A miss is logged with the object name and returned as null, so the log tells which widget was
// wanted when a check on it fails.
template<class Widget>
Widget* Part(QWidget* dlg, const char* name)
{
    auto* widget = dlg->findChild<Widget*>(QLatin1String(name));
    if (!widget)
        qWarning("no %s", name);
    return widget;
}

// A shown window as the group page opens it; deleted on close.
QPointer<FGConfigDlg> Open(const FeedGroupDetail& detail)
{
    // The deletion on close is posted to the event loop, not done at once. The returned QPointer
    // turns null when it happens, which is how the cases see that a window has gone, and why they
    // wait for it with QTRY_VERIFY.
    auto* dlg = new FGConfigDlg(&detail, nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    return dlg;
}

// Goes through the tab's button, so the window's own click handling changes the page.
void ShowTab(FGConfigDlg* dlg, int tab)
{
    QTest::mouseClick(dlg->TabButton(tab), Qt::LeftButton);
}

// Near the left edge, where a choice's mark is, rather than the middle of a wide choice.
void Click(QWidget* dlg, const char* name)
{
    // A button 200 pixels wide is clicked at x 8, one 10 pixels wide at x 5, so the point stays
    // inside narrow buttons too.
    QAbstractButton* button = Part<QAbstractButton>(dlg, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(qMin(8, button->width() / 2), button->height() / 2));
}

// The English catalogue the program loads, in force until the translator goes.
bool InstallEnglish(QTranslator& translation)
{
    return translation.load(QStringLiteral(":/Norvane/Norvane_en.qm")) &&
           QCoreApplication::installTranslator(&translation);
}

// The windows built while it lives are laid out for a screen of the given resolution.
struct ScaleFactorFor
{
    explicit ScaleFactorFor(int dpi) { DpiScaleFactor = DpiScaleForResolution(dpi); }
    ~ScaleFactorFor() { DpiScaleFactor = saved; }
    // A copy would put the old factor back when it was destroyed, while the first object was still
    // meant to be in force.
    ScaleFactorFor(const ScaleFactorFor&) = delete;
    ScaleFactorFor& operator=(const ScaleFactorFor&) = delete;
    // Members are initialised before the constructor body runs, even when declared after it, so
    // this holds the factor from before the change.
    const float saved = DpiScaleFactor;
};

// The next message box: its text kept, answered with the given button.
struct SeenBox
{
    QString text;
    bool seen = false;
};
// Call this before the step that opens the box. The box is answered later through the reference,
// so seen must outlive it.
void AnswerNextBox(SeenBox& seen, int answer)
{
    WhenBoxShows([&seen, answer](MsgBox* box) {
        // The text is taken before done() ends the box.
        seen.text = MsgBoxText(box);
        seen.seen = true;
        box->done(answer);
    });
}

// Copy of the demo state, filled once by initTestCase() and written back by cleanup() after each
// row.
QJsonObject SavedState;

// Every matching request answered with status and body instead of by its route.
ServiceFault Answer(int status, const QByteArray& body)
{
    ServiceFault fault;
    fault.status = status;
    fault.body = body;
    return fault;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data supplies the
// rows for the slot of the same name, and init() and cleanup() run around every row, not just
// around every slot.
class FGSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabs_data();
    void tabs();
    void tabTextsFit_data();
    void tabTextsFit();
    void pagesClearOfTheButtons_data();
    void pagesClearOfTheButtons();
    void alarmSendsOnlyChangedSwitches_data();
    void alarmSendsOnlyChangedSwitches();
    void alarmFixedWhenSetForAll();
    void permissionsSendAllEight();
    void permissionsFailedLoadKeepsApplyOff();
    void permissionsFailedSaveKeepsChoices();
    void leave_data();
    void leave();
    void renameRefusesCaseOnly_data();
    void renameRefusesCaseOnly();
    void coverShrunkTo1024_data();
    void coverShrunkTo1024();
    void pictures();
};

void FGSettingsTest::initTestCase()
{
    // A failure here keeps Qt Test from running any of the cases, which could do nothing without
    // the service.
    QVERIFY(Service().start());
    TeamPool* pool = TeamPool::GetInstance();
    team_info team;
    team.index = DemoTeam;
    team.name = QStringLiteral("Norvane Demo");
    team.status = QStringLiteral("approval");
    pool->SetTeamInfo(team);
    // Copied under the mutex that cleanup() also holds when it writes the state back.
    QMutexLocker lock(&Service().service.stateMutex());
    SavedState = Service().service.state();
}

void FGSettingsTest::init()
{
    // The cases count requests from zero and expect no fault set by an earlier one, so they depend
    // on this fresh start.
    Service().reset();
}

// Each case starts from the demo data again (leaving and saving change it).
void FGSettingsTest::cleanup()
{
    QMutexLocker lock(&Service().service.stateMutex());
    Service().service.state() = SavedState;
}

void FGSettingsTest::tabs_data()
{
    QTest::addColumn<int>("membertype");
    QTest::addColumn<int>("visibleTabs");
    QTest::newRow("member") << 1 << 2;
    QTest::newRow("administrator") << 2 << 6;
}

void FGSettingsTest::tabs()
{
    QFETCH(int, membertype);
    QFETCH(int, visibleTabs);
    // The group goes with the role: the demo member administers Announcements and is a plain
    // member of Desktop client.
    const FeedGroupDetail detail = Detail(membertype == 2 ? Announcements : DesktopClient, membertype);
    QPointer<FGConfigDlg> dlg = Open(detail);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    int visible = 0, width = 0;
    for (int tab = 0; tab < 6; ++tab) {
        QAbstractButton* button = dlg->TabButton(tab);
        if (!button->isVisible())
            continue;
        ++visible;
        width += button->width();
        // The first tab is at least 95 pixels wide and the others at least 93, whatever their
        // text.
        QVERIFY(button->width() >= (tab == 0 ? 95 : 93));
        // A plain member's tabs may grow with their text, but by no more than 30 pixels beyond it:
        // a text of 80 allows 110, a text of 50 still allows the minimum.
        if (membertype != 2) {
            const QFontMetrics metrics(button->font());
            QVERIFY(button->width() <= qMax(tab == 0 ? 95 : 93, metrics.horizontalAdvance(button->text()) + 30));
        }
    }
    QCOMPARE(visible, visibleTabs);
    // The sum is 560. As no tab may be below its minimum, meeting this sum means that each one has
    // exactly its minimum width.
    if (membertype == 2)
        QCOMPARE(width, 95 + 5 * 93);
    // A plain member's window has no administrator pages at all.
    QCOMPARE(dlg->PageOf(2) != nullptr, membertype == 2);
    QCOMPARE(dlg->PageOf(3) != nullptr, membertype == 2);
    QVERIFY(dlg->TabButton(0)->isChecked());
    QCOMPARE(dlg->CurrentPage(), dlg->PageOf(0));
    ShowTab(dlg, 1);
    QCOMPARE(dlg->CurrentPage(), dlg->PageOf(1));
    QVERIFY(!dlg->PageOf(0)->isVisible());
    dlg->close();
    QTRY_VERIFY(!dlg);
}

void FGSettingsTest::tabTextsFit_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("source texts") << false;
    QTest::newRow("English") << true;
}

// Every tab's text is painted whole inside its fixed width, still bold at 10 points.
void FGSettingsTest::tabTextsFit()
{
    QFETCH(bool, english);
    QTranslator translation;
    if (english)
        QVERIFY(InstallEnglish(translation));
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    for (int tab = 0; tab < 6; ++tab) {
        // The cast gives access to TextFont(), the face chosen for the text, which may differ from
        // the widget's own font().
        auto* button = static_cast<FGConfigTabButton*>(dlg->TabButton(tab));
        const QFont font = button->TextFont();
        QCOMPARE(font.pointSize(), 10);
        QVERIFY(font.bold());
        const int needed = QFontMetrics(font).horizontalAdvance(button->text());
        // The source texts are long: they are only expected to fit in English.
        if (english)
            QVERIFY2(needed <= button->width(),
                     qPrintable(QStringLiteral("%1: %2 > %3").arg(button->text()).arg(needed).arg(button->width())));
        // A text that fits as it is keeps the plain face.
        QFont plain = button->font();
        // Rebuilds the face a tab should have when nothing needs squeezing: the button's font at
        // 10 points and weight 75, which is QFont::Bold on the 0 to 99 scale.
        plain.setPointSize(10);
        plain.setWeight(75);
        // Asks for the plain face only where 8 pixels are left over. On a tab 93 wide that means
        // texts up to 85; for texts of 86 and more the face is left open.
        if (QFontMetrics(plain).horizontalAdvance(button->text()) <= button->width() - 8)
            QCOMPARE(font, plain);
    }
    // Shows that the catalogue really is in force, so the width checks above measured English
    // words.
    if (english)
        QCOMPARE(dlg->TabButton(2)->text(), QStringLiteral("Name & Cover"));
    dlg->close();
    QTRY_VERIFY(!dlg);
    // Does nothing but return false in the row that installed no translator. If a check fails
    // earlier, the translator's destructor removes it instead.
    QCoreApplication::removeTranslator(&translation);
}

void FGSettingsTest::pagesClearOfTheButtons_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("subTab");
    QTest::addColumn<QString>("subPage");
    QTest::addColumn<int>("dpi");
    // Six pages at three resolutions make 18 rows. Empty names mean that the tab's page is checked
    // as it opens, without going to a sub tab.
    const struct
    {
        const char* name;
        int tab;
        const char* subTab;
        const char* subPage;
    } pages[] = {{"Notifications", 0, "", ""},
                 {"Notifications, Watch Posts", 0, "watchTabButton_", "watchPageWidget_"},
                 {"Permissions, Write", 3, "writeTabButton_", "writePageWidget_"},
                 {"Permissions, Delete", 3, "deleteTabButton_", "deletePageWidget_"},
                 {"Permissions, Notifications", 3, "pushTabButton_", "alertPageWidget_"},
                 {"Permissions, Watch feed", 3, "watchTabButton_", "watchPageWidget_"}};
    // 100 dots per inch is what a 1280 x 800 X server reports; 144 a large-font desktop.
    for (int dpi : {96, 100, 144})
        for (const auto& page : pages)
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2 dpi").arg(page.name).arg(dpi)))
                << page.tab << page.subTab << page.subPage << dpi;
}

// In English, every row of a page lies above its Apply and Close buttons and inside the window,
// and every label shows its whole text.
void FGSettingsTest::pagesClearOfTheButtons()
{
    QFETCH(int, tab);
    QFETCH(QString, subTab);
    QFETCH(QString, subPage);
    QFETCH(int, dpi);
    // Must come before Open(), because the window is laid out with the factor in force while it is
    // built.
    const ScaleFactorFor scale(dpi);
    QTranslator translation;
    QVERIFY(InstallEnglish(translation));
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    ShowTab(dlg, tab);
    QWidget* page = dlg->PageOf(tab);
    // From here on page is the sub page alone, so the rows of the hidden sub pages are not
    // measured.
    if (!subTab.isEmpty()) {
        QTest::mouseClick(Part<QAbstractButton>(page, qPrintable(subTab)), Qt::LeftButton);
        page = Part<QWidget>(page, qPrintable(subPage));
    }
    QVERIFY(page && page->isVisible());
    // The layouts settle on their pending requests, as they would before the next paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Widgets have coordinates relative to their different parents; mapping them all to the window
    // makes them comparable.
    const auto inDialog = [&dlg](const QWidget* widget) {
        return QRect(widget->mapTo(dlg.data(), QPoint(0, 0)), widget->size());
    };
    // Looked up from the tab's page again, since page may by now be a sub page that does not hold
    // the button.
    const QWidget* apply = Part<QWidget>(dlg->PageOf(tab), "applyButton_");
    const QRect buttons = inDialog(apply);
    // Faults are collected and reported together, so one run shows every misplaced widget and not
    // just the first.
    QStringList faults;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        // Only visible widgets without child widgets are measured, as a container may well reach
        // behind the buttons. Those sharing Apply's parent are left out, or the button would be
        // compared with itself.
        if (!widget->isVisibleTo(dlg) || widget->findChild<QWidget*>() ||
            widget->parentWidget() == apply->parentWidget())
            continue;
        const QRect r = inDialog(widget);
        const QString name = widget->objectName();
        // QRect::bottom() is the last row inside the rectangle. A widget at y 100 with height 20
        // ends at 119: buttons starting at 120 are clear of it, buttons starting at 119 are not.
        if (r.bottom() >= buttons.top())
            faults << QStringLiteral("%1 reaches %2, the buttons start at %3")
                          .arg(name)
                          .arg(r.bottom())
                          .arg(buttons.top());
        if (!dlg->rect().contains(r))
            faults << QStringLiteral("%1 leaves the window").arg(name);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // boundingRect() may return more than the rectangle it is given, and that is what
            // reveals a cut text. If a wrapped text needs two lines of 16 pixels in a label 20
            // high, the result is 32 high and no longer contained.
            const QRect needed = label->fontMetrics().boundingRect(
                label->contentsRect(), int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                label->text());
            if (!label->contentsRect().contains(needed))
                faults << QStringLiteral("%1 is cut: needs %2x%3 in %4x%5")
                              .arg(name)
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(label->width())
                              .arg(label->height());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    dlg->close();
    QTRY_VERIFY(!dlg);
    QCoreApplication::removeTranslator(&translation);
}

// The rows start from the switches in Detail(). Turning posts off and on again ends where it
// began, so nothing is due, while a single click on comments yields that one field.
void FGSettingsTest::alarmSendsOnlyChangedSwitches_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("body"); // empty: nothing is sent
    QTest::newRow("nothing changed") << QStringList() << QString();
    QTest::newRow("changed and back") << QStringList{"feedAlertOff_", "feedAlertOn_"} << QString();
    QTest::newRow("comments on only") << QStringList{"replyAlertOn_"} << QStringLiteral("{\"alertreply\":1}");
    QTest::newRow("posts off and watch off")
        << QStringList{"feedAlertOff_", "watchButton_"} << QStringLiteral("{\"alertfeed\":0,\"watchfeed\":0}");
}

void FGSettingsTest::alarmSendsOnlyChangedSwitches()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, body);
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    QWidget* page = dlg->PageOf(0);
    for (const QString& name : clicks) {
        // The watch choice lies on another sub tab, which has to be opened before it can be
        // clicked.
        if (name == QLatin1String("watchButton_"))
            Click(page, "watchTabButton_");
        Click(page, name.toLatin1().constData());
    }
    SeenBox box;
    if (!body.isEmpty())
        AnswerNextBox(box, QMessageBox::Ok);
    Click(page, "applyButton_");
    if (body.isEmpty()) {
        QVERIFY(Requests("PUT", "/feedgroup/").isEmpty());
        QVERIFY(dlg);
        dlg->close();
        return;
    }
    // The window closing by itself marks the end of a successful save, so the box and the request
    // are checked after it. page is gone with the window and must not be used below.
    QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Notify setting success."));
    // This address is the one for the member's own settings; the permissions and the name go to
    // /feedgroup/base/500.
    const QList<RecordedRequest> puts = Requests("PUT", "/feedgroup/500");
    QCOMPARE(puts.size(), 1);
    // Compared as objects, so the order of the keys does not matter.
    QCOMPARE(BodyOf(puts[0]), QJsonDocument::fromJson(body.toUtf8()).object());
}

void FGSettingsTest::alarmFixedWhenSetForAll()
{
    // A plain member of a group with alerttype 2: the four alert choices are disabled but still
    // show the values from Detail(), posts on and comments off.
    FeedGroupDetail detail = Detail(DesktopClient, 1);
    detail.info.alerttype = 2;
    QPointer<FGConfigDlg> dlg = Open(detail);
    QWidget* page = dlg->PageOf(0);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    for (const char* name : {"feedAlertOn_", "feedAlertOff_", "replyAlertOn_", "replyAlertOff_"})
        QVERIFY(!Part<QWidget>(page, name)->isEnabled());
    QVERIFY(Part<QAbstractButton>(page, "feedAlertOn_")->isChecked());
    QVERIFY(Part<QAbstractButton>(page, "replyAlertOff_")->isChecked());
    // Watching stays the member's own and can be cleared with one click.
    Click(page, "watchTabButton_");
    QAbstractButton* watch = Part<QAbstractButton>(page, "watchButton_");
    QVERIFY(watch->isChecked());
    QTest::mouseClick(watch, Qt::LeftButton);
    QVERIFY(!watch->isChecked());
    dlg->close();
}

void FGSettingsTest::permissionsSendAllEight()
{
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    ShowTab(dlg, 3);
    QWidget* page = dlg->PageOf(3);
    QAbstractButton* apply = Part<QAbstractButton>(page, "applyButton_");
    // Apply is enabled once the group's permissions have been loaded, so the checks below see
    // loaded values.
    QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), kWaitMs);
    // The demo group: only administrators write and delete posts, members write comments.
    QVERIFY(Part<QAbstractButton>(page, "writeFeedAdmin_")->isChecked());
    QVERIFY(Part<QAbstractButton>(page, "writeReplyMember_")->isChecked());
    QVERIFY(Part<QWidget>(page, "writePageWidget_")->isVisible());
    QVERIFY(!Part<QWidget>(page, "deletePageWidget_")->isVisible());
    // Member presets: the members' rows are in force, the administrators' are not.
    QVERIFY(Part<QAbstractButton>(page, "alertMemberConfigCheck_")->isChecked());
    QVERIFY(!Part<QWidget>(page, "alertAdminFeedOn_")->isEnabled());
    Click(page, "pushTabButton_");
    Click(page, "alertAdminConfigCheck_");
    QVERIFY(Part<QWidget>(page, "alertAdminFeedOn_")->isEnabled());
    QVERIFY(!Part<QWidget>(page, "alertMemberFeedOn_")->isEnabled());
    Click(page, "alertAdminConfigCheck_"); // the chosen option stays chosen
    QVERIFY(Part<QAbstractButton>(page, "alertAdminConfigCheck_")->isChecked());
    // Turns alertreply to 1 in the administrators' rows, which the choice above has just put in
    // force.
    Click(page, "alertAdminReplyOn_");

    SeenBox box;
    AnswerNextBox(box, QMessageBox::Ok);
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
    QCOMPARE(box.text, QStringLiteral("Config setting success."));
    const QList<RecordedRequest> puts = Requests("PUT", "/feedgroup/base/500");
    QCOMPARE(puts.size(), 1);
    // All eight fields are sent although only the alert choices were touched, unlike the
    // notifications page, which sends just the changes. In write and remove 2 means administrators
    // and 1 members; alerttype 2 comes from the administrators' option clicked above.
    const QJsonObject expected{{"write", 2},     {"replywrite", 1}, {"remove", 2},     {"replyremove", 2},
                               {"alerttype", 2}, {"alertfeed", 1},  {"alertreply", 1}, {"watchfeed", 1}};
    QCOMPARE(BodyOf(puts[0]), expected);
}

void FGSettingsTest::permissionsFailedLoadKeepsApplyOff()
{
    // Set before the window opens, as the permissions may be requested before their tab is shown.
    Service().service.setFault(ServiceRole::Edge, "GET", QStringLiteral(".*/feedgroup/base/.*"), Answer(500, "{}"));
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    ShowTab(dlg, 3);
    QWidget* page = dlg->PageOf(3);
    // Shows only that the request arrived, not that the page has dealt with the answer; the second
    // read below covers that gap.
    QTRY_VERIFY_WITH_TIMEOUT(!Requests("GET", "/feedgroup/base/500").isEmpty(), kWaitMs);
    // A second read of the same address answers after the page's own one did.
    Norvaneapi api;
    get_feedgroup_base_Arg arg;
    arg.feedgroup = Announcements;
    QVERIFY(Call<get_feedgroup_base_Ret>(api, &Norvaneapi::get_feedgroup_base, arg));
    QTRY_VERIFY_WITH_TIMEOUT(Requests("GET", "/feedgroup/base/500").size() >= 2, kWaitMs);
    // Delivers events still queued from the replies, so the check sees the page after its failed
    // load.
    QCoreApplication::processEvents();
    QVERIFY(!Part<QWidget>(page, "applyButton_")->isEnabled());
    // Clicking the disabled button must not get a request through either.
    QTest::mouseClick(Part<QAbstractButton>(page, "applyButton_"), Qt::LeftButton);
    QVERIFY(Requests("PUT", "/feedgroup/base").isEmpty());
    dlg->close();
}

void FGSettingsTest::permissionsFailedSaveKeepsChoices()
{
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    ShowTab(dlg, 3);
    QWidget* page = dlg->PageOf(3);
    QAbstractButton* apply = Part<QAbstractButton>(page, "applyButton_");
    QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), kWaitMs);
    Click(page, "writeFeedMember_");
    // Set only after the load has finished, and for PUT alone, so the save is the one thing that
    // fails.
    Service().service.setFault(ServiceRole::Edge, "PUT", QStringLiteral(".*"), Answer(500, "{}"));
    SeenBox box;
    AnswerNextBox(box, QMessageBox::Ok);
    QTest::mouseClick(apply, Qt::LeftButton);
    // Waits for the box and not for the window to go, because after a failed save the window has
    // to stay open with the choices kept. The answer {} carries no message, hence the general
    // text.
    QTRY_VERIFY_WITH_TIMEOUT(box.seen, kWaitMs);
    QCOMPARE(box.text, QStringLiteral("unknown error."));
    QVERIFY(dlg);
    QVERIFY(Part<QAbstractButton>(page, "writeFeedMember_")->isChecked());
    dlg->close();
}

void FGSettingsTest::leave_data()
{
    // This answer decides what follows, not the window's own detail, which says administrator in
    // every row. For membertype 2, removegroup 1 brings the last member question, needadmin 1
    // without it stops the leave, and both at 0 ask about giving up the rights. For membertype 1
    // the same flags bring no second box.
    QTest::addColumn<QByteArray>("prepare");
    QTest::addColumn<QString>("secondBox"); // empty: none
    QTest::addColumn<int>("deletes");       // DELETE requests in all, the prepare one included
    QTest::newRow("member") << QByteArray(R"({"membertype":1,"needadmin":1,"removegroup":1})") << QString() << 2;
    QTest::newRow("last member")
        << QByteArray(R"({"membertype":2,"needadmin":1,"removegroup":1})")
        << QStringLiteral("Last members leave because the group will be deleted.\nAre you sure you want to leave?")
        << 2;
    QTest::newRow("needs another admin") << QByteArray(R"({"membertype":2,"needadmin":1,"removegroup":0})")
                                         << QStringLiteral("After specifying the new administrator can quit.") << 1;
    QTest::newRow("gives up admin") << QByteArray(R"({"membertype":2,"needadmin":0,"removegroup":0})")
                                    << QStringLiteral(
                                           "Are you sure you want to give up and leave with administrator privileges?")
                                    << 2;
}

void FGSettingsTest::leave()
{
    QFETCH(QByteArray, prepare);
    QFETCH(QString, secondBox);
    QFETCH(int, deletes);
    // Matches the prepare address only, so the DELETE that really leaves still takes its normal
    // route.
    Service().service.setFault(ServiceRole::Edge, "DELETE", QStringLiteral(".*/feedgroup/user/prepare/.*"),
                               Answer(200, prepare));
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    ShowTab(dlg, 1);
    SeenBox first, second;
    AnswerNextBox(first, QMessageBox::Yes);
    Click(dlg->PageOf(1), "quitButton_");
    // Checked without waiting, so the first box must have been shown and answered within the
    // click.
    QCOMPARE(first.text, QStringLiteral("Are you sure you want to leave the group?"));
    if (!secondBox.isEmpty()) {
        // The second box depends on the prepare answer, so it is armed here, before the wait below
        // runs the event loop.
        AnswerNextBox(second, QMessageBox::Yes);
        QTRY_VERIFY_WITH_TIMEOUT(second.seen, kWaitMs);
        QCOMPARE(second.text, secondBox);
    }
    QTRY_COMPARE_WITH_TIMEOUT(Requests("DELETE", "/feedgroup/user/").size(), deletes, kWaitMs);
    const QList<RecordedRequest> sent = Requests("DELETE", "/feedgroup/user/");
    // Order matters: the prepare request has to go out before the one that leaves.
    QVERIFY(QString::fromUtf8(sent[0].path).endsWith(QLatin1String("/feedgroup/user/prepare/500")));
    if (deletes == 2) {
        QVERIFY(QString::fromUtf8(sent[1].path).endsWith(QLatin1String("/feedgroup/user/500")));
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
    } else {
        // With one DELETE the member has not left, so the window must still be there.
        QVERIFY(dlg);
        dlg->close();
    }
}

void FGSettingsTest::renameRefusesCaseOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box"); // empty: sent
    QTest::newRow("case only") << QStringLiteral("ANNOUNCEMENTS")
                               << QStringLiteral("There is no change. Please try again.");
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("There is no group name. Please try again.");
    // Surrounding blanks are trimmed, so the body expected below holds "News".
    QTest::newRow("new name") << QStringLiteral("  News  ") << QString();
}

void FGSettingsTest::renameRefusesCaseOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, box);
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    ShowTab(dlg, 2);
    QWidget* page = dlg->PageOf(2);
    Part<QLineEdit>(page, "nameEdit_")->setText(name);
    SeenBox seen;
    if (!box.isEmpty())
        AnswerNextBox(seen, QMessageBox::Ok);
    Click(page, "applyButton_");
    if (!box.isEmpty()) {
        // A refusal is shown within the click itself, so no wait is needed, and no PUT may have
        // been sent.
        QCOMPARE(seen.text, box);
        QVERIFY(Requests("PUT", "/feedgroup/base").isEmpty());
        dlg->close();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
    const QList<RecordedRequest> puts = Requests("PUT", "/feedgroup/base/500");
    QCOMPARE(puts.size(), 1);
    // The name is the only field, since no cover was chosen.
    QCOMPARE(BodyOf(puts[0]), QJsonObject({{"name", "News"}}));
}

void FGSettingsTest::coverShrunkTo1024_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("sent");
    // The longer side comes down to 1024 and the other follows in proportion: 1500 * 1024 / 3000
    // is 512, and in the next row 800 * 1024 / 2048 is 400. Smaller pictures are not enlarged.
    QTest::newRow("wide") << QSize(3000, 1500) << QSize(1024, 512);
    QTest::newRow("tall") << QSize(800, 2048) << QSize(400, 1024);
    QTest::newRow("small stays") << QSize(300, 200) << QSize(300, 200);
}

void FGSettingsTest::coverShrunkTo1024()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, sent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cover.png"));
    QImage image(picture, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before being saved.
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path));
    const QString text = FGConfigChangeNamePage::CoverText(path);
    // CoverText() gives base64 text of a JPEG. Naming the format makes any other encoding decode
    // to a null image, whose size of 0 x 0 fails the comparison.
    const QImage decoded = QImage::fromData(QByteArray::fromBase64(text.toLatin1()), "JPEG");
    QCOMPARE(decoded.size(), sent);
    // A file that is no picture gives nothing to send.
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing writes out the buffered bytes before CoverText() reads the file.
    junk.close();
    QVERIFY(FGConfigChangeNamePage::CoverText(junk.fileName()).isEmpty());
}

// Grabs of every page against the demo data, for looking at.
void FGSettingsTest::pictures()
{
    // With the English words the program shows; the other cases compare the source texts.
    QTranslator english;
    QVERIFY(InstallEnglish(english));
    const FeedGroupDetail detail = Detail(Announcements, 2);
    QPointer<FGConfigDlg> dlg = Open(detail);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    // The permissions load without their tab being opened; waiting here keeps the grabs from
    // showing a half-filled page.
    QTRY_VERIFY_WITH_TIMEOUT(Part<QWidget>(dlg->PageOf(3), "applyButton_")->isEnabled(), kWaitMs);
    const char* const names[] = {"notifications", "leave", "name", "permissions"};
    for (int tab = 0; tab < 4; ++tab) {
        ShowTab(dlg, tab);
        QVERIFY(SavePicture(dlg, QStringLiteral("fgsettings-%1").arg(names[tab])));
    }
    QWidget* permissions = dlg->PageOf(3);
    // The write sub tab is the one shown at first, so the loop above has already saved it.
    for (const char* sub : {"deleteTabButton_", "pushTabButton_", "watchTabButton_"}) {
        Click(permissions, sub);
        QVERIFY(SavePicture(dlg, QStringLiteral("fgsettings-permissions-%1").arg(sub)));
    }
    dlg->close();
    const FeedGroupDetail member = Detail(DesktopClient, 1);
    // The pointer moves on to a second window; the first was closed and deletes itself without it.
    dlg = Open(member);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QVERIFY(SavePicture(dlg, QStringLiteral("fgsettings-member")));
    dlg->close();
    QCoreApplication::removeTranslator(&english);
}

int main(int argc, char** argv)
{
    // Registers the compiled-in resources by hand, which Qt requires when they are linked from a
    // static library. InstallEnglish() reads its catalogue from them.
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    FGSettingsTest test;
    // The result is the number of failed tests, so the process exits with 0 only when all of them
    // pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fgsettings.moc"
