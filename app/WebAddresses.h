#pragma once

#include <QString>
#include <QUrl>

// The addresses of the service's web pages that the head bar and the main window open. Every one is
// built from an edition address that must be https; anything else gives an invalid address, which no
// caller opens. Values are encoded as path segments or query values, never pasted in as they come.
namespace WebAddresses {

// The notice page: "<notice>?device=pc".
QUrl NoticePage(const QString& noticeUrl);
// The count of notices newer than checkedTime: "<notice>/new?device=pc&time=<checkedTime>".
QUrl NoticeCount(const QString& noticeUrl, const QString& checkedTime);
// The team-creation page: "<base>?token=<token>".
QUrl TeamMakePage(const QString& baseUrl, const QString& token);
// The invitation page of a team: "<base>/<team>?token=<token>".
QUrl TeamInvitePage(const QString& baseUrl, quint64 team, const QString& token);
// The member's cloud page: "<cloud>/my", followed by "/<location>" unless location is 0.
QUrl CloudPage(const QString& cloudUrl, quint64 location);
// The single sign-on entry that leads to page: "<web>/sso/<token>?redirect_to=<page>".
QUrl CloudSignOn(const QString& webUrl, const QString& token, const QUrl& page);
// A web window's page reached its end: "/complete" after the first character.
bool IsCompletePage(const QUrl& url);
// The address for the log: the query (which may carry a token) and any token path are left out.
QString ForLog(const QUrl& url);

// A launcher entry's program and argument with their place-holders filled in.
QString LauncherProgram(const QString& program, const QString& applicationDir);
QString LauncherArguments(const QString& arguments, const QString& userId);

} // namespace WebAddresses
