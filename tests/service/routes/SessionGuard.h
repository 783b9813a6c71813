#pragma once

#include "LoopbackService.h"

#include <QJsonObject>

#include <functional>

// A handler of a call that needs a signed-in member: it runs with the state locked and the
// member's user id resolved from the "Authorization" header.
using SessionHandler = std::function<void(QJsonObject& state, quint64 user, const RecordedRequest& request,
                                          const QStringList& captures, ServiceReply& reply)>;

// The member comes from the access tokens that the sign-in calls issue (ServiceTokens). An unknown,
// expired or missing token is answered 401 "invalid_token".
ServiceHandler WithSession(LoopbackService& service, SessionHandler handler);

// A JSON error reply of the service: {"error": <text>}.
void ErrorReply(ServiceReply& reply, int status, const char* error);
