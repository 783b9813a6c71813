#pragma once

#include "FeedGroupDetail.h"

#include "common/widgets/ConfigTabDlg.h"

#include <QPixmap>

// The settings window of one feed group: a blue header with the group's name, team and member
// count over the tabs of its pages. Every member gets the notification and leave pages; an
// administrator also the name and cover, permissions, administrators and removal pages. The window
// makes no service call itself; its pages do. The group page that opens it is its parent.
class FGConfigDlg : public ConfigTabDlg
{
    Q_OBJECT
public:
    FGConfigDlg(const FeedGroupDetail* detail, QWidget* parent);

    // After a member was removed: the header shows one member fewer once repainted.
    void DecreaseUserCount();
    unsigned int GetUserCount() const { return detail_.usercount; }
    QWidget* GetGroupInfoWidget() const { return groupInfoWidget_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The group's name or cover changed: the page that opened the settings reads the group again.
    void sig_GroupChanged();

private:
    void BuildForm();
    void FitMemberTabs();
    void PaintHeader();

    FeedGroupDetail detail_;
    QPixmap teamLabel_;
    QWidget* groupInfoWidget_ = nullptr;
};
