#pragma once

#include <QString>
#include <QStringList>

// How long a chaos run goes and from which seed. Each comes from the command line ("--steps N",
// "--seed S", "--minutes M") or else from the environment (NORVANE_CHAOS_STEPS, NORVANE_CHAOS_SEED,
// NORVANE_CHAOS_MINUTES), so that ctest can set them; a seed of "clock" takes the time of day.
// NORVANE_CHAOS_STALL_MS (or "--stall-ms") sets how long the event loop may go without running a
// timer before the run counts a fault.
struct ChaosOptions
{
    static constexpr int DefaultSteps = 300;
    static constexpr quint64 DefaultSeed = 62062;
    static constexpr quint64 MaxSteps = 100000000;
    static constexpr int DefaultStallMs = 500;

    quint64 seed = DefaultSeed;
    int steps = DefaultSteps;
    int minutes = 0; // 0: no bound but the steps; else the run ends at whichever comes first
    int stallMs = DefaultStallMs;
    QString error; // why the options were refused, empty when they were read

    static ChaosOptions Read(const QStringList& arguments);
};
