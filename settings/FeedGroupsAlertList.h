#pragma once

#include <QListWidget>

class FeedGroupsAlertItemWidget;

// The settings' list of group rows: a click on a team header folds or unfolds that team's groups,
// and the wheel closes the drop-down that was last opened before it scrolls.
class FeedGroupsAlertList : public QListWidget
{
    Q_OBJECT
public:
    explicit FeedGroupsAlertList(QWidget* parent);

    void SetPressedRow(FeedGroupsAlertItemWidget* row) { pressedRow_ = row; }
    FeedGroupsAlertItemWidget* RowWidget(int row) const;

public slots:
    void OnItemClicked(QListWidgetItem* clickeditem);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    FeedGroupsAlertItemWidget* pressedRow_ = nullptr;
};
