#pragma once

// The public header of the API library, shared by the library and the program.

#include "CallRecords.h"
#include "CustomEventNotify.h"
#include "EventRecords.h"
#include "ItemRecords.h"
#include "NorvaneapiGlobal.h"
#include "ServerInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QVector>

#include <atomic>
#include <functional>

class ApiReply;
struct ApiReplyStatus;
struct ApiRequest;
struct ApiDownload;
class QJsonObject;
class QNetworkAccessManager;
class TlsSessionBound;
class QNetworkReply;
class QNetworkRequest;
class QSslCertificate;
class QWidget;
template<class Ret>
struct ApiCall;

// The caller's callback: its context and the call's own result record, valid during the call only.
template<class Ret>
using ApiCallback = void (*)(void* context, Ret* ret);
// Progress of a file transfer; set *cancel to stop it.
using ApiProgressCallback = void (*)(void* progressContext, QString fileName, qint64 done, qint64 total, bool* cancel);
// The static completion function of a call, run when its reply has ended.
using ApiCompletion = void (*)(void* api, QNetworkReply* reply, ApiReply* r);

// The client of the service: one object per window, used on the thread that created it. Every
// call returns at once; its outcome reaches the caller's callback exactly once, unless the object
// is cleared or destroyed first.
class NORVANEAPI_EXPORT Norvaneapi : public QObject
{
    Q_OBJECT

public:
    explicit Norvaneapi(QObject* parent = nullptr);
    ~Norvaneapi() override;

    // Receives CustomEventNotify when a call fails for good on the network.
    static QPointer<QWidget> mainWidget_;
    static std::atomic<bool> suspend_;
    static std::atomic<int> expiresIn_;
    static std::atomic<int> eventIdleTime_;    // seconds
    static std::atomic<int> eventWaitTimeout_; // seconds
    static const tag_default_success_values default_success_values_;

    // Tokens, server roles and version are shared by every object on every thread; these
    // accessors are the only way to them.
    static QString GetAccessToken();
    static QString GetRefreshToken();
    static QString GetAuthHost();
    static int GetEventIdleTime();
    static bool GetSuspend();
    static void SetAccessToken(const QString& token);
    static void SetRefreshToken(const QString& token);
    static void SetTokenType(const QString& type);
    static void SetExpiresIn(int seconds);
    static void SetSuspend(bool suspend);
    static void SetMainWindow(QWidget* window);
    static void SetServerInfo(server_info auth, server_info edge, server_info event, server_info file);
    static void SetDispatcherInfo(api_version version, const QString& host);

    // Where the service is reached: the port of every https role (443 unless overridden) and CA
    // certificates trusted besides the system's.
    static void SetServicePort(int port);
    static int GetServicePort();
    static void SetExtraCaCertificates(const QList<QSslCertificate>& certificates);
    // What a connection of the program to the service's hosts uses: the peer verified against the
    // system's certificates (looked up on demand) and the extra ones.
    static QSslConfiguration GetTlsConfiguration();

    // How long a request may stay silent before it is ended, and the same after an upload has
    // reported progress. Tests shorten them.
    static constexpr int DefaultRequestTimeoutMs = 60000;
    static constexpr int DefaultUploadTimeoutMs = 600000;
    static void SetRequestTimeouts(int requestMs, int uploadMs);
    static int GetRequestTimeout();
    static int GetUploadTimeout();

    // The result code of a success status whose body lacks what the call needs: an empty markup,
    // or a grant without its access token.
    static constexpr int IncompleteReplyCode = -1;

    // Aborts every pending request without a callback; the object stays usable.
    void Clear();
    int GetRequestCount() const;

    // Sign-in and tokens.
    bool get_server(const get_server_Arg& arg, void* context, void* callback);
    static void get_server_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_session(const post_session_Arg& arg, void* context, void* callback);
    static void post_session_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_token(const post_token_Arg& arg, void* context, void* callback);
    static void post_token_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_token(const get_token_Arg& arg, void* context, void* callback);
    static void get_token_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_sso_token(const get_sso_token_Arg& arg, void* context, void* callback);
    static void get_sso_token_finished(void* api, QNetworkReply* reply, ApiReply* r);

