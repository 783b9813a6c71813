#include "FGConfigDlg.h"

#include "FGConfigAlarmPage.h"
#include "FGConfigBanishPage.h"
#include "FGConfigChangeNamePage.h"
#include "FGConfigChangePermissionPage.h"
#include "FGConfigQuitPage.h"
#include "FGConfigSelectManagerPage.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/FGConfigTabButton.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kAdministrator = 2;
constexpr int kFirstTabWidth = 95;
constexpr int kTabWidth = 93;

} // namespace

FGConfigDlg::FGConfigDlg(const FeedGroupDetail* detail, QWidget* parent)
    : ConfigTabDlg(parent)
    , detail_(*detail)
    , teamLabel_(LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_white.png"), 0, 0, 0, 0))
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    groupInfoWidget_->installEventFilter(this);
    buttonWidget_->installEventFilter(this);

    auto* alarmPage = new FGConfigAlarmPage(&detail_, pageWidget_);
    AddPage(0, alarmPage);
    AddPage(1, new FGConfigQuitPage(&detail_, pageWidget_));
    if (detail_.membertype == kAdministrator) {
        auto* namePage = new FGConfigChangeNamePage(&detail_, pageWidget_);
        AddPage(2, namePage);
        connect(namePage, &FGConfigChangeNamePage::sig_GroupChanged, this, &FGConfigDlg::sig_GroupChanged);
        auto* permissionPage = new FGConfigChangePermissionPage(&detail_, pageWidget_);
        AddPage(3, permissionPage);
        connect(permissionPage, &FGConfigChangePermissionPage::sig_AlarmOptChanged, alarmPage,
                &FGConfigAlarmPage::OnAlarmOptionChanged);
        auto* managerPage = new FGConfigSelectManagerPage(&detail_, pageWidget_);
        AddPage(4, managerPage);
        auto* banishPage = new FGConfigBanishPage(&detail_, pageWidget_);
        AddPage(5, banishPage);
        connect(banishPage, &FGConfigBanishPage::sig_UserBanished, managerPage,
                &FGConfigSelectManagerPage::RefreshSelectableUserList);
    } else {
        FitMemberTabs();
    }
    StartTabs();
    ScaleWidgetTreeByDpi(this);
}

void FGConfigDlg::BuildForm()
{
    setObjectName(QStringLiteral("FGConfigDlg"));
    setFixedSize(560, 400);
    setStyleSheet(QStringLiteral("QDialog#FGConfigDlg{ background-color: rgb(255, 255, 255); }"));
    setWindowTitle(tr("Settings"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    groupInfoWidget_ = new QWidget(this);
    groupInfoWidget_->setObjectName(QStringLiteral("groupInfoWidget_"));
    groupInfoWidget_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    groupInfoWidget_->setFixedHeight(50);
    auto* infoLayout = new QHBoxLayout(groupInfoWidget_);
    infoLayout->setSpacing(6);
    infoLayout->setContentsMargins(11, 5, 11, 11);
    verticalLayout->addWidget(groupInfoWidget_);

    BuildTabsAndPageArea(verticalLayout,
                         {tr("Notifications Settings"), tr("Leave"), tr("Update cover photo & group name"),
                          tr("Permissions"), tr("Appoint Admins"), tr("Remove from Group")},
                         QRect(0, 100, 560, 300));
    for (int i = 0; i < tabButtons_.size(); ++i)
        tabButtons_[i]->setFixedWidth(i == 0 ? kFirstTabWidth : kTabWidth);
}

// A plain member's two tabs stand at the left, each as wide as its text and 30 pixels more.
void FGConfigDlg::FitMemberTabs()
{
    for (int i = 0; i < 2; ++i) {
        FGConfigTabButton* button = tabButtons_[i];
        const QRect text =
            TextRectWithFont(button->font(), buttonWidget_->rect(), Qt::AlignLeft | Qt::AlignTop, button->text());
        button->setMinimumWidth(i == 0 ? kFirstTabWidth : kTabWidth);
        button->setMaximumWidth(qMax(button->minimumWidth(), text.width() + 30));
    }
    for (int i = 2; i < tabButtons_.size(); ++i)
        tabButtons_[i]->hide();
    buttonLayout_->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void FGConfigDlg::DecreaseUserCount()
{
    if (detail_.usercount > 0)
        --detail_.usercount;
}

bool FGConfigDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        if (watched == groupInfoWidget_) {
            PaintHeader();
            return true;
        }
        if (watched == buttonWidget_) {
            QPainter painter(buttonWidget_);
            const QRect r = buttonWidget_->rect();
            painter.fillRect(r, Qt::white);
            painter.setPen(QColor(219, 219, 219));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            return true;
        }
    }
    return ConfigTabDlg::eventFilter(watched, event);
}

void FGConfigDlg::PaintHeader()
{
    QPainter painter(groupInfoWidget_);
    const QRect r = groupInfoWidget_->rect();
    painter.fillRect(r, QColor(0, 168, 255));
    QFont nameFont = painter.font();
    nameFont.setWeight(75);
    nameFont.setPointSize(12);
    QFont smallFont = painter.font();
    smallFont.setPointSize(8);

    const QString count = QStringLiteral("%0%1").arg(detail_.usercount).arg(tr("Persons"));
    const QRect countRect = DrawTextWithFont(&painter, r.adjusted(0, 0, -20, 0), Qt::AlignRight | Qt::AlignVCenter,
                                             count, smallFont, Qt::white, false, true, 0);
    const QRect nameArea(QPoint(r.left() + 20, r.top()), QPoint(countRect.left() - 100, r.bottom()));
    const QRect nameRect = DrawTextWithFont(&painter, nameArea, Qt::AlignLeft | Qt::AlignVCenter,
                                            detail_.info.groupname, nameFont, Qt::white, true, true, 0);
    team_info* team = TeamPool::GetInstance()->FindTeam(detail_.info.team);
    if (!team)
        return;
    const QRect teamArea(QPoint(nameRect.right() + 18, r.top()), QPoint(countRect.left() - 15, r.bottom() + 3));
    const QRect teamRect = DrawTextWithFont(&painter, teamArea, Qt::AlignLeft | Qt::AlignVCenter, team->name, smallFont,
                                            Qt::white, true, true, 0);
    DrawSlicedPixmap(&painter, ExpandRectForWindowFrame(teamRect), teamLabel_, 10, 1, 10);
}
