#pragma once

#include "LoopbackService.h"
#include "Norvaneapi.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QWidget>

// The client with its machinery opened to the tests, and two calls declared on it the way the
// library's calls are: a read (GET, re-issued on network failure) and a creating POST.
class TestApi : public Norvaneapi
{
public:
    using Norvaneapi::CheckError;
    using Norvaneapi::GetErrorInvalidUsers;
    using Norvaneapi::GetRequestUrl;
    using Norvaneapi::LoadStorageFolders;
    using Norvaneapi::NeedRetryCall;
    using Norvaneapi::Norvaneapi;
    using Norvaneapi::SessionExist;

    bool read_news(const get_news_Arg& arg, void* context, void* callback);
    static void read_news_finished(void* api, QNetworkReply* reply, ApiReply* r);
    bool create_message(const post_message_Arg& arg, void* context, void* callback);
    static void create_message_finished(void* api, QNetworkReply* reply, ApiReply* r);
};

// Stands in for the main window: keeps the reasons of the notices it receives.
class NoticeReceiver : public QWidget
{
public:
    QList<int> reasons;

protected:
    bool event(QEvent* e) override;
};

// The library's log file, with the switches set so that every line of level 2 and below is written.
void EnableLibraryLog();
QByteArray ReadLibraryLog();

// A server role of the library at the stand-in's address for it.
server_info ServiceRoleInfo(ServiceRole role);

// The stand-in's answers to TestApi's two calls: the read gives its selector as "newsgroup", the
// creating post 201 with its room as "msg".
void RouteTestCalls(LoopbackService& service);
// Points the library at the stand-in's roles, trusting its CA, signed in with the access token.
void UseLoopbackService(const QString& accessToken);
