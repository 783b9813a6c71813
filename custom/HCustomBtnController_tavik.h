#pragma once

#include "HCustomBtnController_base.h"
#include "PortalQuery.h"
#include "PortalSettings.h"

#include "platform/BrowserFormPost.h"

#include <QObject>

#include <functional>

// The portal buttons of the customer build with two groupware portals: 0 refreshes the counts,
// 1 opens the member's mail and 2 the approval box (both signed on with the member's own sign-in),
// 3 opens the service notices. Mail and approval show unread counts read from the portal.
//
// The portal queries do not wait: detection and counts arrive later and belong to the session they
// were asked for, so an answer that comes after log-out changes and starts nothing. A refresh asked
// for while the portal is still being detected runs once detection is done.
class HCustomBtnController_tavik : public HCustomBtnController_base
{
public:
    enum PortalKind
    {
        portal_none = 0,
        portal_first = 1,
        portal_second = 2
    };
    enum ButtonIndex
    {
        RefreshButton = 0,
        MailButton = 1,
        ApprovalButton = 2,
        NoticeButton = 3
    };

    static constexpr int DefaultQueryTimeoutMs = 10000;

    explicit HCustomBtnController_tavik(const PortalSettings& settings);

    void SetButtons(const QVector<QWidget*>& buttons) override;
    void OnButtonClicked(int index) override;
    void UpdateCounts(int index) override;

    PortalKind GetPortal() const { return portal_; }
    int GetMailCount() const { return mailCount_; }
    int GetApprovalCount() const { return approvalCount_; }

    // A count reply: the number left once every markup tag is removed; 0 when it is no number.
    static int ReadCount(const QByteArray& reply);
    // What the sign-in form carries: the id, the password and the page to go to afterwards.
    static FormFields SignInFields(const QString& id, const QString& password, const QString& page);

    // Detection or a refresh is waiting for the portal.
    bool IsBusy() const { return detecting_ || updating_; }

    // Tests shorten the portal queries and see the form posts.
    void SetQueryTimeout(int ms) { queryTimeoutMs_ = ms; }
    using FormPoster = std::function<bool(const QUrl& target, const FormFields& fields)>;
    void SetFormPoster(FormPoster poster) { formPoster_ = std::move(poster); }

private:
    void DetectPortal();
    void UpdateBadges();
    // GET of path on the portal's query address, with the member's id as the value of "empno"; the
    // answer (empty on failure) goes to done, at once when the portal has no address.
    void Query(const QString& base, const QString& path, std::function<void(const QString& reply)> done);
    // One count query of a refresh has come back.
    void CountArrived(quint64 session, int index);
    void OpenPortalPage(bool approval);

    static constexpr int kNoRefresh = -2;

    PortalSettings settings_;
    PortalKind portal_ = portal_none;
    QString id_;
    QString password_;
    int mailCount_ = 0;
    int approvalCount_ = 0;
    PortalQuery queries_;
    int queryTimeoutMs_ = DefaultQueryTimeoutMs;
    bool detecting_ = false;
    bool updating_ = false;
    int countsAwaited_ = 0;               // count queries of the refresh still on their way
    int refreshAfterDetect_ = kNoRefresh; // the index of a refresh asked for during detection
    FormPoster formPoster_;
    // Context of the connection that keeps the notice badge in step with the head bar.
    QObject noticeWatch_;
    QMetaObject::Connection noticeConnection_;
};