    // Service configuration, news and the client's event state.
    bool get_config_edge(const get_config_edge_Arg& arg, void* context, void* callback);
    static void get_config_edge_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_config_event(const get_config_event_Arg& arg, void* context, void* callback);
    static void get_config_event_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_events(const put_events_Arg& arg, void* context, void* callback);
    static void put_events_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_events(const delete_events_Arg& arg, void* context, void* callback);
    static void delete_events_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_news(const get_news_Arg& arg, void* context, void* callback);
    static void get_news_finished(void* api, QNetworkReply* reply, ApiReply* r);

    // The server-event long poll: blocks until the service answers or eventWaitTimeout_ ends it.
    bool get_events(const get_events_Arg& arg, get_events_Ret& ret);

public slots:
    void async_request_finished(QNetworkReply* reply);

public:
    // Teams, profiles, presence and favourites, all on the auth server.
    bool get_teams(const get_teams_Arg& arg, void* context, void* callback);
    static void get_teams_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_team_all(const get_team_all_Arg& arg, void* context, void* callback);
    static void get_team_all_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_team_change(const get_team_change_Arg& arg, void* context, void* callback);
    static void get_team_change_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_user(const get_user_Arg& arg, void* context, void* callback);
    static void get_user_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_user(const put_user_Arg& arg, void* context, void* callback);
    static void put_user_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_user_team(const get_user_team_Arg& arg, void* context, void* callback);
    static void get_user_team_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_user_team(const put_user_team_Arg& arg, void* context, void* callback);
    static void put_user_team_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_user_pcstatus_team(const get_user_pcstatus_team_Arg& arg, void* context, void* callback);
    static void get_user_pcstatus_team_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_user_pcstatus_team_change(const get_user_pcstatus_team_change_Arg& arg, void* context, void* callback);
    static void get_user_pcstatus_team_change_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_user_pcstatus(const put_user_pcstatus_Arg& arg, void* context, void* callback);
    static void put_user_pcstatus_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_user_bookmark(const get_user_bookmark_Arg& arg, void* context, void* callback);
    static void get_user_bookmark_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_user_bookmark(const put_user_bookmark_Arg& arg, void* context, void* callback);
    static void put_user_bookmark_finished(void* api, QNetworkReply* reply, ApiReply* r);

    // Pictures at an address the caller built: a file's thumbnail (sent without the access token)
    // and a member's profile picture.
    bool get_thumb_file(const get_thumb_file_Arg& arg, void* context, void* callback);
    static void get_thumb_file_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_thumb_profile(const get_thumb_profile_Arg& arg, void* context, void* callback);
    static void get_thumb_profile_finished(void* api, QNetworkReply* reply, ApiReply* r);

public:
    // Posts: pages of the feeds, one post and its parts, post search and notices, all on the edge server.
    bool get_feeds(const get_feeds_Arg& arg, void* context, void* callback);
    static void get_feeds_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed(const get_feed_Arg& arg, void* context, void* callback);
    static void get_feed_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed_files(const get_feed_files_Arg& arg, void* context, void* callback);
    static void get_feed_files_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed_likes(const get_feed_likes_Arg& arg, void* context, void* callback);
    static void get_feed_likes_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed_markup(const get_feed_markup_Arg& arg, void* context, void* callback);
    static void get_feed_markup_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed_replies(const get_feed_replies_Arg& arg, void* context, void* callback);
    static void get_feed_replies_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed_replies_count(const get_feed_replies_count_Arg& arg, void* context, void* callback);
    static void get_feed_replies_count_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed_reply_summary(const get_feed_reply_summary_Arg& arg, void* context, void* callback);
    static void get_feed_reply_summary_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed_search(const get_feed_search_Arg& arg, void* context, void* callback);
    static void get_feed_search_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feed_summary(const get_feed_summary_Arg& arg, void* context, void* callback);
    static void get_feed_summary_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_inform_feeds(const get_inform_feeds_Arg& arg, void* context, void* callback);
    static void get_inform_feeds_finished(void* api, QNetworkReply* reply, ApiReply* r);

