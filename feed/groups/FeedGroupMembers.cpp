#include "FeedGroupMembers.h"

#include "common/session/TeamPool.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QHBoxLayout>

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kThumbSize = 150;

} // namespace

void FillMemberNames(QVector<feedgroup_user_info>& members, quint64 team)
{
    TeamPool* pool = TeamPool::GetInstance();
    for (feedgroup_user_info& member : members) {
        const user_info* user = pool->FindUser(team, member.user);
        if (!user)
            user = &pool->GetEmptyUserInfo(team, member.user, 0);
        member.spare1 = user->name;
        member.spare2 = user->department.name;
    }
}

void SortMembersByName(QVector<feedgroup_user_info>& members)
{
    std::sort(members.begin(), members.end(),
              [](const feedgroup_user_info& a, const feedgroup_user_info& b) { return a.spare1 < b.spare1; });
}

bool HoldsMember(quint64 team, quint64 user)
{
    return TeamPool::GetInstance()->FindUser(team, user) != nullptr;
}

QLineEdit* BuildSearchRow(QWidget* parent, const char* rowName, QWidget*& row)
{
    row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(rowName));
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->setFixedHeight(50);
    auto* layout = new QHBoxLayout(row);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* edit = new QLineEdit(row);
    edit->setObjectName(QStringLiteral("inputEdit_"));
    edit->setFrame(false);
    edit->setFixedHeight(30);
    SetWidgetFont(edit, 9, false, true);
    SetLineEditStyle(edit, QStringLiteral("242,242,242"), 10, 5, 10, 5);
    layout->addWidget(edit);
    return edit;
}

bool PaintSearchHint(QLineEdit* edit, QEvent* paintEvent, bool focused, const QPixmap& icon, const QString& hint)
{
    if (!edit->text().isEmpty() || focused)
        return false;
    static_cast<QObject*>(edit)->event(paintEvent);
    QPainter painter(edit);
    const QRect r = edit->rect();
    const QPoint at(r.left() + 8, r.top() + (r.height() - icon.height()) / 2);
    painter.drawPixmap(at, icon);
    painter.setPen(QColor(Qt::lightGray));
    painter.drawText(QRect(QPoint(at.x() + icon.width() + 5, r.top()), r.bottomRight()),
                     Qt::AlignLeft | Qt::AlignVCenter, hint);
    return true;
}

void PaintRoundPicture(QPainter* painter, const QRect& square, quint64 team, quint64 user, const QPixmap& placeholder)
{
    PixPool* pool = PixPool::GetInstance();
    const QPixmap cached = pool->GetCachedPixmap(pool->GetProfileThumbKey(team, user, kThumbSize), true);
    const QPixmap face = cached.isNull()
                             ? placeholder.scaled(square.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             : CropPixmapToFill(cached, square.width(), square.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath circle;
    circle.addEllipse(square);
    painter->setClipPath(circle);
    painter->drawPixmap(square, face);
    painter->restore();
}

void PaintNameAndDepartment(QPainter* painter, const QRect& row, int left, const QString& name,
                            const QString& department)
{
    painter->save();
    QFont font = painter->font();
    font.setPointSize(9);
    font.setWeight(75);
    painter->setFont(font);
    painter->setPen(QColor(26, 28, 32));
    QRect nameBounds;
    painter->drawText(QRect(left, row.top(), row.width(), row.height()), Qt::AlignLeft | Qt::AlignVCenter, name,
                      &nameBounds);
    font.setPointSize(8);
    painter->setFont(font);
    painter->setPen(QColor(150, 150, 150));
    painter->drawText(QRect(QPoint(nameBounds.right() + 7, row.top()), QPoint(row.right() - 7, row.bottom())),
                      Qt::AlignLeft | Qt::AlignVCenter, department);
    painter->restore();
}
