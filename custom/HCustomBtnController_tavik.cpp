#include "HCustomBtnController_tavik.h"

#include "common/foundation/GlobalConfig.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/widgets/QSkinButton.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

#include <iterator>

namespace {

const char* const kToolTips[] = {QT_TRANSLATE_NOOP("HCustomBtnController_tavik", "Refresh"),
                                 QT_TRANSLATE_NOOP("HCustomBtnController_tavik", "E-mail"),
                                 QT_TRANSLATE_NOOP("HCustomBtnController_tavik", "Approval"),
                                 QT_TRANSLATE_NOOP("HCustomBtnController_tavik", "Notices")};

quint64 CurrentSession()
{
    return SessionStore::GetInstance()->GetGeneration();
}

bool IsCurrent(quint64 session)
{
    return SessionStore::GetInstance()->IsCurrent(session);
}

} // namespace

HCustomBtnController_tavik::HCustomBtnController_tavik(const PortalSettings& settings)
    : settings_(settings)
    , formPoster_([](const QUrl& target, const FormFields& fields) {
        return BrowserFormPost::Post(
            target, fields, [] { WriteLog(1, QStringLiteral("CreateNewIE"), "no browser opened the portal page"); });
    })
{}

void HCustomBtnController_tavik::SetButtons(const QVector<QWidget*>& buttons)
{
    if (const GlobalConfig* config = GetGlobalConfig()) {
        id_ = config->GetId();
        password_ = config->GetData();
    }
    // What an earlier session still waits for is of no use to this one.
    queries_.Cancel();
    detecting_ = false;
    updating_ = false;
    countsAwaited_ = 0;
    refreshAfterDetect_ = kNoRefresh;
    DetectPortal();
    for (int i = 0; i < buttons.size() && i < int(std::size(kToolTips)); ++i) {
        if (buttons.at(i))
            buttons.at(i)->setToolTip(QCoreApplication::translate("HCustomBtnController_tavik", kToolTips[i]));
    }
    HCustomBtnController_base::SetButtons(buttons);
    // The notice count arrives from the notice server after the refresh asked for it.
    QObject::disconnect(noticeConnection_);
    noticeConnection_ = QObject::connect(SessionStore::GetInstance(), &SessionStore::sig_NoticeCountChanged,
                                         &noticeWatch_, [this] { UpdateBadges(); });
}

void HCustomBtnController_tavik::Query(const QString& base, const QString& path,
                                       std::function<void(const QString& reply)> done)
{
    if (base.isEmpty()) {
        done(QString());
        return;
    }
    // The id is a value of the query, never a part of the address.
    const QString url =
        base + path + QStringLiteral("?openagent&empno=") + QString::fromLatin1(QUrl::toPercentEncoding(id_));
    queries_.Get(url, queryTimeoutMs_,
                 [done = std::move(done)](const QByteArray& body) { done(QString::fromUtf8(body)); });
}

void HCustomBtnController_tavik::DetectPortal()
{
    detecting_ = true;
    const quint64 session = CurrentSession();
    Query(settings_.firstQueryUrl, QStringLiteral("/domcfg.nsf/tuserusr"), [this, session](const QString& reply) {
        detecting_ = false;
        if (!IsCurrent(session))
            return;
        if (!settings_.firstMailServer.isEmpty() && reply.contains(settings_.firstMailServer, Qt::CaseInsensitive))
            portal_ = portal_first;
        if (!settings_.secondMailServer.isEmpty() && reply.contains(settings_.secondMailServer, Qt::CaseInsensitive))
            portal_ = portal_second;
        const int refresh = refreshAfterDetect_;
        refreshAfterDetect_ = kNoRefresh;
        if (refresh != kNoRefresh)
            UpdateCounts(refresh);
    });
}

int HCustomBtnController_tavik::ReadCount(const QByteArray& reply)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(reply);
    text.remove(tag);
    bool ok = false;
    const int count = text.trimmed().toInt(&ok, 10);
    return ok ? count : 0;
}

