#pragma once

#include <QString>

// The attribution notices of the third-party components built into the program, with the versions
// of this build.
QString OpenSourceNoticesText();
