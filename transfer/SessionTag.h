#pragma once

#include <QString>

// The session string is the relay key, a secret shared by the two peers and the relay. Log lines
// name a session by this short digest instead, which tells sessions apart without revealing it.
QString SessionTag(const QString& session);

// "Class::operation", the tag of a log line.
QString LogTag(const char* className, const char* operation);
