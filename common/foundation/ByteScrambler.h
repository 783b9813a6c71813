#pragma once

#include <QByteArray>

// A light symmetric byte scrambler with a rolling 32-bit state, for cache files that should not be
// readable at a glance. Not a cipher. The state starts at seed plus a constant and advances after
// every byte with the scrambled byte (as a signed 8-bit value), so both directions stay in step.
// The constants are the deployment's (CipherSettings); the caller passes the same seed both ways.

// Writes count scrambled bytes of in into out; out grows as needed. count is limited to in's size.
void ScrambleBytes(QByteArray& out, const QByteArray& in, int count, int seed);
// The inverse of ScrambleBytes.
void UnscrambleBytes(QByteArray& out, const QByteArray& in, int count, int seed);
