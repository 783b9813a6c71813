// The members window's form and the parts it paints itself.
#include "FeedGroupUserDlg.h"

#include "FeedGroupMembers.h"
#include "FeedGroupUserList.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kEdge(219, 219, 219);

} // namespace

void FeedGroupUserDlg::BuildForm()
{
    setObjectName(QStringLiteral("FeedGroupUserDlg"));
    setFixedSize(300, 400);
    setWindowTitle(tr("Members"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    teamLabel_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_gray.png"), 0, 0, 0, 0);
    searchIcon_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_search.png"), 0, 0, 0, 0);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 1, 0, 0);

    labelWidget_ = new QWidget(this);
    labelWidget_->setObjectName(QStringLiteral("labelWidget_"));
    labelWidget_->setFixedHeight(70);
    labelWidget_->setStyleSheet(QStringLiteral("QWidget#labelWidget_{ background-color: rgb(255, 255, 255); }"));
    auto* labelLayout = new QHBoxLayout(labelWidget_);
    labelLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    labelLayout->setSpacing(0);
    labelLayout->setContentsMargins(0, 0, 20, 0);
    labelLayout->addStretch();
    inviteButton_ = new QSkinButton(labelWidget_);
    inviteButton_->setObjectName(QStringLiteral("inviteButton_"));
    inviteButton_->setFixedSize(90, 30);
    inviteButton_->setText(tr("Invite"));
    inviteButton_->pointSize = 10;
    inviteButton_->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_white_s.png"), 15);
    // Return in the search edit searches; it must not press "Invite".
    inviteButton_->setAutoDefault(false);
    labelLayout->addWidget(inviteButton_);
    verticalLayout->addWidget(labelWidget_);

    inputEdit_ = BuildSearchRow(this, "findWidget_", findWidget_);
    inputEdit_->setFixedWidth(280);
    findWidget_->setStyleSheet(QStringLiteral("QWidget#findWidget_{background-color: rgb(255, 255, 255);}"));
    verticalLayout->addWidget(findWidget_, 0, Qt::AlignVCenter);

    userList_ = new FeedGroupUserList(this);
    userList_->setObjectName(QStringLiteral("userList_"));
    userList_->setFrameShape(QFrame::NoFrame);
    userList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    userList_->setMouseTracking(true);
    userList_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalLayout->addWidget(userList_);

    ScaleWidgetTreeByDpi(this);
}

void FeedGroupUserDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kEdge);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool FeedGroupUserDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return QDialog::eventFilter(watched, event);
    if (watched == labelWidget_) {
        PaintHeader();
        return true;
    }
    if (watched == findWidget_) {
        PaintFindEdge();
        return true;
    }
    if (watched == inputEdit_)
        return PaintSearchHint(inputEdit_, event, inputEdit_->hasFocus(), searchIcon_, tr("Name search"));
    return QDialog::eventFilter(watched, event);
}

void FeedGroupUserDlg::PaintFindEdge()
{
    QPainter painter(findWidget_);
    const QRect r = findWidget_->rect();
    painter.fillRect(r, Qt::white);
    painter.setPen(kEdge);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// The group's name and its member count on one line left of "Invite", cut so the count stays in
// view; the team's name in a grey outline below.
void FeedGroupUserDlg::PaintHeader()
{
    QPainter painter(labelWidget_);
    const QRect r = labelWidget_->rect();
    painter.fillRect(r, Qt::white);
    const QPoint b = inviteButton_->pos();
    const QString count = QStringLiteral("%0%1").arg(detail_.usercount).arg(tr("Persons"));
    const int countWidth = TextRect(9, false, r, Qt::AlignLeft | Qt::AlignTop, count).width();

    const QRect nameArea(r.left() + 20, b.y() - 3, b.x() - 10 - countWidth - (r.left() + 20), r.height());
    const QRect name = DrawTextInRect(&painter, nameArea, Qt::AlignLeft | Qt::AlignTop, detail_.info.groupname, 10,
                                      true, Qt::black, true, true, 0);
    const QRect countArea(QPoint(name.right() + 10, name.top()), QPoint(b.x(), name.bottom()));
    DrawTextInRect(&painter, countArea, Qt::AlignLeft | Qt::AlignTop, count, 9, false, QColor(150, 150, 150), true,
                   false, 0);

    if (team_info* team = TeamPool::GetInstance()->FindTeam(detail_.info.team)) {
        const QRect area(QPoint(r.left() + 27, name.bottom() + 8), QPoint(b.x() - 10, name.bottom() + 8 + r.height()));
        const QString text = ElideText(8, false, team->name, Qt::ElideRight, area.width());
        const QRect bounds = TextRect(8, false, area, Qt::AlignLeft | Qt::AlignTop, text);
        DrawSlicedPixmap(&painter, ExpandRectForWindowFrame(bounds), teamLabel_, 10, 1, 10);
        DrawTextInRect(&painter, bounds, Qt::AlignLeft | Qt::AlignTop, text, 8, false, QColor(150, 150, 150), false,
                       false, 0);
    }
    painter.setPen(kEdge);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
}
