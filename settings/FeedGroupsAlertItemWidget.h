#pragma once

#include "api/ItemRecords.h"

#include <QPixmap>
#include <QWidget>

class QComboBox;
class QLabel;

// One row of the settings' group list: a team header, or a group with its three switches (new
// posts, comments, watching) as On/Off drop-downs. The row carries its group's record.
class FeedGroupsAlertItemWidget : public QWidget, public feedgroups_info
{
    Q_OBJECT
public:
    FeedGroupsAlertItemWidget(const feedgroups_info& info, QWidget* parent);

    bool IsTeamHeader() const { return feedgroup == 0; }
    bool expanded = true;
    bool firstTeamHeader = false;
    bool lastRow = false;

    // Shows the switches of the record without sending anything (a refused save undone).
    void ShowSwitches(bool watch, bool feed, bool reply);
    void HidePopups();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void sig_AlertChanged(feedgroups_info groupsInfo);

protected slots:
    void OnComboChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildForm();
    void SetUpCombo(QComboBox* combo, bool on, bool enabled);
    bool FilterComboEvent(QComboBox* combo, QEvent* event);

    QPixmap dropArrow_;
    QPixmap openArrow_;
    QPixmap closedArrow_;
    QLabel* labels_[3] = {};
    QComboBox* comboFeed_ = nullptr;
    QComboBox* comboReply_ = nullptr;
    QComboBox* comboWatch_ = nullptr;
};
