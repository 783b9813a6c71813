/*
 * Builds the options from the defaults and replaces a number only when its text parses. Each text
 * is looked up first and then parsed, and both steps report through the one error string, so a
 * later failure overwrites an earlier one.
 */
#include "ChaosOptions.h"

#include <QDateTime>

namespace {

// The value of "--name" on the command line, else of the environment variable; empty when neither.
QString OptionValue(const QStringList& arguments, const QString& name, const char* variable, QString& error)
{
    const int at = arguments.indexOf(QStringLiteral("--") + name);
    if (at >= 0) {
        // Whatever follows the name is its value, even another option: "--seed --steps 5" yields
        // "--steps", which ReadNumber then refuses.
        if (at + 1 < arguments.size())
            return arguments.at(at + 1);
        error = QStringLiteral("--%1 needs a value").arg(name);
        return QString();
    }
    return qEnvironmentVariable(variable);
}

bool ReadNumber(const QString& text, const QString& name, quint64& value, QString& error)
{
    // Empty text leaves the caller's value as it was, which is how a default survives, and leaves
    // an error from OptionValue in place.
    if (text.isEmpty())
        return true;
    bool ok = false;
    const quint64 number = text.toULongLong(&ok);
    if (!ok)
        error = QStringLiteral("%1 is no number: %2").arg(name, text);
    else
        value = number;
    return ok;
}

} // namespace

ChaosOptions ChaosOptions::Read(const QStringList& arguments)
{
    ChaosOptions options;
    const QString seed = OptionValue(arguments, QStringLiteral("seed"), "NORVANE_CHAOS_SEED", options.error);
    if (seed == QLatin1String("clock"))
        options.seed = quint64(QDateTime::currentMSecsSinceEpoch());
    else
        ReadNumber(seed, QStringLiteral("seed"), options.seed, options.error);
    quint64 minutes = 0;
    ReadNumber(OptionValue(arguments, QStringLiteral("minutes"), "NORVANE_CHAOS_MINUTES", options.error),
               QStringLiteral("minutes"), minutes, options.error);
    // A run bounded by time alone goes on until its minutes are up.
    const QString stepsText = OptionValue(arguments, QStringLiteral("steps"), "NORVANE_CHAOS_STEPS", options.error);
    // Needs the minutes read first: minutes 5 without steps gives MaxSteps, with steps 50 it gives
    // 50.
    quint64 steps = minutes > 0 && stepsText.isEmpty() ? MaxSteps : quint64(options.steps);
    ReadNumber(stepsText, QStringLiteral("steps"), steps, options.error);
    quint64 stallMs = quint64(options.stallMs);
    ReadNumber(OptionValue(arguments, QStringLiteral("stall-ms"), "NORVANE_CHAOS_STALL_MS", options.error),
               QStringLiteral("stall-ms"), stallMs, options.error);
    // Bounded while still 64 bits wide, so narrowing to int can't overflow; 0 becomes 1 and 700000
    // becomes 600000.
    options.stallMs = int(qBound<quint64>(1, stallMs, 600000));
    options.steps = int(qMin<quint64>(steps, MaxSteps));
    options.minutes = int(qMin<quint64>(minutes, 100000));
    return options;
}
