#pragma once

#include "TreeAvatarCache.h"

#include <QPixmap>
#include <QStyledItemDelegate>

class DepartmentTree;
struct TreeItemData;

// Paints the rows of the organisation tree and gives them their height: members with a round
// picture, presence and call icons, name, duty and rank, absence and status message; departments and
// groups with their name and check box; teams and the favourites root in bold. During a drag into
// the favourites it paints the drop indicator. Reads only; every fixed picture is loaded once.
class DepartmentTreeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DepartmentTreeItemDelegate(DepartmentTree* tree);
    ~DepartmentTreeItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QRect GetCheckBoxRect(const QRect& rowRect, const QStyleOptionViewItem& option) const;
    void DrawCheckBox(QPainter* painter, const QRect& rect, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const;

    // The next paint of the key's rows asks the pixmap pool again.
    void ForgetAvatar(const QString& thumbKey) const { avatars_.Forget(thumbKey); }

private:
    DepartmentTree* Tree() const;
    const TreeItemData* RowOf(const QModelIndex& index) const;
    void PaintUserRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const TreeItemData& row) const;
    void PaintDepartmentRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                            const TreeItemData& row) const;
    // Draws the picture centred vertically on centreOf, starting at left; its rectangle.
    static QRect DrawIconAfter(QPainter* painter, const QPixmap& icon, int left, const QRect& centreOf);

    QPixmap defaultProfile_;
    QPixmap checkUnchecked_;
    QPixmap checkChecked_;
    QPixmap checkPartial_;
    QPixmap presenceElsewhere_;
    QPixmap presenceAway_;
    QPixmap presenceOnline_;
    QPixmap callBusy_;
    QPixmap callFree_;
    mutable TreeAvatarCache avatars_;
};
