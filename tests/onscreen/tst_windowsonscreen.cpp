#include "OnScreenTests.h"

#include "SavePicture.h"
#include "app/ChangeViewWidget.h"
#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/ChatImageViewer.h"
#include "common/widgets/FeedImageViewer.h"
#include "common/widgets/ImageCropDlg.h"
#include "common/widgets/PreViewDlg.h"
#include "common/widgets/ProfileImageViewer.h"
#include "directory/DepartmentFavoritesNameDlg.h"
#include "directory/ProfileDlg.h"
#include "search/SearchWidget.h"
#include "storage/StorageImageViewer.h"
#include "transfer/FileDownloadDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr quint64 Team = 10;
constexpr quint64 Mina = 1002;

// A source text shown as it stands: a word run together from capitals ("PersonalFeedPage"), a
// key with underscores ("unknown_user"), or a pattern whose number was never filled in.
bool LooksUnfinished(const QString& text)
{
    static const QRegularExpression camel(QStringLiteral("^[A-Za-z][A-Za-z0-9]*[a-z][A-Z][A-Za-z0-9]*$"));
    static const QRegularExpression key(QStringLiteral("^[a-z]+(_[a-z]+)+$"));
    static const QRegularExpression pattern(QStringLiteral("%\\d"));
    // "&" marks a mnemonic or stands between words: either way it parts them.
    const QString plain = QString(text).replace(QLatin1Char('&'), QLatin1Char(' ')).trimmed();
    return camel.match(plain).hasMatch() || key.match(plain).hasMatch() || pattern.match(plain).hasMatch();
}

// Every text a member can read in the window: its title, the labels, buttons, boxes and tabs shown,
// their tool tips, and the texts of its actions (menus and shortcuts alike).
QStringList ReadableTexts(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(window))
            continue;
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->placeholderText();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
    }
    for (QAction* action : window->findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    texts.removeAll(QString());
    return texts;
}

QList<QWidget*> ShownWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            windows << widget;
    }
    return windows;
}

file_info Picture(const QString& id, const QString& name)
{
    file_info f;
    f.id = id;
    f.owner = 1001;
    f.type = 2;
    f.name = name;
    f.size = 2048;
    f.feed = 3001;
    return f;
}

QString Describe(QWidget* window)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(window->metaObject()->className()), window->windowTitle());
}

} // namespace

class TestWindowsOnScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void noSourceTextsOnScreen();
    void everyWindowInsideItsScreen();
    void labelsHaveRoomForTheirText();
    void directoryStaysDocked();
    void birthdayInEnglishOrder();

private:
    std::vector<std::unique_ptr<QWidget>> own_;
    ProfileDlg* card_ = nullptr;
};

void TestWindowsOnScreen::initTestCase()
{
    // Every window the head bar opens, the way it opens it.
    MainWindow* main = MainWindow::GetInstance();
    main->OnShowMainAction();
    // Where a window manager may put the main window at first start: on the screen, but with no room
    // on its right for the directory docked there.
    const QRect area = main->screen()->availableGeometry();
    main->GetChangeView()->hide();
    GetUserConfig()->SetChangeViewGeometry(QByteArray()); // a first start: nothing saved yet
    main->move(area.right() - main->frameGeometry().width() - 50, area.top() + 40);
    main->ShowChangeView(false, true);
    HeadWidget* head = HeadWidget::GetInstance();
    head->OnSearchWidgetAction();
    head->ShowProfileEdit();
    head->ShowProfileDlg(Team, Mina, nullptr);
    head->OnFilesAction();
    // The pictures and dialogs the other windows open.
    const file_info picture = Picture(QStringLiteral("onscreen-1"), QStringLiteral("harbour.png"));
    auto feed = std::make_unique<FeedImageViewer>();
    feed->SetFeedImages(Team, 0, 500, {picture}, picture);
    auto storage = std::make_unique<StorageImageViewer>();
    storage->SetStorageFiles(Team, 0, 500, QString(), QStringLiteral("created"), 1, 0, QStringLiteral("Announcements"),
                             {picture}, picture);
    auto chat = std::make_unique<ChatImageViewer>();
    chat->SetRoomImage(Team, 700, 0, QStringLiteral("Desktop"), picture);
    auto profile = std::make_unique<ProfileImageViewer>();
    QPixmap face(200, 200);
    face.fill(Qt::darkCyan);
    profile->SetPicture(Picture(QStringLiteral("face"), QStringLiteral("Mina Park")), face);
    own_.push_back(std::move(feed));
    own_.push_back(std::move(storage));
    own_.push_back(std::move(chat));
    own_.push_back(std::move(profile));
    own_.push_back(std::make_unique<DepartmentFavoritesNameDlg>(nullptr));
    own_.push_back(std::make_unique<ImageCropDlg>());
    own_.push_back(std::make_unique<PreViewDlg>(nullptr, face));
    own_.push_back(std::make_unique<FileDownloadDlg>());
    for (const auto& window : own_)
        window->show();
    for (ProfileDlg* card : main->findChildren<ProfileDlg*>())
        card_ = card;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* card = qobject_cast<ProfileDlg*>(window))
            card_ = card;
    QVERIFY(card_);
    QVERIFY(head->GetSearchWidget() && head->GetSearchWidget()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!card_->findChild<QLabel*>(QStringLiteral("label_name_"))->text().isEmpty(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!own_.front()->isHidden(), WaitMs);
}

