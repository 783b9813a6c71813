// The administrators page's form and the parts it paints itself.
#include "FGConfigSelectManagerPage.h"

#include "FGUserSearchRetList.h"
#include "FeedGroupMembers.h"

#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "directory/JoinList.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Shared by the lines this page paints, so that they match.
const QColor kLine(208, 208, 208);

} // namespace

void FGConfigSelectManagerPage::BuildForm()
{
    // Comes first, since it creates the layout that the two parts below are added to.
    QVBoxLayout* verticalLayout = StartForm("FGConfigSelectManagerPage", 358, tr("Appoint Admins"));
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    searchIcon_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_search.png"), 0, 0, 0, 0);

    w1_ = new QWidget(this);
    w1_->setObjectName(QStringLiteral("w1_"));
    auto* grid = new QGridLayout(w1_);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    // Returns the edit and hands back the widget around it through the last argument; the grid
    // takes that widget, not the edit.
    inputEdit_ = BuildSearchRow(w1_, "inputWidget_", inputWidget_);
    inputEdit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Column 0 holds the search row over the member list, column 1 the count over the chosen list.
    // Sharing rows 2 and 3 keeps the two headers and the two lists aligned.
    grid->addWidget(inputWidget_, 2, 0);

    retList_ = new FGUserSearchRetList(w1_);
    retList_->setObjectName(QStringLiteral("retList_"));
    retList_->setFrameShape(QFrame::NoFrame);
    retList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(retList_, 3, 0);

    adminCountWidget_ = new QWidget(w1_);
    adminCountWidget_->setObjectName(QStringLiteral("adminCountWidget_"));
    adminCountWidget_->setFixedHeight(50);
    grid->addWidget(adminCountWidget_, 2, 1);

    selectList_ = new JoinList(w1_);
    selectList_->setObjectName(QStringLiteral("selectList_"));
    selectList_->setFrameShape(QFrame::NoFrame);
    selectList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(selectList_, 3, 1);
    verticalLayout->addWidget(w1_);

    // Creates both buttons and sets both pointers, so it must run before the constructor connects
    // applyButton_.
    w3_ = BuildButtonRow("w3_", 60, 0, applyButton_, cancelButton_);
    // Return in the search edit searches; it must not press Apply.
    applyButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    w3_->setStyleSheet(QStringLiteral("QWidget#w3_{background-color: rgb(255, 255, 255);}"));
    verticalLayout->addWidget(w3_);
}

bool FGConfigSelectManagerPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return FGConfigPage::eventFilter(watched, event);
    // The helper's result is passed on as it is: true would keep the edit from painting itself,
    // false lets it.
    if (watched == inputEdit_)
        return PaintSearchHint(inputEdit_, event, inputEdit_->hasFocus(), searchIcon_, tr("Name search"));
    if (watched == adminCountWidget_) {
        PaintAdminCount();
        return true;
    }
    // Swallowing this paint event affects w1_ alone; the lists and rows inside it receive paint
    // events of their own.
    if (watched == w1_) {
        PaintColumnLine();
        return true;
    }
    // An object that is not a widget gives null here and goes to the base class. The filters are
    // installed only after BuildForm(), so both members compared are set by then.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != inputWidget_ && widget != w3_)
        return FGConfigPage::eventFilter(watched, event);
    QPainter painter(widget);
    const QRect r = widget->rect();
    painter.setPen(kLine);
    // The search row gets its line along the bottom edge, the button row along the top, which sets
    // both off from the lists between them.
    if (widget == inputWidget_)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    else
        painter.drawLine(r.topLeft(), r.topRight());
    return true;
}

void FGConfigSelectManagerPage::PaintAdminCount()
{
    QPainter painter(adminCountWidget_);
    // Shifted right by 10 as a left margin for the text.
    const QRect r = adminCountWidget_->rect().translated(10, 0);
    const QRect title = DrawTextInRect(&painter, r, Qt::AlignLeft | Qt::AlignVCenter, tr("Administrator"), 9, false,
                                       Qt::black, false, true, 0);
    // The count starts 10 to the right of the drawn title, so it follows a longer translation: a
    // title ending at 80 puts it at 90. The lowest marker is filled first, so three administrators
    // give "3" followed by the translated "People".
    DrawTextInRect(&painter, QRect(QPoint(title.right() + 10, r.top()), r.bottomRight()),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%0%1").arg(selectList_->count()).arg(tr("People")),
                   9, false, QColor(0, 168, 255), false, false, 0);
    painter.setPen(kLine);
    // Taken unshifted, so that the line spans the full width and not just the text area.
    const QRect whole = adminCountWidget_->rect();
    painter.drawLine(whole.bottomLeft(), whole.bottomRight());
}

// The line between the two columns, from just above the search row to just below the member list.
void FGConfigSelectManagerPage::PaintColumnLine()
{
    QPainter painter(w1_);
    painter.setPen(kLine);
    // Both widgets are children of w1_, so their geometry is already in the painter's coordinates.
    // They fill the same grid column and share a right edge, which makes the line vertical: with
    // right() at 276 it runs at x 277, in the gap between the columns.
    const QRect input = inputWidget_->geometry();
    const QRect list = retList_->geometry();
    painter.drawLine(QPoint(input.right() + 1, input.top() - 1), QPoint(list.right() + 1, list.bottom() + 1));
}
