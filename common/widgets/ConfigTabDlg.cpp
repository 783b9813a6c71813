/*
 * Builds a row of tab buttons above a page area and switches the page shown there. A derived
 * dialog first builds the tabs and the area, then adds its pages, then starts the tabs; the later
 * calls use the buttons and the area made by the first. Pages are looked up by their button, and
 * an event filter on the area keeps the current page at its size.
 */
#include "ConfigTabDlg.h"

#include "FGConfigTabButton.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

ConfigTabDlg::ConfigTabDlg(QWidget* parent)
    : QDialog(parent)
{}

void ConfigTabDlg::BuildTabsAndPageArea(QVBoxLayout* layout, const QStringList& texts, const QRect& pageGeometry)
{
    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    buttonWidget_->setFixedHeight(50);
    buttonLayout_ = new QHBoxLayout(buttonWidget_);
    buttonLayout_->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttonLayout_->setSpacing(0);
    buttonLayout_->setContentsMargins(0, 0, 0, 0);

    buttonGroup_ = new QButtonGroup(this);
    buttonGroup_->setObjectName(QStringLiteral("buttonGroup_"));
    buttonGroup_->setExclusive(true);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new FGConfigTabButton(buttonWidget_);
        button->setObjectName(QStringLiteral("selButton%0_").arg(i));
        button->setText(texts[i]);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding); // the bar's full height
        buttonLayout_->addWidget(button);
        buttonGroup_->addButton(button);
        tabButtons_.append(button);
    }
    layout->addWidget(buttonWidget_);

    pageWidget_ = new QWidget(this);
    pageWidget_->setObjectName(QStringLiteral("pageWidget_"));
    layout->addWidget(pageWidget_);
    // The pages are created before the first layout pass; give the area its size now.
    pageWidget_->setGeometry(pageGeometry);
    // Just the current page follows a resize of the area; a hidden one gets the size when its tab
    // is clicked.
    pageWidget_->installEventFilter(this);
}

void ConfigTabDlg::AddPage(int tab, QWidget* page)
{
    // The tab must be a valid index. The page is not given a parent here, so it must already be a
    // child of the area for (0, 0) to mean the area's corner.
    pages_.insert(tabButtons_[tab], page);
    page->move(0, 0);
    page->resize(pageWidget_->size());
}

void ConfigTabDlg::StartTabs()
{
    connect(buttonGroup_, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ConfigTabDlg::OnTabButtonClicked);
    // setChecked() does not emit buttonClicked, so the signal is sent by hand to show the first
    // page; the connection must exist by then, and there must be at least one tab.
    tabButtons_[0]->setChecked(true);
    emit buttonGroup_->buttonClicked(tabButtons_[0]);
}

QWidget* ConfigTabDlg::PageOf(int tab) const
{
    // A tab without a page also gives null, because value() returns a default pointer for a
    // missing key.
    return tab >= 0 && tab < tabButtons_.size() ? pages_.value(tabButtons_[tab]) : nullptr;
}

QAbstractButton* ConfigTabDlg::TabButton(int tab) const
{
    return tab >= 0 && tab < tabButtons_.size() ? tabButtons_[tab] : nullptr;
}

void ConfigTabDlg::OnTabButtonClicked(QAbstractButton* button)
{
    QWidget* page = pages_.value(button);
    if (!page)
        return;
    // Sized before it is shown, so the page does not appear at an outdated size.
    page->resize(pageWidget_->size());
    page->show();
    page->raise();
    currentPage_ = page;
    // The others are hidden after the new page is up, so the area is not empty in between.
    for (QWidget* other : qAsConst(pages_)) {
        if (other != page)
            other->hide();
    }
}

bool ConfigTabDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pageWidget_ && event->type() == QEvent::Resize && currentPage_)
        currentPage_->resize(static_cast<QResizeEvent*>(event)->size());
    // Not consumed, so the area still handles its own resize.
    return false;
}
