#include "ProfileEditTeamList.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/TextMeasure.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

ProfileEditTeamListItem::ProfileEditTeamListItem(qulonglong team, const QString& teamName, bool custom)
    : team(team)
    , teamName(teamName)
    , custom(custom)
{}

ProfileEditTeamListItemDelegate::ProfileEditTeamListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , more_(QStringLiteral(":/Norvane/image/btn_profile_more.png"))
{}

QRect ProfileEditTeamListItemDelegate::NameRect(const QRect& r) const
{
    return QRect(QPoint(r.left(), r.top()), QPoint(r.right() - more_.width() - 90, r.bottom()));
}

QRect ProfileEditTeamListItemDelegate::StateRect(const QRect& r) const
{
    return QRect(QPoint(r.right() - more_.width() - 80, r.top()), QPoint(r.right() - more_.width() - 10, r.bottom()));
}

QRect ProfileEditTeamListItemDelegate::MoreRect(const QRect& r) const
{
    return QRect(r.right() - more_.width(), r.top() + (r.height() - more_.height() + 1) / 2, more_.width(),
                 more_.height());
}

const ProfileEditTeamListItem* ProfileEditTeamListItemDelegate::ItemOf(const QStyleOptionViewItem& option,
                                                                       const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    if (!list || !index.isValid())
        return nullptr;
    return dynamic_cast<const ProfileEditTeamListItem*>(list->item(index.row()));
}

void ProfileEditTeamListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const ProfileEditTeamListItem* item = ItemOf(option, index);
    if (!item || !option.rect.isValid())
        return;
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, option.state & QStyle::State_MouseOver ? QColor(241, 238, 184) : QColor(Qt::white));
    painter->restore();

    painter->save();
    QFont font = painter->font();
    font.setPointSize(9);
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QRect name = NameRect(r);
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                      ElideTextWithFont(font, item->teamName, Qt::ElideRight, name.width()));
    painter->restore();

    painter->save();
    font = painter->font();
    font.setPointSize(8);
    painter->setFont(font);
    painter->setPen(item->custom ? QColor(0, 168, 255) : QColor(165, 165, 165));
    const QString state = item->custom ? QCoreApplication::translate("HeadWidget", "CustomSettting")
                                       : QCoreApplication::translate("HeadWidget", "DefaultSettting");
    painter->drawText(StateRect(r), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1").arg(state));
    painter->restore();

    painter->save();
    painter->drawPixmap(MoreRect(r), more_);
    painter->restore();
}

QSize ProfileEditTeamListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!ItemOf(option, index))
        return QSize(-1, -1);
    if (!option.rect.isValid())
        return QSize(20, 20);
    const auto* list = static_cast<const QListWidget*>(option.widget);
    return QSize(list->viewport()->width() - 50, ScaleByDpi(30));
}

ProfileEditTeamList::ProfileEditTeamList(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new ProfileEditTeamListItemDelegate(this));
    setMouseTracking(true);
    connect(this, &QListWidget::itemClicked, this, &ProfileEditTeamList::OnItemClicked);
}

void ProfileEditTeamList::AddTeam(qulonglong team, const QString& teamName, bool custom)
{
    insertItem(count(), new ProfileEditTeamListItem(team, teamName, custom));
}

void ProfileEditTeamList::OnItemClicked(QListWidgetItem* item)
{
    auto* row = dynamic_cast<ProfileEditTeamListItem*>(item);
    if (row && indexFromItem(row).isValid())
        emit sig_teamMoreButtonClicked(row->team, row->teamName);
}

void ProfileEditTeamList::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    setCursor(indexAt(event->pos()).isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
