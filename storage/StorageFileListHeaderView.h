#pragma once

#include "common/widgets/QSkinHeaderView.h"

#include <QRect>
#include <QVector>

// The column header above the shared-files list. It keeps each column's horizontal extent so that the
// row painter draws a row's cells under the header's columns.
class StorageFileListHeaderView : public QSkinHeaderView
{
    Q_OBJECT
public:
    explicit StorageFileListHeaderView(QWidget* parent = nullptr);

    void UpdateSectionRects();
    // The column's part of an item rectangle; (0, 0, -1, -1) for a column the header does not have.
    QRect GetColumnRect(const QRect& itemRect, int column) const;
    void HideColumn(int logical);
    void ShowColumn(int logical);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVector<QRect> sectionRects_;
};
