#pragma once

#include "CustomFeedWidget.h"

struct get_user_team_Ret;

// The posts of one member, under the member's header: the signed-in member's own, or another's.
// Another member is first looked up at the service, so the page names them even when the team
// directory holds no record of them yet.
class PersonalFeedWidget : public CustomFeedWidget
{
    Q_OBJECT
public:
    PersonalFeedWidget(qulonglong team, qulonglong user, QWidget* parent);

    bool StartLoad() override;
    // Another member for the page; LoadUser shows them.
    void SetUser(qulonglong team, qulonglong user);
    // The own posts at once; another member's after the look-up. False when the member's team is
    // not known, so there is nothing to show.
    bool LoadUser();
    qulonglong GetUser() const { return user_; }

protected:
    void SetFilter(get_feeds_Arg& arg) const override;
    Feed HeaderRow() const override;
    QString Title() const override;

private:
    static void _get_user_team_finished_callback(void* context, get_user_team_Ret* ret);

    Norvaneapi memberApi_;
    qulonglong team_;
    qulonglong user_;
};
