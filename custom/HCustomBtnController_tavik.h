#pragma once

#include "HCustomBtnController_base.h"
#include "PortalSettings.h"

#include "common/foundation/HttpTransfer.h"
#include "platform/BrowserFormPost.h"

#include <QObject>

#include <functional>

// The portal buttons of the customer build with two groupware portals: 0 refreshes the counts,
// 1 opens the member's mail and 2 the approval box (both signed on with the member's own sign-in),
// 3 opens the service notices. Mail and approval show unread counts read from the portal.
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

    // Tests shorten the portal queries and see the form posts.
    void SetQueryTimeout(int ms) { queryTimeoutMs_ = ms; }
    using FormPoster = std::function<bool(const QUrl& target, const FormFields& fields)>;
    void SetFormPoster(FormPoster poster) { formPoster_ = std::move(poster); }

private:
    void DetectPortal();
    void UpdateBadges();
    // GET of path on the portal's query address, with the member's id as the value of "empno".
    QString Query(const QString& base, const QString& path);
    int QueryCount(const QString& base, const QString& path);
    void OpenPortalPage(bool approval);

    PortalSettings settings_;
    PortalKind portal_ = portal_none;
    QString id_;
    QString password_;
    int mailCount_ = 0;
    int approvalCount_ = 0;
    HttpTransfer http_;
    int queryTimeoutMs_ = DefaultQueryTimeoutMs;
    bool updating_ = false;
    FormPoster formPoster_;
    // Context of the connection that keeps the notice badge in step with the head bar.
    QObject noticeWatch_;
    QMetaObject::Connection noticeConnection_;
};
