#pragma once

#include <QObject>

class FakeKeyPresses;

// The keys the hook hears when the program does not run on an X display.
FakeKeyPresses& Keys();

QObject* NewHotKeysTest();

constexpr int WaitMs = 10000;