    // Feed groups.
    bool get_feedgroups(const get_feedgroups_Arg& arg, void* context, void* callback);
    static void get_feedgroups_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feedgroups_star(const get_feedgroups_star_Arg& arg, void* context, void* callback);
    static void get_feedgroups_star_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feedgroup(const get_feedgroup_Arg& arg, void* context, void* callback);
    static void get_feedgroup_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feedgroup_base(const get_feedgroup_base_Arg& arg, void* context, void* callback);
    static void get_feedgroup_base_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feedgroup_users(const get_feedgroup_users_Arg& arg, void* context, void* callback);
    static void get_feedgroup_users_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_feedgroup_files(const get_feedgroup_files_Arg& arg, void* context, void* callback);
    static void get_feedgroup_files_finished(void* api, QNetworkReply* reply, ApiReply* r);

    // Removals.
    bool delete_feed(const delete_feed_Arg& arg, void* context, void* callback);
    static void delete_feed_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_feed_like(const delete_feed_like_Arg& arg, void* context, void* callback);
    static void delete_feed_like_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_feed_reply(const delete_feed_reply_Arg& arg, void* context, void* callback);
    static void delete_feed_reply_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_feedgroup_user(const delete_feedgroup_user_Arg& arg, void* context, void* callback);
    static void delete_feedgroup_user_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_feedgroup_user_prepare(const delete_feedgroup_user_prepare_Arg& arg, void* context, void* callback);
    static void delete_feedgroup_user_prepare_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_inform_feeds(const delete_inform_feeds_Arg& arg, void* context, void* callback);
    static void delete_inform_feeds_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_relay(const delete_relay_Arg& arg, void* context, void* callback);
    static void delete_relay_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_room(const delete_room_Arg& arg, void* context, void* callback);
    static void delete_room_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool delete_user_team(const delete_user_team_Arg& arg, void* context, void* callback);
    static void delete_user_team_finished(void* api, QNetworkReply* reply, ApiReply* r);

    // Chat rooms and messages.
    bool get_rooms(const get_rooms_Arg& arg, void* context, void* callback);
    static void get_rooms_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_room(const get_room_Arg& arg, void* context, void* callback);
    static void get_room_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_messages(const get_messages_Arg& arg, void* context, void* callback);
    static void get_messages_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_message(const get_message_Arg& arg, void* context, void* callback);
    static void get_message_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_message_search(const get_message_search_Arg& arg, void* context, void* callback);
    static void get_message_search_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_messages_status(const get_messages_status_Arg& arg, void* context, void* callback);
    static void get_messages_status_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_room_files(const get_room_files_Arg& arg, void* context, void* callback);
    static void get_room_files_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_relay_user(const get_relay_user_Arg& arg, void* context, void* callback);
    static void get_relay_user_finished(void* api, QNetworkReply* reply, ApiReply* r);

    // The member's cloud storage.
    bool get_storage(const get_storage_Arg& arg, void* context, void* callback);
    static void get_storage_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_storage_files(const get_storage_files_Arg& arg, void* context, void* callback);
    static void get_storage_files_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_storage_stash(const get_storage_stash_Arg& arg, void* context, void* callback);
    static void get_storage_stash_finished(void* api, QNetworkReply* reply, ApiReply* r);