FormFields HCustomBtnController_tavik::SignInFields(const QString& id, const QString& password, const QString& page)
{
    return {
        {QStringLiteral("username"), id}, {QStringLiteral("password"), password}, {QStringLiteral("RedirectTo"), page}};
}

void HCustomBtnController_tavik::OnButtonClicked(int index)
{
    if (index < 0 || index >= buttons_.size())
        return;
    switch (index) {
    case RefreshButton:
        UpdateCounts(-1);
        break;
    case MailButton:
    case ApprovalButton:
        OpenPortalPage(index == ApprovalButton);
        break;
    case NoticeButton:
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->OpenNotices();
        UpdateBadges();
        break;
    default:
        break;
    }
    HCustomBtnController_base::OnButtonClicked(index);
}

void HCustomBtnController_tavik::OpenPortalPage(bool approval)
{
    if (portal_ == portal_none)
        return;
    const QString select = approval ? QStringLiteral("&selectpos=appro") : QString();
    QString target;
    QString page;
    if (portal_ == portal_first) {
        target = settings_.firstPageUrl + QStringLiteral("/names.nsf?login");
        page = settings_.firstPageUrl + QStringLiteral("/portal15.nsf/main_msg_portal?openpage") + select;
    } else {
        target = settings_.secondPageUrl + QStringLiteral("/names.nsf?Login");
        page = settings_.secondPageUrl + settings_.secondPageFolder +
               QStringLiteral("/portal.nsf/main_msg_portal?openpage") + select;
    }
    if (!formPoster_(QUrl(target), SignInFields(id_, password_, page)))
        WriteLog(1, QStringLiteral("CreateNewIE"), "the portal page could not be opened");
}

void HCustomBtnController_tavik::UpdateCounts(int index)
{
    if (updating_)
        return;
    if (detecting_) {
        // Two different refreshes asked for meanwhile become one of everything.
        refreshAfterDetect_ = refreshAfterDetect_ == kNoRefresh || refreshAfterDetect_ == index ? index : -1;
        return;
    }
    const int buttons = buttons_.size();
    const bool all = index < 0;
    const bool mail = buttons > MailButton && (all || index == MailButton);
    const bool approval = buttons > ApprovalButton && (all || index == ApprovalButton);
    if (portal_ == portal_none)
        return;
    const quint64 session = CurrentSession();
    updating_ = true;
    countsAwaited_ = (mail ? 1 : 0) + (approval ? 1 : 0) + 1;
    if (mail)
        Query(settings_.firstQueryUrl, QStringLiteral("/domcfg.nsf/tumailcnt"),
              [this, session, index](const QString& reply) {
                  if (IsCurrent(session))
                      mailCount_ = ReadCount(reply.toUtf8());
                  CountArrived(session, index);
              });
    if (approval)
        Query(portal_ == portal_first ? settings_.firstQueryUrl : settings_.secondQueryUrl,
              QStringLiteral("/domcfg.nsf/tuaprocnt"), [this, session, index](const QString& reply) {
                  if (IsCurrent(session))
                      approvalCount_ = ReadCount(reply.toUtf8());
                  CountArrived(session, index);
              });
    // The refresh itself counts as one, so that it ends only after every query was sent.
    CountArrived(session, index);
}

void HCustomBtnController_tavik::CountArrived(quint64 session, int index)
{
    if (--countsAwaited_ > 0)
        return;
    updating_ = false;
    if (!IsCurrent(session))
        return;
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->RequestNoticeCount();
    UpdateBadges();
    HCustomBtnController_base::UpdateCounts(index);
}

void HCustomBtnController_tavik::UpdateBadges()
{
    const ShellServices* shell = ShellServices::GetInstance();
    const int notices = shell ? shell->GetNoticeCount() : 0;
    const int counts[] = {mailCount_, approvalCount_, notices};
    for (int i = MailButton; i <= NoticeButton && i < buttons_.size(); ++i) {
        auto* button = qobject_cast<QSkinButton*>(buttons_.at(i));
        if (!button)
            continue;
        button->badgeCount = counts[i - MailButton];
        button->update();
    }
}
