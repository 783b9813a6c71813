/*
 * Assembles the settings dialog from a tab bar and five pages. The constructor builds the tabs and
 * the page area, creates the pages inside that area, adds them by index and starts the tabs. All
 * pages share one prompts object that the dialog owns, so the destructor deletes them before it
 * goes.
 */
#include "MainConfigDlg.h"

#include "MCPageChat.h"
#include "MCPageFile.h"
#include "MCPageGeneral.h"
#include "MCPageGroup.h"
#include "MCPageNotice.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/FGConfigTabButton.h"

#include <QAction>
#include <QVBoxLayout>

MainConfigDlg::MainConfigDlg(QWidget* parent, std::unique_ptr<SettingsPrompts> prompts)
    : ConfigTabDlg(parent)
    , MainEventFilter(parent, this)
    , prompts_(prompts ? std::move(prompts) : std::make_unique<SettingsPrompts>())
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    SettingsPrompts* services = prompts_.get();
    // The order must match the tab titles in BuildForm, because page i is added under tab i: index
    // 1 is both MCPageNotice and "Notifications".
    const QVector<MCPage*> pages{new MCPageGeneral(pageWidget_, services), new MCPageNotice(pageWidget_, services),
                                 new MCPageGroup(pageWidget_, services), new MCPageChat(pageWidget_, services),
                                 new MCPageFile(pageWidget_, services)};
    for (int i = 0; i < pages.size(); ++i)
        AddPage(i, pages[i]);
    StartTabs();

    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);

    // Comes last, so that the widget tree it is given already holds the tabs and the pages.
    ScaleWidgetTreeByDpi(this);
}

// The pages hold the shell; they go before it rather than with the dialog's children.
MainConfigDlg::~MainConfigDlg()
{
    // A deleted page takes itself off its parent's child list, so Qt does not delete it again.
    // Clearing the list leaves no dangling pointers for the base class.
    qDeleteAll(pages_);
    pages_.clear();
}

void MainConfigDlg::BuildForm()
{
    setObjectName(QStringLiteral("MainConfigDlg"));
    setFixedSize(560, 430);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QDialog#MainConfigDlg{ background-color: rgb(255, 255, 255); }"));
    setWindowTitle(tr("Settings"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // The page area starts below a 50 pixel tab bar and fills the rest of the fixed size: 50 + 380
    // = 430.
    BuildTabsAndPageArea(verticalLayout, {tr("General"), tr("Notifications"), tr("Groups"), tr("Messages"), tr("File")},
                         QRect(0, 50, 560, 380));
    for (FGConfigTabButton* button : qAsConst(tabButtons_))
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