    // Downloads a stored file into `arg.path`, reporting progress (ApiProgressCallback) on the way.
    bool get_file(const get_file_Arg& arg, void* progressContext, void* progressCallback, void* context,
                  void* callback);
    static void get_file_finished(void* api, QNetworkReply* reply, ApiReply* r);
    // Posts and replies, feed groups, tags, chat rooms and messages, uploads and cloud-storage
    // copies, on the edge server (uploads: the file server).
    bool post_feed(const post_feed_Arg& arg, void* context, void* callback);
    static void post_feed_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_feed(const put_feed_Arg& arg, void* context, void* callback);
    static void put_feed_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_feed_reply(const post_feed_reply_Arg& arg, void* context, void* callback);
    static void post_feed_reply_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_feed_reply(const put_feed_reply_Arg& arg, void* context, void* callback);
    static void put_feed_reply_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_feed_like(const post_feed_like_Arg& arg, void* context, void* callback);
    static void post_feed_like_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_feed_watch(const put_feed_watch_Arg& arg, void* context, void* callback);
    static void put_feed_watch_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_feedgroup(const post_feedgroup_Arg& arg, void* context, void* callback);
    static void post_feedgroup_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_feedgroup_join(const post_feedgroup_join_Arg& arg, void* context, void* callback);
    static void post_feedgroup_join_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_feedgroup(const put_feedgroup_Arg& arg, void* context, void* callback);
    static void put_feedgroup_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_feedgroup_admins(const put_feedgroup_admins_Arg& arg, void* context, void* callback);
    static void put_feedgroup_admins_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_feedgroup_base(const put_feedgroup_base_Arg& arg, void* context, void* callback);
    static void put_feedgroup_base_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_feedgroups_star(const put_feedgroups_star_Arg& arg, void* context, void* callback);
    static void put_feedgroups_star_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_inform_feed_reset(const put_inform_feed_reset_Arg& arg, void* context, void* callback);
    static void put_inform_feed_reset_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_tag_feeds(const get_tag_feeds_Arg& arg, void* context, void* callback);
    static void get_tag_feeds_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool get_tag_users(const get_tag_users_Arg& arg, void* context, void* callback);
    static void get_tag_users_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_message(const post_message_Arg& arg, void* context, void* callback);
    static void post_message_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_room(const post_room_Arg& arg, void* context, void* callback);
    static void post_room_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_room_join(const post_room_join_Arg& arg, void* context, void* callback);
    static void post_room_join_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool put_room(const put_room_Arg& arg, void* context, void* callback);
    static void put_room_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_relay(const post_relay_Arg& arg, void* context, void* callback);
    static void post_relay_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_files(const post_files_Arg& arg, void* progressContext, void* progressCallback, void* context,
                    void* callback);
    static void post_files_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_files_premium(const post_files_premium_Arg& arg, void* progressContext, void* progressCallback,
                            void* context, void* callback);
    static void post_files_premium_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_storage_files(const post_storage_files_Arg& arg, void* context, void* callback);
    static void post_storage_files_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool post_storage_folder(const post_storage_folder_Arg& arg, void* context, void* callback);
    static void post_storage_folder_finished(void* api, QNetworkReply* reply, ApiReply* r);

protected:
    // The machinery every call is declared on (see ApiCall.h).
    template<class Ret>
    bool send(const ApiCall<Ret>& call, const ApiRequest& request, const typename ApiCall<Ret>::Arg& arg, void* context,
              void* callback);
    template<class Ret>
    bool upload(const ApiCall<Ret>& call, const ApiRequest& request, const QString& filePath,
                const typename ApiCall<Ret>::Arg& arg, void* progressContext, void* progressCallback, void* context,
                void* callback);
    template<class Ret, class Reader>
    static void complete(const ApiCall<Ret>& call, void* api, QNetworkReply* reply, ApiReply* r,
                         const QVector<int>& success, Reader read);
    template<class Ret>
    static void complete(const ApiCall<Ret>& call, void* api, QNetworkReply* reply, ApiReply* r,
                         const QVector<int>& success);
    template<class Ret, class Record, class Then>
    static void completePage(const ApiCall<Ret>& call, void* api, QNetworkReply* reply, ApiReply* r, QLatin1String key,
                             QVector<Record> Ret::*list, Then then);
    template<class Ret, class Reader>
    static void completeParsedApart(const ApiCall<Ret>& call, void* api, QNetworkReply* reply, ApiReply* r,
                                    const QVector<int>& success, Reader read);
    template<class Ret>
    bool download(const ApiCall<Ret>& call, const ApiRequest& request, const typename ApiCall<Ret>::Arg& arg,
                  const ApiDownload& target, void* context, void* callback);
    template<class Ret>
    static void completeDownload(const ApiCall<Ret>& call, QNetworkReply* reply, ApiReply* r);

