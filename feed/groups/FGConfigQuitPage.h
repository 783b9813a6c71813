#pragma once

#include "FGConfigPage.h"

#include "api/Norvaneapi.h"

class QSkinButton;

// Leaving the group: after the member confirms, the service says whether the member is an
// administrator the group still needs or whose leaving deletes it; the page asks or refuses
// accordingly, and only then removes the member and drops the group from the feed area.
class FGConfigQuitPage : public FGConfigPage
{
    Q_OBJECT
public:
    FGConfigQuitPage(const FeedGroupDetail* detail, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    static void _delete_feedgroup_user_prepare_finished_callback(void* context, delete_feedgroup_user_prepare_Ret* ret);
    static void _delete_feedgroup_user_finished_callback(void* context, delete_feedgroup_user_Ret* ret);

private slots:
    void OnQuitButtonClicked();

private:
    void OnPrepareFinished(const delete_feedgroup_user_prepare_Ret& ret);
    void OnLeaveFinished(const delete_feedgroup_user_Ret& ret);
    bool Confirm(const QString& title, const QString& text);
    void Leave();
    void PaintExplanation();

    Norvaneapi api_;
    QWidget* w1_ = nullptr;
    QSkinButton* quitButton_ = nullptr;
};
