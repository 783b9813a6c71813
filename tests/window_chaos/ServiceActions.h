#pragma once

#include <QString>

#include <random>

class LoopbackService;

// What the service does on its own during a chaos run, through the stand-in's state and event
// queue as another member's client would cause it, or a fault it plants on a route. Each returns
// the one line that names what it did.

// Another member writes, renames, leaves or deletes a room, invites the member to a new one,
// posts, likes or replies in a feed group, leaves a group, offers a transfer or takes it back,
// changes a profile; or the team reloads.
QString ActAsService(LoopbackService& service, quint64 me, std::mt19937_64& random);

// A fault on the next call of a route: an answer later than the library's time-out, a 5xx, a
// connection closed halfway or dropped, garbage; or a short outage of the event route.
QString PlantFault(LoopbackService& service, std::mt19937_64& random);

// How long the library waits for an answer during a run, and the delay a late answer gets.
constexpr int ChaosRequestTimeoutMs = 1500;
constexpr int LateAnswerMs = ChaosRequestTimeoutMs + 500;