    static bool SessionExist();
    static QUrl GetRequestUrl(const server_info& role);
    static bool CheckError(const QString& tag, const QJsonObject& object, const QNetworkReply* reply, bool timedOut,
                           const QVector<int>& success, int& code);
    static bool CheckError(const QString& tag, const QJsonObject& object, const ApiReplyStatus& status,
                           const QVector<int>& success, int& code);
    static bool NeedRetryCall(const QString& tag, int code, int retry);
    // Whether a failed issue is sent once more, by its request's policy (see ApiRetry).
    static bool NeedReissue(const QString& tag, const ApiReply* r, int code, int retry);
    static void GetErrorInvalidUsers(const QJsonObject& object, QVector<quint64>& ids);
    static void LoadStorageFolders(QVector<folder_info>& out, const QJsonObject& object);

    QNetworkAccessManager* eventManager() const { return eventManager_; }
    // The network request of a call (token test, base URL, path and query, headers); false when
    // none can be made.
    static bool BuildRequest(const ApiRequest& call, QNetworkRequest& request);

private:
    // A re-issue goes out on a connection of its own (see ownConnectionManager()).
    QNetworkReply* sendRequest(const ApiRequest& request, bool reissue = false);
    QNetworkReply* dispatch(const ApiRequest& call, QNetworkRequest request, bool reissue = false);
    // The manager a request goes through: the shared one, whose kept-alive connections carry
    // reads and changes, or one of its own for a creating POST, an upload or a re-issue.
    QNetworkAccessManager* managerFor(const ApiRequest& call, QNetworkRequest& request, bool reissue);
    // The network layer keeps the requests of one manager that wait for a connection in one queue,
    // and when any of that manager's connections fails, it fails every request of the queue with
    // that error, though none of them was sent: a closed connection seems to have taken requests
    // with it that never left. A request that must not be failed for another's connection gets a
    // manager of its own, which goes with its reply; there, a failure before the TLS handshake of
    // its own connection ended (QNetworkReply::encrypted, before any byte is written) proves that
    // nothing of it left.
    QNetworkAccessManager* ownConnectionManager();
    bool isOwnConnectionManager(const QNetworkAccessManager* manager) const;
    ApiReply* startDownload(const ApiRequest& request, const ApiDownload& target, common_Ret* ret, common_Arg& argCopy,
                            void* context, void* callback, ApiCompletion completion, const char* name);
    static void finishDownload(const char* name, QNetworkReply* reply, ApiReply* r);
    // POSTs the file as the one part of a multipart form, streamed from disk; null when the file
    // cannot be read or no request can be made.
    QNetworkReply* sendUpload(const ApiRequest& request, const QString& filePath);
    ApiReply* track(const ApiRequest& request, QNetworkReply* reply, common_Ret* ret, common_Arg& argCopy,
                    void* context, void* callback, ApiCompletion completion, const char* name);
    template<class Ret, class Reader>
    static void finish(const ApiCall<Ret>& call, void* api, const ApiReplyStatus& status, ApiReply* r,
                       const QJsonObject& object, const QByteArray& body, const QVector<int>& success, Reader read);
    // Parses the body on a worker thread, then hands the record and the object to `done`; the
    // record outlives its network reply until then.
    void parseApart(ApiReply* r, const QByteArray& body, std::function<void(ApiReply*, const QJsonObject&)> done);
    void dropPending();
    void connectFinished(bool on); // of the asynchronous managers to async_request_finished

    QMap<QNetworkReply*, ApiReply*> pending_;
    QSet<QObject*> parsing_; // the bodies being parsed apart, each with its ApiReply
    QNetworkAccessManager* eventManager_ = nullptr;
    QNetworkAccessManager* manager_ = nullptr;
    TlsSessionBound* sessionBound_ = nullptr; // of manager_, its child
};

// The text of the machine's first IPv4 address other than 127.0.0.1, or empty.
NORVANEAPI_EXPORT QString GetLocalMachineIP();
