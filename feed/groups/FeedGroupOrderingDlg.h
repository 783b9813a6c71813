#pragma once

#include "api/Norvaneapi.h"

#include <QDialog>
#include <QVector>

class FeedGroupOrderingList;
class QPushButton;

// The member drags the favourite groups into the order the feed area lists them; Save sends that
// order to the service. One at a time, opened by the head bar and deleted when closed.
class FeedGroupOrderingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit FeedGroupOrderingDlg(QWidget* parent);

    // The rows, in the order given: a snapshot of the favourites at opening.
    void SetFeedGroups(const QVector<feedgroups_info>& groups);

    FeedGroupOrderingList* GroupList() const { return groupListWidget_; }
    QPushButton* SaveButton() const { return saveButton_; }

    static void _put_feedgroups_star_finished_callback(void* context, put_feedgroups_star_Ret* ret);

public slots:
    void OnSaveButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFailure();

    FeedGroupOrderingList* groupListWidget_;
    QPushButton* saveButton_;
    QVector<quint64> openedOrder_;
    Norvaneapi api_;
};
