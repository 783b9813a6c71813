/*
 * Switches a page's sub-pages through a row of text tabs. AddTab() stores each button and its
 * sub-page at the same index of two lists, and a click passes that index to Show(). No current tab
 * is kept: a tab's colour is worked out from its sub-page while painting. Finish() belongs after
 * the last AddTab(), because its stretching space pushes the tabs to the left.
 */
#include "FGConfigSubTabs.h"

#include "common/widgets/DrawingHelpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>

FGConfigSubTabs::FGConfigSubTabs(QWidget* page)
    : QObject(page)
    , page_(page)
    , bar_(new QWidget(page))
    , layout_(new QHBoxLayout(bar_))
{
    bar_->setObjectName(QStringLiteral("tabButtonWidget_"));
    bar_->setFixedHeight(50);
    layout_->setSpacing(5);
    layout_->setContentsMargins(20, 0, 20, 0);
    bar_->installEventFilter(this);
}

QPushButton* FGConfigSubTabs::AddTab(const char* name, const QString& text, QWidget* subPage)
{
    if (!tabs_.isEmpty())
        layout_->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* tab = new QPushButton(text, bar_);
    tab->setObjectName(QString::fromLatin1(name));
    tab->setFixedHeight(30);
    tab->installEventFilter(this);
    layout_->addWidget(tab);
    // Captured by value in the click handler; it stays right because tabs are only ever appended.
    const int index = tabs_.size();
    tabs_.append(tab);
    subPages_.append(subPage);
    connect(tab, &QPushButton::clicked, this, [this, index] { Show(index); });
    return tab;
}

void FGConfigSubTabs::Finish()
{
    layout_->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void FGConfigSubTabs::Show(int index)
{
    // An index that matches no sub-page, such as -1, hides them all.
    for (int i = 0; i < subPages_.size(); ++i)
        subPages_[i]->setVisible(i == index);
    // The tabs do not notice a sub-page being shown or hidden, so each is told to repaint.
    for (QPushButton* tab : qAsConst(tabs_))
        tab->update();
}

bool FGConfigSubTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar_) {
        if (event->type() != QEvent::Paint)
            return false;
        QPainter painter(bar_);
        const QRect r = bar_->rect();
        painter.fillRect(r, Qt::white);
        painter.setPen(QColor(208, 208, 208));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        return true;
    }
    // The cast pointer is only compared with the stored tabs, so an object of another type simply
    // gives -1.
    const int index = tabs_.indexOf(static_cast<QPushButton*>(watched));
    if (index < 0)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        page_->setCursor(Qt::PointingHandCursor);
        return false;
    case QEvent::Leave:
        page_->setCursor(Qt::ArrowCursor);
        return false;
    case QEvent::Paint: {
        QPushButton* tab = tabs_[index];
        QPainter painter(tab);
        // Asks isHidden() rather than isVisible(), which would also be false for the chosen
        // sub-page while the page around it is not shown.
        const QColor colour = !subPages_[index]->isHidden() ? QColor(0, 168, 255) : QColor(Qt::black);
        DrawTextInRect(&painter, tab->rect(), Qt::AlignCenter, tab->text(), 10, false, colour, false, false, 0);
        return true;
    }
    default:
        return false;
    }
}
