#include "EmojiPeekWidget.h"

#include "DpiScale.h"
#include "PixPool.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int EmojiSide = 24;
constexpr int Columns = 10;

} // namespace

EmojiPeekWidget::EmojiPeekWidget(QWidget* parent)
    : QWidget(parent, Qt::Popup)
    , list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("EmojiPeekWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
    const int side = ScaleByDpi(EmojiSide);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(side, side));
    list_->setGridSize(QSize(side + ScaleByDpi(8), side + ScaleByDpi(8)));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    const QHash<quint32, QPixmap>& emoji = PixPool::GetInstance()->EmojiMap();
    QList<quint32> codes = emoji.keys();
    std::sort(codes.begin(), codes.end());
    for (quint32 code : qAsConst(codes)) {
        auto* item = new QListWidgetItem(QIcon(emoji.value(code)), QString(), list_);
        item->setData(Qt::UserRole, code);
    }
    connect(list_, &QListWidget::itemClicked, this, &EmojiPeekWidget::OnItemClicked);
    resize(Columns * (side + ScaleByDpi(8)) + ScaleByDpi(24), ScaleByDpi(200));
}

void EmojiPeekWidget::OnItemClicked(QListWidgetItem* item)
{
    emit sig_InsertEmoji(item->data(Qt::UserRole).toUInt());
    close();
}
