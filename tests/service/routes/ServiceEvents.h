#pragma once

#include <QJsonObject>

class LoopbackService;

// The stand-in's server events. Each member has a queue in the service state under
// "event_queue"; a poll takes the whole queue, waiting while it is empty.

// Queues one event (an object with "type" and the group's data) for the member's next poll;
// a poll that is waiting answers with it at once.
void QueueServiceEvent(LoopbackService& service, quint64 user, const QJsonObject& event);
// The same from inside a handler that holds the state lock.
void QueueEventInState(QJsonObject& state, quint64 user, const QJsonObject& event);

// Queues a feed event ("feed.<name>") about a post for every member of its feed group.
void QueueFeedEvent(QJsonObject& state, const QJsonObject& post, const char* name, quint64 actor);

// Tells the member of a transfer offered to it ("etc.transfer" with the relay key), so that its
// client asks who offers; the caller holds the state lock.
void QueueTransferEvent(QJsonObject& state, quint64 peer, const QString& relayKey);

// Tells every member of the room but from about a change, as the event "chat.<name>"; the caller
// holds the state lock.
void TellRoomMembers(QJsonObject& state, const QJsonObject& room, quint64 from, const char* name, quint64 msg);

// Ends every poll that is waiting now with an empty answer.
void ReleaseServiceEventPolls(LoopbackService& service);
