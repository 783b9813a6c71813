#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;

// A frameless pop-up list: a click on an enabled row reports the row and closes the pop-up, and
// the pop-up closes when it loses activation.
class PopupListWidget : public QDialog
{
    Q_OBJECT
public:
    explicit PopupListWidget(QWidget* parent = nullptr);

    QListWidget* ListWidget() const { return list_; }
    void SetItemDisabled(int row, bool disabled);

signals:
    void sig_itemClicked(int index);

public slots:
    void OnItemClicked(QListWidgetItem* item);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* list_;
};
