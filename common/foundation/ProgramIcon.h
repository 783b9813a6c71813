#pragma once

#include <QString>

// The program's own icon: in the resource bundle, under the edition's resource folder.
QString ProgramIconResource();

// A PNG copy of its largest picture in the user's data folder, for desktop entries, which need a
// file; empty when it cannot be written.
QString ProgramIconFile();
