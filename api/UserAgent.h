#pragma once

#include <QString>

// The system part of the User-Agent text: the windowing system, the kernel and the processor
// architecture, e.g. "X11; Linux x86_64".
QString BuildUserAgent();
