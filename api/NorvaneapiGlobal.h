#pragma once

#include <QtGlobal>

// The library exports only what carries this mark; everything else stays hidden.
#if defined(NORVANEAPI_LIBRARY)
#define NORVANEAPI_EXPORT Q_DECL_EXPORT
#else
#define NORVANEAPI_EXPORT Q_DECL_IMPORT
#endif
