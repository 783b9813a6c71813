#pragma once

#include "ReplaceableSource.h"

#include <QString>

// The running module's file and the version of executable files.
class ModuleInfo : public ReplaceableSource<ModuleInfo>
{
public:
    virtual ~ModuleInfo() = default;
    // The full canonical path of the executable or shared library that holds this code.
    virtual QString ModulePath() = 0;
    // "a.b.c.d" from the version resource of a PE file; for the program's own binary its version;
    // empty otherwise.
    virtual QString FileVersion(const QString& path) = 0;

    static ModuleInfo& Current();
};
