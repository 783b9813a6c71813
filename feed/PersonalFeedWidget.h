#pragma once

#include "CustomFeedWidget.h"

// The posts of one member, under the member's header: the signed-in member's own, or another's.
class PersonalFeedWidget : public CustomFeedWidget
{
    Q_OBJECT
public:
    PersonalFeedWidget(qulonglong team, qulonglong user, QWidget* parent);

    // Another member for the page; LoadFirstFeeds shows them.
    void SetUser(qulonglong team, qulonglong user);
    qulonglong GetUser() const { return user_; }

signals:
    void sig_FeedGroupClicked(qulonglong team, qulonglong feedGroup);

protected:
    void SetFilter(get_feeds_Arg& arg) const override;
    Feed HeaderRow() const override;
    QString Title() const override;

private:
    qulonglong team_;
    qulonglong user_;
};
