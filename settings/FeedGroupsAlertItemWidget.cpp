#include "FeedGroupsAlertItemWidget.h"

#include "AlertComboItemDelegate.h"
#include "FeedGroupsAlertList.h"
#include "MCPage.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WidgetLook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>

FeedGroupsAlertItemWidget::FeedGroupsAlertItemWidget(const feedgroups_info& info, QWidget* parent)
    : QWidget(parent)
    , feedgroups_info(info)
    , dropArrow_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_dropbox.png"), 0, 0, 0, 0))
    , openArrow_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_open_close.png"), 0, 0, 11, 10))
    , closedArrow_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_open_close.png"), 12, 0, 11, 10))
{
    BuildForm();
    if (IsTeamHeader()) {
        for (QWidget* w : {static_cast<QWidget*>(labels_[0]), static_cast<QWidget*>(labels_[1]),
                           static_cast<QWidget*>(labels_[2]), static_cast<QWidget*>(comboFeed_),
                           static_cast<QWidget*>(comboReply_), static_cast<QWidget*>(comboWatch_)})
            w->hide();
        return;
    }
    SetUpCombo(comboFeed_, alertfeed, alerttype == 1);
    SetUpCombo(comboReply_, alertreply, alerttype == 1);
    SetUpCombo(comboWatch_, watchfeed, true);
    for (QLabel* label : labels_)
        SetWidgetFont(label, 9, false, false);
    ScaleWidgetTreeByDpi(this);
}

void FeedGroupsAlertItemWidget::BuildForm()
{
    setObjectName(QStringLiteral("FeedGroupsAlertItemWidget"));
    resize(450, 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(40);
    setMouseTracking(true);
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addItem(new QSpacerItem(130, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const QString texts[] = {tr("New post"), tr("Comment"), tr("Watch feed")};
    QComboBox** combos[] = {&comboFeed_, &comboReply_, &comboWatch_};
    const char* comboNames[] = {"comboFeed_", "comboReply_", "comboWatch_"};
    for (int i = 0; i < 3; ++i) {
        labels_[i] = new QLabel(texts[i], this);
        labels_[i]->setObjectName(QStringLiteral("label_%0").arg(i + 1));
        labels_[i]->setAlignment(Qt::AlignCenter);
        labels_[i]->setMargin(5);
        *combos[i] = new QComboBox(this);
        (*combos[i])->setObjectName(QString::fromLatin1(comboNames[i]));
        (*combos[i])->setFixedSize(50, 30);
        row->addWidget(labels_[i]);
        row->addWidget(*combos[i]);
        row->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    }
}

// Connected after the stored value is shown, so building the row sends nothing.
void FeedGroupsAlertItemWidget::SetUpCombo(QComboBox* combo, bool on, bool enabled)
{
    combo->setEnabled(enabled);
    combo->addItem(tr("On"), true);
    combo->addItem(tr("Off"), false);
    combo->setCurrentIndex(on ? 0 : 1);
    combo->setItemDelegate(new AlertComboItemDelegate(combo));
    combo->installEventFilter(this);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FeedGroupsAlertItemWidget::OnComboChanged);
}

void FeedGroupsAlertItemWidget::ShowSwitches(bool watch, bool feed, bool reply)
{
    watchfeed = watch;
    alertfeed = feed;
    alertreply = reply;
    const std::pair<QComboBox*, bool> shown[] = {{comboFeed_, feed}, {comboReply_, reply}, {comboWatch_, watch}};
    for (const auto& [combo, on] : shown) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(on ? 0 : 1);
    }
}

void FeedGroupsAlertItemWidget::HidePopups()
{
    for (QComboBox* combo : {comboFeed_, comboReply_, comboWatch_})
        combo->hidePopup();
}

void FeedGroupsAlertItemWidget::OnComboChanged(int)
{
    alertfeed = comboFeed_->currentData().toBool();
    alertreply = comboReply_->currentData().toBool();
    watchfeed = comboWatch_->currentData().toBool();
    emit sig_AlertChanged(*this);
}

bool FeedGroupsAlertItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    for (QComboBox* combo : {comboFeed_, comboReply_, comboWatch_}) {
        if (watched == combo)
            return FilterComboEvent(combo, event);
    }
    return false;
}

bool FeedGroupsAlertItemWidget::FilterComboEvent(QComboBox* combo, QEvent* event)
{
    auto* list = parentWidget() ? qobject_cast<FeedGroupsAlertList*>(parentWidget()->parentWidget()) : nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (list)
            list->SetPressedRow(this);
        return false;
    case QEvent::Wheel:
        // The wheel scrolls the list and never flips a switch.
        if (list)
            QCoreApplication::sendEvent(list, event);
        return true;
    case QEvent::Paint:
        MCPage::PaintFlatCombo(combo, dropArrow_);
        return true;
    default:
        return false;
    }
}

void FeedGroupsAlertItemWidget::paintEvent(QPaintEvent*)
{
    const QRect r = rect();
    const QColor line(219, 219, 219);
    QPainter painter(this);
    int textLeft = r.left() + 10;
    int textRight = r.right() + 10;
    if (IsTeamHeader()) {
        painter.fillRect(r, Qt::white);
        painter.setPen(line);
        if (!firstTeamHeader)
            painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        const QPixmap& arrow = expanded ? openArrow_ : closedArrow_;
        painter.drawPixmap(r.left() + 10, r.center().y() - arrow.height() / 2, arrow);
        textLeft = r.left() + 20 + arrow.width();
    } else {
        painter.fillRect(r, QColor(240, 240, 240));
        textRight = labels_[0]->geometry().left() - 5;
    }
    if (lastRow) {
        painter.setPen(line);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
    QFont textFont = painter.font();
    textFont.setPointSize(9);
    textFont.setBold(true);
    painter.setFont(textFont);
    painter.setPen(Qt::black);
    const QRect textRect(QPoint(textLeft, r.top()), QPoint(textRight, r.bottom()));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     ElideTextWithFont(textFont, groupname, Qt::ElideRight, textRect.width()));
}