void TestWindowsOnScreen::cleanupTestCase()
{
    for (QWidget* window : ShownWindows())
        SavePicture(window, QLatin1String(window->metaObject()->className()));
    own_.clear();
    // The windows of the session go before its sign-out.
    const auto sessionWindow = [](QWidget* window) {
        return window != MainWindow::GetInstance() &&
               window != static_cast<QWidget*>(MainWindow::GetInstance()->GetChangeView());
    };
    for (QWidget* window : ShownWindows()) {
        if (sessionWindow(window))
            window->close();
    }
    QTRY_VERIFY([&] {
        const QList<QWidget*> windows = ShownWindows();
        return std::none_of(windows.cbegin(), windows.cend(), sessionWindow);
    }());
}

void TestWindowsOnScreen::noSourceTextsOnScreen()
{
    QStringList found;
    const QList<QWidget*> windows = ShownWindows();
    QVERIFY(windows.size() >= 12);
    for (QWidget* window : windows) {
        for (const QString& text : ReadableTexts(window)) {
            if (LooksUnfinished(text))
                found << QStringLiteral("%1: \"%2\"").arg(Describe(window), text);
        }
    }
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestWindowsOnScreen::everyWindowInsideItsScreen()
{
    if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1280)
        QSKIP("the offscreen platform's one screen is 800 x 600; the run on a 1280 x 800 screen checks this");
    QStringList outside;
    for (QWidget* window : ShownWindows()) {
        const QRect frame = window->frameGeometry();
        const QRect area = window->screen()->availableGeometry();
        // On a screen narrower than the window's own minimum, its left and top edges stay on it.
        const bool fits = window->minimumWidth() <= area.width() && window->minimumHeight() <= area.height();
        const bool inside = fits ? area.contains(frame) : area.contains(frame.topLeft());
        if (!inside)
            outside << QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7")
                           .arg(Describe(window))
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(area.width())
                           .arg(area.height());
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
}

void TestWindowsOnScreen::labelsHaveRoomForTheirText()
{
    // A one-line label shows its whole text or an elided one ("…"), never a text cut at its edge.
    QStringList cut;
    for (QWidget* window : ShownWindows()) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (!label->isVisibleTo(window) || label->wordWrap() || text.isEmpty() ||
                text.contains(QLatin1Char('\n')) || Qt::mightBeRichText(text))
                continue;
            if (label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width() + 1)
                cut << QStringLiteral("%1: %2 \"%3\" in %4 px")
                           .arg(Describe(window), label->objectName(), text)
                           .arg(label->contentsRect().width());
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestWindowsOnScreen::directoryStaysDocked()
{
    // Moved onto the screen together with the main window, not pulled over it.
    MainWindow* main = MainWindow::GetInstance();
    const QRect directory = static_cast<QWidget*>(main->GetChangeView())->frameGeometry();
    QCOMPARE(directory.left(), main->frameGeometry().right());
    QCOMPARE(directory.top(), main->frameGeometry().top());
}

void TestWindowsOnScreen::birthdayInEnglishOrder()
{
    // Mina's birthday in the demo data is 1990-04-12; the demo member's own is 1988-11-03.
    QCOMPARE(card_->findChild<QLabel*>(QStringLiteral("label7_birthday_"))->text(), QStringLiteral("4/12/1990"));
    QWidget* editor = nullptr;
    for (QWidget* window : ShownWindows())
        if (window->inherits("ProfileEditWidget"))
            editor = window;
    QVERIFY(editor);
    // The editor fills its choices when the member's profile comes, which may be after it shows.
    const QPointer<QWidget> shown(editor);
    const auto chosen = [shown] {
        QStringList texts;
        for (const char* name : {"combo_year_", "combo_month_", "combo_day_"})
            if (shown)
                texts << shown->findChild<QComboBox*>(QLatin1String(name))->currentText();
        return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(chosen(), (QStringList{"1988", "11", "3"}), 10000);
}

QObject* NewWindowsOnScreenTest()
{
    return new TestWindowsOnScreen;
}

#include "tst_windowsonscreen.moc"
