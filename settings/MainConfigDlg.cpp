#include "MainConfigDlg.h"

#include "MCPageChat.h"
#include "MCPageFile.h"
#include "MCPageGeneral.h"
#include "MCPageGroup.h"
#include "MCPageNotice.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/FGConfigTabButton.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

MainConfigDlg::MainConfigDlg(QWidget* parent, std::unique_ptr<SettingsPrompts> prompts)
    : QDialog(parent)
    , MainEventFilter(parent, this)
    , prompts_(prompts ? std::move(prompts) : std::make_unique<SettingsPrompts>())
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    pageWidget_->installEventFilter(this);

    SettingsPrompts* services = prompts_.get();
    const QVector<MCPage*> pages{new MCPageGeneral(pageWidget_, services), new MCPageNotice(pageWidget_, services),
                                 new MCPageGroup(pageWidget_, services), new MCPageChat(pageWidget_, services),
                                 new MCPageFile(pageWidget_, services)};
    for (int i = 0; i < pages.size(); ++i) {
        pages_.insert(tabButtons_[i], pages[i]);
        pages[i]->move(0, 0);
        pages[i]->resize(pageWidget_->size());
    }
    connect(buttonGroup_, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &MainConfigDlg::OnTabButtonClicked);
    tabButtons_[0]->setChecked(true);
    emit buttonGroup_->buttonClicked(tabButtons_[0]);

    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);

    ScaleWidgetTreeByDpi(this);
}

// The pages hold the shell; they go before it rather than with the dialog's children.
MainConfigDlg::~MainConfigDlg()
{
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

    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    buttonWidget_->setFixedHeight(50);
    auto* horizontalLayout = new QHBoxLayout(buttonWidget_);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    buttonGroup_ = new QButtonGroup(this);
    buttonGroup_->setObjectName(QStringLiteral("buttonGroup_"));
    buttonGroup_->setExclusive(true);
    const QString texts[] = {tr("General"), tr("Notifications"), tr("Groups"), tr("Messages"), tr("File")};
    for (int i = 0; i < 5; ++i) {
        auto* button = new FGConfigTabButton(buttonWidget_);
        button->setObjectName(QStringLiteral("selButton%0_").arg(i));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setText(texts[i]);
        horizontalLayout->addWidget(button);
        buttonGroup_->addButton(button);
        tabButtons_.append(button);
    }
    verticalLayout->addWidget(buttonWidget_);

    pageWidget_ = new QWidget(this);
    pageWidget_->setObjectName(QStringLiteral("pageWidget_"));
    verticalLayout->addWidget(pageWidget_);
    // The pages are created before the first layout pass; give the area its size now.
    pageWidget_->setGeometry(0, 50, 560, 380);
}

MCPage* MainConfigDlg::PageOf(int tab) const
{
    return tab >= 0 && tab < tabButtons_.size() ? pages_.value(tabButtons_[tab]) : nullptr;
}

QAbstractButton* MainConfigDlg::TabButton(int tab) const
{
    return tab >= 0 && tab < tabButtons_.size() ? tabButtons_[tab] : nullptr;
}

void MainConfigDlg::OnTabButtonClicked(QAbstractButton* button)
{
    MCPage* page = pages_.value(button);
    if (!page)
        return;
    page->resize(pageWidget_->size());
    page->show();
    page->raise();
    currentPage_ = page;
    for (MCPage* other : qAsConst(pages_)) {
        if (other != page)
            other->hide();
    }
}

bool MainConfigDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pageWidget_ && event->type() == QEvent::Resize && currentPage_)
        currentPage_->resize(static_cast<QResizeEvent*>(event)->size());
    return false;
}
