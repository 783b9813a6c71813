#pragma once

#include <QStringList>

// The install-time program's command line: "-IconRefresh", or "-Close" and the full path of an
// installed executable (command words in any case). The result is the exit code: 1 when an argument
// is missing, else 0, whatever was found or closed.
namespace SetupmateCommand {

constexpr int kMaxPasses = 10;
// The pause between two passes of "-Close"; tests shorten it through SETUPMATE_PASS_PAUSE_MS.
constexpr int kPassPauseMs = 1000;

// arguments as main receives them, the program's name first.
int Run(const QStringList& arguments);

} // namespace SetupmateCommand
